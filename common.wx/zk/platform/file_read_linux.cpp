#include "zk/platform/file_read.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace zk {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

FileReadResult OpenFailure(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return FileReadResult::kNotFound;
    case EACCES:
    case EPERM:
        return FileReadResult::kNoPermission;
    case ENXIO:   // a socket
    case ENODEV:
        return FileReadResult::kNotAFile;
    default:
        return FileReadResult::kReadFailed;
    }
}

// Pieces for a caller that looks at the bytes as they come: within the
// second-level cache of any machine the program runs on.
constexpr size_t kSeenPiece = 256 * 1024;

void Free(std::string& bytes)
{
    bytes.clear();
    bytes.shrink_to_fit();
}

void Free(FileBytes& bytes)
{
    bytes.clear();
}

template <typename Bytes>
FileReadResult Fail(FileReadResult result, int error, Bytes& bytes)
{
    Free(bytes);
    errno = error;
    return result;
}

// A reader that looks at no piece.
struct NoLook {
    void operator()(std::string_view) const {}
};

// Reads into bytes until the end of the file or until it holds `most`
// bytes; answers false with errno set when a read fails. The buffer is sized
// from the file already; it grows only for a file that is longer than its
// size said (it grew, or the system does not know its size). Each read takes
// at most piece bytes, which seen is shown with all before them.
template <typename Bytes, typename Seen>
bool ReadUpTo(int fd, Bytes& bytes, size_t most, size_t piece, const Seen& seen, size_t& done)
{
    for (;;) {
        ssize_t got = 0;
        if (done == bytes.size()) {
            if (done >= most)
                return true;
            char extra[4096];
            got = read(fd, extra, std::min(sizeof extra, most - done));
            if (got > 0) {
                bytes.resize(std::min(most, std::max<size_t>(2 * done, 1 << 16)));
                std::copy(extra, extra + got, bytes.data() + done);
            }
        } else {
            got = read(fd, bytes.data() + done, std::min(bytes.size() - done, piece));
        }
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        done += static_cast<size_t>(got);
        seen(std::string_view(bytes.data(), done));
    }
}

template <typename Bytes, typename Seen = NoLook>
FileReadResult Read(const std::string& path, Bytes& bytes, size_t most, size_t limit,
                    size_t piece = static_cast<size_t>(-1), const Seen& seen = {})
{
    bytes.clear();
    // Non-blocking, so opening a FIFO without a writer returns at once.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0)
        return Fail(OpenFailure(errno), errno, bytes);
    struct stat info {};
    if (fstat(file.Get(), &info) != 0)
        return Fail(FileReadResult::kReadFailed, errno, bytes);
    if (!S_ISREG(info.st_mode))
        return Fail(FileReadResult::kNotAFile, S_ISDIR(info.st_mode) ? EISDIR : ENODEV, bytes);
    const auto size = static_cast<size_t>(info.st_size);
    if (size > limit)
        return Fail(FileReadResult::kTooLarge, EFBIG, bytes);
    size_t done = 0;
    try {
        bytes.resize(std::min(size, most));
        if (!ReadUpTo(file.Get(), bytes, most, piece, seen, done))
            return Fail(FileReadResult::kReadFailed, errno, bytes);
    } catch (const std::bad_alloc&) {
        return Fail(FileReadResult::kTooLarge, ENOMEM, bytes);
    }
    if (done > limit)
        return Fail(FileReadResult::kTooLarge, EFBIG, bytes);
    if (done < std::min(size, most))
        return Fail(FileReadResult::kReadFailed, EIO, bytes);
    bytes.resize(done);
    return FileReadResult::kRead;
}

} // namespace

FileReadResult ReadWholeFile(const std::string& path, std::string& bytes, size_t limit)
{
    // One byte past the limit shows a file that grew beyond it.
    return Read(path, bytes, limit + 1, limit);
}

void FileBytes::resize(size_t size)
{
    if (size >= capacity_) {
        auto data = std::make_unique_for_overwrite<char[]>(size + 1);
        std::copy_n(data_.get(), std::min(size_, size), data.get());
        data_ = std::move(data);
        capacity_ = size + 1;
    }
    size_ = size;
    data_[size] = '\0';
}

void FileBytes::clear()
{
    data_.reset();
    size_ = 0;
    capacity_ = 0;
}

FileReadResult ReadWholeFileInPieces(const std::string& path, FileBytes& bytes,
                                     const std::function<void(std::string_view)>& seen, size_t limit)
{
    return Read(path, bytes, limit + 1, limit, kSeenPiece, seen);
}

FileReadResult ReadFileStart(const std::string& path, std::string& bytes, size_t count, size_t limit)
{
    return Read(path, bytes, count, limit);
}

std::wstring FileReadResultText(FileReadResult result)
{
    switch (result) {
    case FileReadResult::kRead:
        return L"read";
    case FileReadResult::kNotFound:
        return L"no such file";
    case FileReadResult::kNoPermission:
        return L"permission denied";
    case FileReadResult::kNotAFile:
        return L"not a regular file";
    case FileReadResult::kTooLarge:
        return L"file too large";
    case FileReadResult::kReadFailed:
        break;
    }
    return L"read error";
}

} // namespace zk
