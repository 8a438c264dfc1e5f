#pragma once

#include "zk/restext/res_text.h"

// The tool tips of the status bar's connection lamp, one per state.
namespace zkx::texts::connection_tool_tip {

extern ResTextStatus NoDevice;
extern ResTextStatus Disconnected;
extern ResTextStatus Connected;
extern ResTextStatus Active;

} // namespace zkx::texts::connection_tool_tip
