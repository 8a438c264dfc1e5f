#pragma once

// The texts of the internal oscilloscope's settings panels (section
// "InternalOscilloscope"); the button texts are the model's.

#include "zk/restext/res_text.h"

namespace scope::texts {
extern zkx::ResText InternalChannel;
extern zkx::ResText InternalHelpChannelSelect;
extern zkx::ResText InternalHelpChannelScale;
extern zkx::ResText InternalHelpChannelPosition;
extern zkx::ResText InternalToolTipShowChannel;
extern zkx::ResText InternalDiv;
extern zkx::ResText InternalHelpTimeScale;
extern zkx::ResText InternalHelpTimePosition;
extern zkx::ResText InternalConfigTitle;
extern zkx::ResText InternalPrescaler;
extern zkx::ResText InternalTrigger;
extern zkx::ResText InternalThreshold;
extern zkx::ResText InternalControlsTitle;
extern zkx::ResText InternalAutoScale;
extern zkx::ResText InternalHelpAutoScale;
extern zkx::ResText InternalChannelOff;
extern zkx::ResText InternalConfigure;
} // namespace scope::texts
