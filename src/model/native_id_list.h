#pragma once

#include "model/native_id.h"

#include <cstddef>
#include <vector>

namespace zkx {

// Identifier lists that keep each identifier once, in the order added.
// Linear: the lists are short and their order matters.

// True when the id was not yet in the list and has been appended.
bool AddUniqueId(std::vector<NativeID>& list, NativeID id);
// Appends the ids of other not yet in the list; answers how many.
size_t AddUniqueIds(std::vector<NativeID>& list, const std::vector<NativeID>& other);
// True when found; position gets its place.
bool FindId(const std::vector<NativeID>& list, NativeID id, size_t* position = nullptr);

} // namespace zkx
