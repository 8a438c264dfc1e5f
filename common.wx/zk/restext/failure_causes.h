#pragma once

#include "zk/restext/res_text.h"

#include <string>
#include <string_view>

// Lines that say why a failure happened, added below the failure's own
// message (its box's details, its log line); the message itself stays.
namespace zkx::texts::failure_cause {
extern ResText PortInUse;       // $1 the port, $2 its device
extern ResText DiskFull;        // $1 the file
extern ResText Folder;          // $1 the path
extern ResText NotAFile;        // $1 the path
extern ResText NoPermission;    // $1 the file
extern ResText ReadOnlyDisk;    // $1 the file
extern ResText DamagedFile;
extern ResText NoFreePort;      // $1 the settings file
extern ResText NoFreePortMapped;  // the same without a settings file of the program
} // namespace zkx::texts::failure_cause

namespace zkx {

// Why the file at path could not be saved, from the system error of the
// failure and what the path is now; empty when no line says more than the
// system's own text.
std::wstring SaveFailureCause(std::wstring_view path, int error);
// The failed save's message, and under it the line of its cause when there is one.
std::wstring WithSaveFailureCause(std::wstring message, std::wstring_view path, int error);

} // namespace zkx
