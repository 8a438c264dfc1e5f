#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace zkx {

enum class ZipEntryResult {
    kRead,
    kNoEntry,    // no end record, or an archive without entries
    kTooLarge,   // the entry is larger than the caller's limit
    kDamaged,    // a header, size, method, the data or its CRC is not right
};

// Inflate copies up to 32 KB of what it made into its window after every
// call, so its pieces are many times that, and still small enough to be
// looked over while they are in the cache.
inline constexpr size_t kZipPieceBytes = 1 << 18;

// Receives the first entry of an archive: Begin once with its size, then its
// bytes piece by piece as they are inflated.
struct ZipEntrySink {
    std::function<void(size_t size)> begin;
    std::function<void(std::string_view piece)> take;
    // When set, the room the next inflated bytes go to, so a sink that keeps
    // them need not copy them: take then sees them where they landed. An
    // empty room lets the reader use its own.
    std::function<std::span<char>()> room;
};

// Reads the first entry of a ZIP archive held in memory, as the central
// directory lists it: stored or deflated, its sizes and CRC from the central
// directory, so an archive written with data descriptors reads too. An entry
// whose declared size passes `limit` is refused before any of it is inflated,
// and inflating stops one byte past the declared size, whatever the data
// holds: a hostile archive costs at most `limit` bytes and the time to read
// them.
ZipEntryResult ReadFirstZipEntry(std::string_view archive, size_t limit, const ZipEntrySink& sink);

} // namespace zkx
