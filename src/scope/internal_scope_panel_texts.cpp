/*
 * Defines the texts the header declares extern, each one an object built from the common section
 * name, its own key and an English wording. They are namespace-scope objects with external
 * linkage, so a user needs just the header and one definition serves the whole program.
 */
#include "scope/internal_scope_panel_texts.h"

namespace scope::texts {
namespace {
// A constant expression, so it has its value before any of the text objects below is constructed
// from it.
constexpr wchar_t kSection[] = L"InternalOscilloscope";
}
zkx::ResText InternalChannel(kSection, L"channel", L"Channel $1");
zkx::ResText InternalHelpChannelSelect(kSection, L"help.channel select", L"Select signal for channel");
zkx::ResText InternalHelpChannelScale(kSection, L"help.channel scale", L"Set scale per grid for channel");
zkx::ResText InternalHelpChannelPosition(kSection, L"help.channel position", L"Set vertical position for channel");
zkx::ResText InternalToolTipShowChannel(kSection, L"tooltip.show channel", L"Show channel");
zkx::ResText InternalDiv(kSection, L"div", L"div");
zkx::ResText InternalHelpTimeScale(kSection, L"help.time scale", L"Set scale per grid for time axis");
zkx::ResText InternalHelpTimePosition(kSection, L"help.time position", L"Set horizontal position for start time");
// The key is a string the compiler does not check: "config.titel" has to keep its spelling
// wherever the same key is used, whatever the English text says.
zkx::ResText InternalConfigTitle(kSection, L"config.titel", L"Internal Oscilloscope Configuration");
zkx::ResText InternalPrescaler(kSection, L"prescaler", L"Prescaler");
zkx::ResText InternalTrigger(kSection, L"trigger", L"Trigger");
zkx::ResText InternalThreshold(kSection, L"threshold", L"Threshold");
zkx::ResText InternalControlsTitle(kSection, L"controls.titel", L"Internal Oscilloscope Control");
zkx::ResText InternalAutoScale(kSection, L"autoScale", L"Auto scaling");
zkx::ResText InternalHelpAutoScale(kSection, L"help.auto scale",
                                   L"Automatically adjust scaling\nto show all channels completely");
zkx::ResText InternalChannelOff(kSection, L"channelOff", L"Off");
zkx::ResText InternalConfigure(kSection, L"Configure", L"Configure");
} // namespace scope::texts
