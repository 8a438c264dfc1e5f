// The drag-and-drop payloads another program may send: a value with its
// unit and a 32-bit word, of any size and bytes.
#include "panels/model/data_objects/drag_payloads.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    double value = 0.0;
    panels::UnitUnits unit{};
    if (panels::ReadValuePayload(data, size, value, unit)) {
        if (!std::isfinite(value) || panels::DecodeUnit(unit).size() > 99)
            std::abort();
        // What was read is written back unchanged.
        unsigned char again[panels::kValuePayloadSize];
        panels::WriteValuePayload(value, unit, again);
        double second = 0.0;
        panels::UnitUnits secondUnit{};
        if (!panels::ReadValuePayload(again, sizeof again, second, secondUnit) || secondUnit != unit)
            std::abort();
    }
    uint32_t word = 0;
    if (panels::ReadWordPayload(data, size, word) != (size >= 4))
        std::abort();
    return 0;
}
