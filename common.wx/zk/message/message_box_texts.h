#pragma once

#include "zk/restext/res_text.h"

namespace zkx::texts {

namespace error_message {
extern ResText Title; // "Error - $1"
} // namespace error_message

namespace application {
extern ResTextError SwDefaultCase; // E99998
extern ResTextError SwInternal;    // E99999
} // namespace application

} // namespace zkx::texts
