// Layout files through the schematic reader: E1001 or a layout, never a crash.
#include "app/panes/schematic_layout.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A private folder for one input, removed again before the next: libFuzzer
// may end the process without running exit handlers.
class ScratchFolder {
public:
    ScratchFolder()
    {
        char pattern[] = "/tmp/fuzz_schematic_layout.XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ScratchFolder folder;
    const std::filesystem::path path = folder.Path() / "layout.xml";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const schematic::Reading reading = schematic::ReadLayout(path.wstring());
    if (reading.result == schematic::ReadResult::kRead &&
        (!std::isfinite(reading.layout.minScale) || !std::isfinite(reading.layout.maxScale)))
        std::abort();
    if (reading.result == schematic::ReadResult::kBroken && reading.parse.code == zk::XmlError::kNone)
        std::abort();
    return 0;
}
