// Layout files through the schematic reader: E1001 or a layout, never a crash.
#include "app/panes/schematic_layout.h"
#include "fuzz_scratch_folder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzScratchFolder folder("fuzz_schematic_layout");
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
