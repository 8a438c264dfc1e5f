#include "zk/platform/atomic_file.h"

#include "zk/text_encoding/utf8.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace zk {
namespace {

constexpr size_t kBufferSize = 1 << 16;

std::string ResolveLink(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    return path.substr(0, slash + 1);
}

} // namespace

AtomicFile::~AtomicFile()
{
    Discard();
}

bool AtomicFile::Create(const std::string& path)
{
    Discard();
    error_ = 0;
    target_ = ResolveLink(path);
    const std::string folder = FolderOf(target_);
    const std::string name = target_.substr(folder.size());

    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = folder + "." + name + "." + std::to_string(random() % 1000000) + ".tmp";
        // Mode 0666 lets the umask decide, as for any newly created file.
        fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            break;
        if (errno != EEXIST)
            return Fail(errno);
    }
    if (fd_ < 0)
        return Fail(EEXIST);
    buffer_.reserve(kBufferSize);
    return true;
}

bool AtomicFile::Write(const void* bytes, size_t count)
{
    if (fd_ < 0)
        return Fail(error_ ? error_ : EBADF);
    if (error_)
        return false;
    const char* data = static_cast<const char*>(bytes);
    if (buffer_.size() + count > kBufferSize && !Flush())
        return false;
    if (count >= kBufferSize) {
        while (count > 0) {
            const ssize_t written = write(fd_, data, count);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return Fail(errno);
            }
            data += written;
            count -= static_cast<size_t>(written);
        }
        return true;
    }
    buffer_.insert(buffer_.end(), data, data + count);
    return true;
}

bool AtomicFile::Flush()
{
    size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t written = write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Fail(errno);
        }
        done += static_cast<size_t>(written);
    }
    buffer_.clear();
    return true;
}

bool AtomicFile::Commit()
{
    if (fd_ < 0)
        return Fail(error_ ? error_ : EBADF);
    if (error_ || !Flush()) {
        Discard();
        return false;
    }
    struct stat old {};
    if (stat(target_.c_str(), &old) == 0) {
        fchmod(fd_, old.st_mode & 07777);
        // Only root may hand a file to another owner; others keep it as theirs.
        [[maybe_unused]] const int owned = fchown(fd_, old.st_uid, old.st_gid);
    }
    if (fsync(fd_) != 0) {
        const int error = errno;
        Discard();
        return Fail(error);
    }
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary_.c_str());
        return Fail(error);
    }
    if (rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        unlink(temporary_.c_str());
        return Fail(error);
    }
    return true;
}

void AtomicFile::Discard()
{
    if (fd_ < 0)
        return;
    close(fd_);
    fd_ = -1;
    unlink(temporary_.c_str());
    buffer_.clear();
}

bool AtomicFile::Fail(int error)
{
    if (error_ == 0)
        error_ = error;
    return false;
}

AtomicWriteResult WriteFileAtomically(const std::wstring& path, std::string_view bytes)
{
    AtomicFile file;
    if (!file.Create(WideToUtf8(path))) {
        errno = file.Error();
        return AtomicWriteResult::kCannotCreate;
    }
    if (!file.Write(bytes.data(), bytes.size()) || !file.Commit()) {
        errno = file.Error();
        return AtomicWriteResult::kCannotWrite;
    }
    return AtomicWriteResult::kWritten;
}

} // namespace zk
