// Layout files through the schematic reader: E1001 or a layout, never a
// crash; a layout's scales lie within their bounds and its controls' places
// and sizes within theirs.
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
    // ReadLayout takes a path rather than bytes, so the input has to go through a real file.
    const FuzzScratchFolder folder("fuzz_schematic_layout");
    const std::filesystem::path path = folder.Path() / "layout.xml";
    {
        // The inner block closes the stream before ReadLayout opens the path; without it, bytes
        // still in the buffer could be missing from what is read. Binary mode keeps the input's
        // bytes as they are.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const schematic::Reading reading = schematic::ReadLayout(path.wstring());
    const auto scaleInBounds = [](double scale) {
        return std::isfinite(scale) && scale >= schematic::kSmallestScale && scale <= schematic::kLargestScale;
    };
    // The scales are held to their bounds only when the result is kRead, whereas the loop below
    // checks the controls whatever the result.
    if (reading.result == schematic::ReadResult::kRead &&
        (!scaleInBounds(reading.layout.minScale) || !scaleInBounds(reading.layout.maxScale)))
        std::abort();
    for (const zk::PropertyMap& control : reading.layout.controls) {
        for (const wchar_t* key : {L"x", L"y", L"width", L"height"}) {
            const double value = control.GetDouble(key, 0.0);
            // NaN and infinities pass here; only a finite value is held to the bound, on either
            // side of 0.
            if (std::isfinite(value) && std::fabs(value) > schematic::kLargestCoordinate)
                std::abort();
        }
        const schematic::ControlPoint point = schematic::ControlPosition(control);
        if (std::abs(point.x) > schematic::kLargestCoordinate || std::abs(point.y) > schematic::kLargestCoordinate)
            std::abort();
    }
    // A kBroken result has to carry a parse error code.
    if (reading.result == schematic::ReadResult::kBroken && reading.parse.code == zk::XmlError::kNone)
        std::abort();
    return 0;
}
