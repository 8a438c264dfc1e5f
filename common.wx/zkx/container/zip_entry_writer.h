#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace zkx {

// Builds in memory a ZIP archive of one deflated entry (zlib's default level)
// named `name` (UTF-8) and stamped `when`, with `comment` as the archive's
// comment. The entry's `size` bytes come from `next` piece by piece, so they
// are never held whole; the archive is written once into a buffer reserved
// for the worst case, of which only what it uses is touched. False when zlib
// fails or the entry would need ZIP64 (4 GiB or more).
bool WriteSingleEntryZip(std::string_view name, std::string_view comment, std::time_t when, size_t size,
                         const std::function<std::string_view()>& next, std::string& archive);

} // namespace zkx
