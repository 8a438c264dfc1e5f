#include "zk/platform/folder_files.h"

#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace zk {
namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

// The entry's type as the folder lists it, asked of the file system only
// where the listing does not know it or names a link.
bool IsRegularEntry(DIR* folder, const dirent& entry)
{
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_REG;
    struct stat status {};
    return fstatat(dirfd(folder), entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

} // namespace

bool ForEachRegularFile(const std::string& folder, const std::function<void(std::string_view name)>& visit)
{
    const std::unique_ptr<DIR, FolderCloser> open(opendir(folder.c_str()));
    if (open == nullptr)
        return false;
    while (const dirent* entry = readdir(open.get())) {
        if (IsRegularEntry(open.get(), *entry))
            visit(entry->d_name);
    }
    return true;
}

} // namespace zk
