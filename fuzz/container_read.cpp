// The container reader on arbitrary archives: the input is the plain ZIP
// archive, which the harness puts behind the tags and scrambles, so the
// fuzzer works on the archive's structure rather than on the key.
#include "zkx/container/encoded_file.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/fuzz_container_read." + std::to_string(getpid()) + ".inv";
    constexpr uint8_t kKey = 0xE7;
    {
        std::string bytes = "zkXDPV1*HD*";
        for (size_t i = 0; i < size; ++i)
            bytes += static_cast<char>(data[i] ^ kKey);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    wxString text;
    const auto result = zkx::ReadEncodedFile(path, zkx::EncodedFileHeader("*HD*", "Dravik", kKey), text);
    if (result.code != zkx::EncodedFileCode::kOk && !text.empty())
        std::abort();
    return 0;
}
