#pragma once

// What ziv-copies and ds-copies share: which file of a library's copies
// each new binding loaded.

#include "zk/library_copies/library_copy_pool.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zkprobe {

// Calls take() `count` times; each call makes a binding on the pool that
// lives until the end and answers a note on it. Prints the file each
// binding loaded with its note, or "none", then "free=" and the pool's
// unused copies.
void PrintCopiesTaken(const zk::LibraryCopyPool& pool, uint64_t count, const std::function<std::wstring()>& take);

} // namespace zkprobe
