#include "zk/platform/atomic_file.h"

#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace zk {
namespace {

constexpr size_t kBufferSize = 1 << 16;
// Enough of the target's name to recognise its temporary files by eye; the
// hash tells targets with the same start apart.
constexpr size_t kNameShown = 40;
constexpr std::string_view kTemporaryEnd = ".save";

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

uint64_t HashOf(std::string_view text)
{
    uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

// What every temporary file of the target named `name` begins with:
// ".<start of the name>.<hash of the name>.", short enough that any legal
// name can be saved.
std::string TemporaryStem(const std::string& name)
{
    size_t shown = std::min(name.size(), kNameShown);
    while (shown > 0 && shown < name.size() && (static_cast<unsigned char>(name[shown]) & 0xC0) == 0x80)
        --shown;  // not inside a UTF-8 character
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(HashOf(name)));
    return "." + name.substr(0, shown) + "." + hash + ".";
}

// Temporary files of this target whose process is gone were left by a save
// that was killed; a save still running elsewhere keeps its own.
void RemoveLeftovers(const std::string& folder, const std::string& stem)
{
    DIR* const dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(stem) || !name.ends_with(kTemporaryEnd))
            continue;
        const long pid = std::strtol(entry->d_name + stem.size(), nullptr, 10);
        if (pid > 0 && pid != getpid() && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

// The rename is durable only once the folder's entry is on disk. The file is
// in place whatever this answers, and some file systems cannot sync a folder,
// so a failure here is no failed save.
void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    [[maybe_unused]] const int synced = fsync(fd);
    close(fd);
}

} // namespace

AtomicFile::~AtomicFile()
{
    Discard();
}

bool AtomicFile::Create(const std::string& path, ReadOnlyTarget readOnly)
{
    Discard();
    error_ = 0;
    readOnly_ = readOnly;
    target_ = ResolveLink(path);
    const std::string folder = FolderOf(target_);
    const std::string stem = TemporaryStem(target_.substr(folder.size()));
    RemoveLeftovers(folder, stem);

    struct stat old {};
    const bool replacing = stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = folder + stem + std::to_string(getpid()) + "-" + std::to_string(random() % 1000000) +
                     std::string(kTemporaryEnd);
        // A new file's mode is left to the umask, as for any new file; a
        // replacement starts private and takes the old file's mode and owner
        // before it holds a byte.
        fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd_ >= 0)
            break;
        if (errno != EEXIST)
            return Fail(errno);
    }
    if (fd_ < 0)
        return Fail(EEXIST);
    if (replacing) {
        // Only root may hand a file to another owner; others keep it as theirs.
        [[maybe_unused]] const int owned = fchown(fd_, old.st_uid, old.st_gid);
        if (fchmod(fd_, old.st_mode & 07777) != 0) {
            const int error = errno;
            Discard();
            return Fail(error);
        }
    }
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

// The target as it is now: a missing one or a regular file may be replaced,
// a read-only one only when the caller asked for it, nothing else.
bool AtomicFile::TargetMayBeReplaced()
{
    struct stat target {};
    if (stat(target_.c_str(), &target) != 0)
        return true;
    if (S_ISDIR(target.st_mode))
        return Fail(EISDIR);
    if (!S_ISREG(target.st_mode))
        return Fail(EINVAL);
    if ((target.st_mode & 0222) == 0 && readOnly_ == ReadOnlyTarget::kRefuse)
        return Fail(EACCES);
    return true;
}

bool AtomicFile::Commit()
{
    if (fd_ < 0)
        return Fail(error_ ? error_ : EBADF);
    if (error_ || !Flush() || !TargetMayBeReplaced()) {
        Discard();
        return false;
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
    SyncFolder(FolderOf(target_));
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

AtomicWriteResult WriteFileAtomically(const std::wstring& path, std::string_view bytes, ReadOnlyTarget readOnly)
{
    AtomicFile file;
    if (!file.Create(WideToUtf8(path), readOnly)) {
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
