#pragma once

#include "zk/restext/res_text.h"

// The titles of the tool frames.
namespace zkx::texts::tool_frames {
extern ResText Control;
extern ResText ActualValues;
extern ResText DeviceInfo;
extern ResText ErrorState;
extern ResText Oscilloscope;
extern ResText Developer;
extern ResText DeviceUtilization;
extern ResText MultiPump;
extern ResText InternalOscilloscope;
} // namespace zkx::texts::tool_frames
