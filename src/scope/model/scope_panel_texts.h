/*
 * Declares the text objects that scope_panel_texts.cpp defines, so that all users share one object
 * per text and may keep its address, as ScopeStateDisplay does. A new text needs a declaration
 * here and a definition there, or its users fail to link.
 */
#pragma once

// The texts of the device oscilloscope's settings column.

#include "zk/restext/res_text.h"

namespace scope::texts {

extern zkx::ResText Div;
extern zkx::ResText Channel;
extern zkx::ResText ChannelOff;
extern zkx::ResText Acquisition;
extern zkx::ResText Duration;
extern zkx::ResText SampleInterval;
extern zkx::ResText Samples;
extern zkx::ResText HelpChannelSelect;
extern zkx::ResText HelpChannelScale;
extern zkx::ResText HelpChannelPosition;
extern zkx::ResText TooltipShowChannel;
extern zkx::ResText HelpTimeScale;
extern zkx::ResText HelpTimePosition;
extern zkx::ResText RollMode;
extern zkx::ResText HelpRollMode;
extern zkx::ResText StopOnError;
extern zkx::ResText HelpStopOnError;
extern zkx::ResText StopOnVirtualOutput;
extern zkx::ResText HelpStopOnVirtualOutput;
extern zkx::ResText AutoScale;
extern zkx::ResText HelpAutoScale;
extern zkx::ResText ButtonStart;
extern zkx::ResText ButtonStop;
extern zkx::ResText ButtonReset;
extern zkx::ResText HelpButtonStart;
extern zkx::ResText HelpButtonStop;
extern zkx::ResText HelpButtonNew;
// Belongs to the calculated number of samples, HelpSamples to the number really recorded.
extern zkx::ResText HelpSamplesNew;
extern zkx::ResText HelpSamples;

} // namespace scope::texts
