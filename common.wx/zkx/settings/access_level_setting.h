#pragma once

#include <optional>

namespace zkx {

// "AccessLevel" in the group "/LastRun/App" of the global settings store,
// which is created when there is none yet. Nothing is written without a
// store; none is read without one or without the key.
void StoreAccessLevel(int level);
std::optional<int> ReadStoredAccessLevel();

} // namespace zkx
