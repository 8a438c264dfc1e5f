#pragma once

#include "zk/restext/res_text.h"

namespace zkx::texts::application {
extern ResText FileAllFilter; // "All files"
} // namespace zkx::texts::application
