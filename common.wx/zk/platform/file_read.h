#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

// A file's bytes in memory that no zero fill touched first (the read writes
// every byte anyway), with a NUL behind the last one.
class FileBytes {
public:
    const char* data() const { return data_ ? data_.get() : ""; }
    char* data() { return data_.get(); }
    size_t size() const { return size_; }
    std::string_view View() const { return {data(), size_}; }
    // Keeps the bytes up to the new size; bytes beyond the old one are unset.
    void resize(size_t size);
    // Lets go of the memory.
    void clear();

private:
    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// Reads as ReadWholeFile does, in pieces of a few hundred KB; seen is shown
// all the bytes there so far after each piece, while that piece is still in
// the cache: a caller that looks at every byte looks at them there.
FileReadResult ReadWholeFileInPieces(const std::string& path, FileBytes& bytes,
                                     const std::function<void(std::string_view)>& seen,
                                     size_t limit = kDefaultFileReadLimit);

// The first count bytes of a regular file, fewer when it is shorter; a file
// larger than limit is refused as a whole read would refuse it.
FileReadResult ReadFileStart(const std::string& path, std::string& bytes, size_t count,
                             size_t limit = static_cast<size_t>(-1));

// What went wrong, for people: "permission denied", "not a regular file", ...
std::wstring FileReadResultText(FileReadResult result);

} // namespace zk
