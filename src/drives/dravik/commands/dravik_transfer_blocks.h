#pragma once

// The lookup table and the pulse map as a write sends them, built from a
// parameter vector: little-endian, each value at its own id's position,
// zero where the vector lacks an id.

#include "drives/dravik/link/ziv_records.h"
#include "model/native_id.h"

namespace zkx {
class ParameterObjectVector;
}

namespace ZIV {

enum class LutDataResult {
    kBuilt,
    // A value lies beyond what a single float holds: the block is not sent.
    kValueOutOfRange,
};

struct LutData {
    LutDataResult result = LutDataResult::kBuilt;
    // The first id whose value was out of range.
    zkx::NativeID badId = 0;
    ZivLookupTable table;
};

ZivLookupTableHeader BuildLutHeader(const zkx::ParameterObjectVector& vector);
// The two floats, the 8 x 8 matrix (entry 8r + c is index 10r + c + 1) and
// the two word tables, each filled up to its count in the header's ids
// (none held, none filled).
LutData BuildLutData(const zkx::ParameterObjectVector& vector);
// 557 words: the pulse map's ids from kPulseMapId on, in order.
ZivPulseMap BuildPulseMap(const zkx::ParameterObjectVector& vector);

} // namespace ZIV
