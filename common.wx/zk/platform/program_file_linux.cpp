#include "zk/platform/program_file.h"

#include <system_error>

namespace zk::platform {

std::filesystem::path ProgramFile()
{
    // Asked for every resource path: read the link once, the running
    // program's file stays the same for its whole run.
    static const std::filesystem::path file = [] {
        std::error_code error;
        std::filesystem::path read = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::path() : read;
    }();
    return file;
}

} // namespace zk::platform
