#pragma once

#include "model/native_id.h"

#include <vector>

namespace zkx {
class InverterDocumentCore;
}

namespace dravik {

// What the self-commissioning results read asks a drive for, in order: the
// text language, the rating (feature byte 6 bit 0x01) and the identified
// parameters' table (feature byte 2 bit 0x40) where the drive has them, then
// the document's extra read ids. The read dialog and the probe's headless
// read ask for the same list.
std::vector<zkx::NativeID> CommissioningResultReadIds(const zkx::InverterDocumentCore& document);

} // namespace dravik
