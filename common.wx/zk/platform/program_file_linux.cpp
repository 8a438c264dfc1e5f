#include "zk/platform/program_file.h"

#include <system_error>

namespace zk::platform {

std::filesystem::path ProgramFile()
{
    std::error_code error;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : file;
}

} // namespace zk::platform
