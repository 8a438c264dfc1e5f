#pragma once

// Raw deflate and CRC of a ZIP entry with zlib alone: what the format asks
// of a writer, the floor our files are measured against.

#include <cstddef>
#include <memory>
#include <string_view>

namespace bench {

struct DeflatedEntry {
    bool done = false;
    std::unique_ptr<unsigned char[]> bytes;  // fresh memory, as a writer has it
    size_t size = 0;
};

DeflatedEntry DeflateZipEntry(std::string_view entry, int level);

} // namespace bench
