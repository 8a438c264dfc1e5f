#pragma once

// The lookup table and the pulse map as a write sends them, packed from a
// parameter vector: little-endian, zero where the vector lacks an id.

#include "drives/dravik/ziv_records.h"

namespace zkx {
class ParameterObjectVector;
}

namespace ZIV {

ZivLookupTableHeader BuildLutHeader(const zkx::ParameterObjectVector& vector);
ZivLookupTable BuildLutData(const zkx::ParameterObjectVector& vector);
// 557 words: the ids 0x1C0001 to 0x1C022D in order.
ZivPulseMap BuildPulseMap(const zkx::ParameterObjectVector& vector);

} // namespace ZIV
