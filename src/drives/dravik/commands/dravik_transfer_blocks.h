#pragma once

// The lookup table and the pulse map as a write sends them, built from a
// parameter vector: little-endian, each value at its own id's position,
// zero where the vector lacks an id.

#include "drives/dravik/link/ziv_records.h"
#include "model/native_id.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zkx {
class InverterDocumentCore;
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

// The lookup table as the drive keeps it: the header, then the data.
inline constexpr size_t kLutBlockBytes = ZivLookupTableHeader::kSize + ZivLookupTable::kSize;
using LutBlockView = std::span<const uint8_t, kLutBlockBytes>;
inline constexpr size_t kMatrixCells = 64;
inline constexpr size_t kLutTableEntries = 256;
inline constexpr size_t kPulseMapEntries = 557;
// Where the two word tables start in the whole block.
inline constexpr size_t kUniversalBlockOffset = 296;
inline constexpr size_t kUnifluxBlockOffset = 1320;

// Matrix entry 8r + c is the value of index 10r + c + 1; empty where the
// vector lacks the id.
std::array<std::optional<float>, kMatrixCells> CollectMatrixValues(const zkx::ParameterObjectVector& vector);

// Each writes its part of a whole block into the document as an edit that
// is sent, by position: an id the document lacks is passed over, and the
// others keep their places.
void ApplyLutHeader(zkx::InverterDocumentCore& document, LutBlockView block);
void ApplyLutValues(zkx::InverterDocumentCore& document, LutBlockView block);
void ApplyLutMatrix(zkx::InverterDocumentCore& document, LutBlockView block);
void ApplyUniversalTable(zkx::InverterDocumentCore& document, LutBlockView block);
void ApplyUnifluxTable(zkx::InverterDocumentCore& document, LutBlockView block);
void ApplyPulseMap(zkx::InverterDocumentCore& document, std::span<const uint32_t, kPulseMapEntries> values);

} // namespace ZIV
