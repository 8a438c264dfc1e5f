/*
 * Reads and writes whole files in binary mode, so no line ends are translated.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>

namespace zktest {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A stream that did not open is at its end at once, hence the empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes, bool executable)
{
    std::ofstream(path, std::ios::binary) << bytes;
    if (executable)
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

} // namespace zktest
