#include "zk/platform/folder_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zk {
namespace {

class OpenFolder {
public:
    explicit OpenFolder(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    int Fd() const { return fd_; }

private:
    int fd_;
};

// The entry's type as the folder lists it, asked of the file system only
// where the listing does not know it or names a link.
bool IsRegularEntry(int folder, const dirent64& entry)
{
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_REG;
    struct stat status {};
    return fstatat(folder, entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

} // namespace

// The entries are read straight into a buffer on the stack: the C
// library's folder stream takes a 32 KB block from the heap for each
// listing, which costs more than the listing where folders are listed
// often (every catalogue build lists the resources).
bool ForEachRegularFile(const std::string& folder, const std::function<void(std::string_view name)>& visit)
{
    const OpenFolder open(folder);
    if (open.Fd() < 0)
        return false;
    alignas(dirent64) char buffer[8192];
    for (;;) {
        const ssize_t filled = getdents64(open.Fd(), buffer, sizeof buffer);
        if (filled <= 0)
            return true;
        for (ssize_t at = 0; at < filled;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            if (IsRegularEntry(open.Fd(), *entry))
                visit(entry->d_name);
            at += entry->d_reclen;
        }
    }
}

} // namespace zk
