#pragma once

// What the rest of the program uses of the Solvane drive-support library:
// its availability and the meaning of its result codes.

#include "drives/solvane/link/solvane_result.h"
#include "model/native_id.h"

#include <cstdint>
#include <vector>

namespace Solvane {

// Whether a copy of the drive-support library is free for a new connection.
bool IsDriveSupportAvailable();

// The library's result as the program's result code.
int32_t MapDriveSupportResult(int32_t result);

// Removes every occurrence of the id.
void RemoveId(std::vector<zkx::NativeID>& ids, zkx::NativeID id);

} // namespace Solvane
