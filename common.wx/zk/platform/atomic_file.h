#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zk {

// A file written beside its target and renamed over it only when complete:
// a save that fails (disk full, no permission, a crash) leaves the old file
// byte-identical and no temporary file behind. The first failure sticks, so
// a caller may check once at Commit; every operation still reports it.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();  // discards what was not committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Opens a temporary file in the target's folder (a symbolic link is
    // followed, so the link stays and its target is replaced).
    bool Create(const std::string& path);
    bool Write(const void* bytes, size_t count);
    // Flushes, syncs, keeps an old file's mode and renames into place.
    bool Commit();
    void Discard();

    bool IsOpen() const { return fd_ >= 0; }
    bool Failed() const { return error_ != 0; }
    // The system error code of the first failure, 0 when none.
    int Error() const { return error_; }

private:
    bool Flush();
    bool Fail(int error);

    int fd_ = -1;
    int error_ = 0;
    std::string target_;
    std::string temporary_;
    std::vector<char> buffer_;
};

} // namespace zk
