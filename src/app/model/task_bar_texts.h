#pragma once

#include "zk/restext/res_text.h"

// The task bar's group labels (section "TaskBar", keyed by their English
// text) and its pane caption.
namespace app::texts::task_bar {

using zkx::ResTextButton;
extern ResTextButton Cockpit;
extern ResTextButton Parameter;
extern ResTextButton ActualValues;
extern ResTextButton Error;
extern ResTextButton Control;
extern ResTextButton DeviceUtilization;
extern ResTextButton Multipump;
extern ResTextButton Developer;
extern ResTextButton Simulation;
extern ResTextButton Oscilloscope;
extern ResTextButton InternalOscilloscope;
extern zkx::ResText Title;

} // namespace app::texts::task_bar
