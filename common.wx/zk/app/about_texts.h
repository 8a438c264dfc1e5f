#pragma once

#include "zk/restext/res_text.h"

// The About dialog's texts and what the version texts say when the program's
// version cannot be read.
namespace zkx::texts::about {

extern ResText Title;
extern ResText Version;
extern ResText Description;
extern ResText Copyright;
extern ResText VersionUnavailable;
extern ResText BuildUnavailable;

} // namespace zkx::texts::about
