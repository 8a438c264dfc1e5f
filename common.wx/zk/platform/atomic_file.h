#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

// Whether a save may replace a file that is marked read-only (no write
// permission for anyone). Only a caller that asked the user replaces one.
enum class ReadOnlyTarget { kRefuse, kReplace };

// A file written beside its target and renamed over it only when complete:
// a save that fails (disk full, no permission, a crash) leaves the old file
// byte-identical and no temporary file behind. A symbolic link at the path is
// followed, so the link stays and its target is replaced. A save never harms
// what it would replace: a target that is not a regular file (a FIFO, device,
// socket or folder, also behind a link) is refused with EINVAL or EISDIR, a
// read-only one with EACCES unless the caller asks to replace it; the
// temporary file has the target's mode and owner before it holds a byte; its
// name is short whatever the target's, and a temporary file that a killed
// save left beside the same target is removed by the next save. The first
// failure sticks, so a caller may check once at Commit; every operation still
// reports it.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();  // discards what was not committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Opens the temporary file in the target's folder.
    bool Create(const std::string& path, ReadOnlyTarget readOnly = ReadOnlyTarget::kRefuse);
    bool Write(const void* bytes, size_t count);
    // Flushes, syncs and renames into place, then syncs the folder.
    bool Commit();
    void Discard();

    bool IsOpen() const { return fd_ >= 0; }
    bool Failed() const { return error_ != 0; }
    // The system error code of the first failure, 0 when none.
    int Error() const { return error_; }

private:
    bool Flush();
    bool Fail(int error);
    bool TargetMayBeReplaced();

    int fd_ = -1;
    int error_ = 0;
    std::string target_;
    std::string temporary_;
    std::vector<char> buffer_;
    ReadOnlyTarget readOnly_ = ReadOnlyTarget::kRefuse;
};

enum class AtomicWriteResult {
    kWritten,
    kCannotCreate,   // no temporary file in the target's folder
    kCannotWrite,    // writing, flushing or renaming failed, or the target may not be replaced
};

// The whole file in one call, as AtomicFile writes it; errno holds the cause
// of a failure.
AtomicWriteResult WriteFileAtomically(const std::wstring& path, std::string_view bytes,
                                      ReadOnlyTarget readOnly = ReadOnlyTarget::kRefuse);

} // namespace zk
