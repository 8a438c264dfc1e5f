#pragma once

#include <cstddef>
#include <string>

namespace zk {

enum class FileReadResult {
    kRead,
    kNotFound,      // nothing at the path, or a folder on the way is missing
    kNoPermission,  // the file or a folder on its path may not be read
    kNotAFile,      // a folder, FIFO, socket or device
    kTooLarge,      // longer than the caller's limit, or no memory for it
    kReadFailed,    // an input/output error, or the file shrank while read
};

// Large enough for any real document; a caller that knows better sets its own.
inline constexpr size_t kDefaultFileReadLimit = size_t{256} << 20;

// The one way every reader takes a file in: only a regular file is read (a
// FIFO, device or socket is refused at once, never waited on or read without
// end), into a buffer of the file's size with as few reads as it allows. On
// failure bytes is empty and errno holds the system's cause where there is one.
FileReadResult ReadWholeFile(const std::string& path, std::string& bytes, size_t limit = kDefaultFileReadLimit);

// The first count bytes of a regular file, fewer when it is shorter; a file
// larger than limit is refused as a whole read would refuse it.
FileReadResult ReadFileStart(const std::string& path, std::string& bytes, size_t count,
                             size_t limit = static_cast<size_t>(-1));

// What went wrong, for people: "permission denied", "not a regular file", ...
std::wstring FileReadResultText(FileReadResult result);

} // namespace zk
