#pragma once

// The button labels of the LED, PC on/off, setpoint controller and timer
// items.

#include "zk/restext/res_text.h"

namespace panels::texts {

extern zkx::ResTextButton LedOnOff;
extern zkx::ResTextButton LedSidebarOnOff;
extern zkx::ResTextButton PCOnOffStart;
extern zkx::ResTextButton PCOnOffStop;
extern zkx::ResTextButton SetpointStart;
extern zkx::ResTextButton SetpointStop;
extern zkx::ResTextButton TimerStart;
extern zkx::ResTextButton TimerStartTimer;
extern zkx::ResTextButton TimerStop;

} // namespace panels::texts
