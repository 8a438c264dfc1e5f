#pragma once

#include <string>
#include <string_view>

namespace zk {

enum class AtomicWriteResult {
    kWritten,
    kCannotCreate,   // no temporary file in the target's folder
    kCannotWrite,    // writing, flushing or renaming failed
};

// Writes bytes to a temporary file beside path and renames it over path only
// when it is complete: a failed write leaves the old file untouched and no
// temporary file behind. A symbolic link at path is followed, so the link
// stays and its target is replaced; an existing file keeps its mode. errno
// holds the cause of a failure.
AtomicWriteResult WriteFileAtomically(const std::wstring& path, std::string_view bytes);

} // namespace zk
