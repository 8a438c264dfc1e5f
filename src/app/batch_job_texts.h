#pragma once

#include "zk/restext/res_text.h"

// What the device jobs say beyond the runner's lines.
namespace zkx::texts::batch_jobs {
// Nobody answers the overwrite question in a batch run: the newer firmware stays.
extern ResText FirmwareNewerKept;  // $1 device version, $2 the file's version text
} // namespace zkx::texts::batch_jobs
