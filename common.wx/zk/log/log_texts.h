#pragma once

#include "zk/restext/res_text.h"

namespace zkx::texts::command_line {
extern ResText Error; // "Error: ", the prefix of error lines in the console panes
} // namespace zkx::texts::command_line
