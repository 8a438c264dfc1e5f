/*
 * Defines the text objects of the settings column, each made of a section, a key within it and the
 * English text. All of them share the section "Oscilloscope". They have static storage, so the
 * addresses that UpdateStateDisplay hands out stay valid while the program's windows use them.
 */
#include "scope/model/scope_panel_texts.h"

namespace scope::texts {

zkx::ResText Div(L"Oscilloscope", L"div", L"div");
// $1 marks the place of an inserted value, here and in Samples, and has to stay in the text.
zkx::ResText Channel(L"Oscilloscope", L"channel", L"Channel $1");
zkx::ResText ChannelOff(L"Oscilloscope", L"channelOff", L"Off");
zkx::ResText Acquisition(L"Oscilloscope", L"acquisition", L"Acquisition");
zkx::ResText Duration(L"Oscilloscope", L"duration", L"Duration");
zkx::ResText SampleInterval(L"Oscilloscope", L"sampleInterval", L"Sample interval");
zkx::ResText Samples(L"Oscilloscope", L"samples", L"$1 Samples");
// The space belongs to the key, as in several keys below; keys are not uniform in style, so copy
// them exactly.
zkx::ResText HelpChannelSelect(L"Oscilloscope", L"help.channel select", L"Select signal for channel");
zkx::ResText HelpChannelScale(L"Oscilloscope", L"help.channel scale", L"Set scale per grid for channel");
zkx::ResText HelpChannelPosition(L"Oscilloscope", L"help.channel position", L"Set vertical position for channel");
zkx::ResText TooltipShowChannel(L"Oscilloscope", L"tooltip.show channel", L"Show channel");
zkx::ResText HelpTimeScale(L"Oscilloscope", L"help.time scale", L"Set scale per grid for time axis");
zkx::ResText HelpTimePosition(L"Oscilloscope", L"help.time position", L"Set horizontal position for start time");
zkx::ResText RollMode(L"Oscilloscope", L"rollmode", L"Roll mode");
zkx::ResText HelpRollMode(L"Oscilloscope", L"help.roll mode", L"Roll continuously, don't stop sampling");
zkx::ResText StopOnError(L"Oscilloscope", L"stopOnError", L"Stop on error");
zkx::ResText HelpStopOnError(L"Oscilloscope", L"help.stopOnError", L"Stop sampling on error");
zkx::ResText StopOnVirtualOutput(L"Oscilloscope", L"stopOnVirtualOutput", L"Stop on v.output");
zkx::ResText HelpStopOnVirtualOutput(L"Oscilloscope", L"help.stopOnVirtualOutput",
                                     L"Stop sampling on virtual output true");
zkx::ResText AutoScale(L"Oscilloscope", L"autoScale", L"Auto scaling");
// The line break splits the tool tip into two rows.
zkx::ResText HelpAutoScale(L"Oscilloscope", L"help.auto scale",
                           L"Automatically adjust scaling\nto show all channels completely");
// The ampersand marks the access key in the label and is part of the lookup key as well.
zkx::ResText ButtonStart(L"Oscilloscope", L"&Start", L"&Start");
zkx::ResText ButtonStop(L"Oscilloscope", L"&Stop", L"&Stop");
zkx::ResText ButtonReset(L"Oscilloscope", L"&Reset", L"&Reset");
zkx::ResText HelpButtonStart(L"Oscilloscope", L"help.button start", L"Start sampling channels with current settings");
zkx::ResText HelpButtonStop(L"Oscilloscope", L"help.button stop", L"Stop sampling\nKeep acquired samples in memory");
// Despite the differing names, this is the tip UpdateStateDisplay pairs with ButtonReset.
zkx::ResText HelpButtonNew(L"Oscilloscope", L"help.button new", L"Clear acquisition memory and allow for new start");
// The number of samples has two tips: this one before the start, when the number is calculated
// from the settings, and HelpSamples while waiting for the trigger, running or paused.
zkx::ResText HelpSamplesNew(L"Oscilloscope", L"help.samples new",
                            L"Number of samples calculated from\nsampling duration and sampling interval");
zkx::ResText HelpSamples(L"Oscilloscope", L"help.samples", L"Number of samples actually sampled");

} // namespace scope::texts
