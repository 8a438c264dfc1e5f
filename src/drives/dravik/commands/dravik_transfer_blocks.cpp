#include "drives/dravik/commands/dravik_transfer_blocks.h"

#include "drives/dravik/document/dravik_document_ids.h"
#include "drives/dravik/link/ziv_byte_order.h"
#include "drives/dravik/link/ziv_field_text.h"
#include "model/parameter_object_vector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace ZIV {

namespace {

using zkx::NativeID;

constexpr uint32_t kPulseMapWords = 557;
// The data block: two single floats, the matrix's floats, then two word tables.
constexpr size_t kMatrixOffset = 8;
constexpr uint32_t kMatrixSide = 8;
// Matrix row r starts at index 10r + 1.
constexpr uint32_t kMatrixRowStride = 10;
constexpr size_t kUniversalOffset = 264;
constexpr size_t kUnifluxOffset = 1288;
constexpr uint32_t kTableLength = 256;

uint32_t Word(const zkx::ParameterObjectVector& vector, NativeID id)
{
    return vector.GetULong(id, zkx::kValueKey, 0);
}

// Stores the held value as a single float; false when it lies beyond the
// float range, where a conversion would be undefined.
bool StoreHeldFloat(const zkx::ParameterObjectVector& vector, NativeID id, uint8_t* at)
{
    if (!vector.Contains(id))
        return true;
    const double value = vector.GetDouble(id, zkx::kValueKey, 0.0);
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return false;
    StoreFloat(at, static_cast<float>(value));
    return true;
}

// Entry i of a word table belongs to the id first + i; only the first
// count entries are in use.
void StoreTable(const zkx::ParameterObjectVector& vector, NativeID countId, NativeID first, uint8_t* at)
{
    if (!vector.Contains(countId))
        return;
    const uint32_t count = std::min<uint32_t>(Word(vector, countId) & 0xFFFF, kTableLength);
    for (uint32_t i = 0; i < count; ++i)
        if (vector.Contains(first + i))
            StoreDword(at + 4 * i, Word(vector, first + i));
}

} // namespace

ZivLookupTableHeader BuildLutHeader(const zkx::ParameterObjectVector& vector)
{
    ZivLookupTableHeader header;
    uint8_t* bytes = header.bytes;
    if (vector.Contains(dravik::kLutId))
        StoreDword(bytes, Word(vector, dravik::kLutId));
    if (vector.Contains(dravik::kLutUniversalCountId))
        StoreWord(bytes + 4, static_cast<uint16_t>(Word(vector, dravik::kLutUniversalCountId)));
    if (vector.Contains(dravik::kLutUnifluxCountId))
        StoreWord(bytes + 6, static_cast<uint16_t>(Word(vector, dravik::kLutUnifluxCountId)));
    if (vector.Contains(dravik::kLutHeaderWordIds[0]))
        StoreDword(bytes + 8, Word(vector, dravik::kLutHeaderWordIds[0]));
    if (vector.Contains(dravik::kLutHeaderWordIds[1]))
        StoreDword(bytes + 12, Word(vector, dravik::kLutHeaderWordIds[1]));
    if (vector.Contains(dravik::kLutNameId))
        CopyToCharBuffer(vector.GetString(dravik::kLutNameId, zkx::kValueKey, L""),
                         bytes + ZivLookupTableHeader::kNameOffset, ZivLookupTableHeader::kNameSize);
    return header;
}

LutData BuildLutData(const zkx::ParameterObjectVector& vector)
{
    LutData data;
    uint8_t* bytes = data.table.bytes;
    std::vector<std::pair<NativeID, size_t>> floats = {{dravik::kLutSingleIds[0], 0},
                                                       {dravik::kLutSingleIds[1], 4}};
    for (uint32_t row = 0; row < kMatrixSide; ++row)
        for (uint32_t column = 0; column < kMatrixSide; ++column)
            floats.emplace_back(dravik::kLutDataId + kMatrixRowStride * row + column + 1,
                                kMatrixOffset + 4 * (kMatrixSide * row + column));
    for (const auto& [id, offset] : floats) {
        if (!StoreHeldFloat(vector, id, bytes + offset)) {
            data.result = LutDataResult::kValueOutOfRange;
            data.badId = id;
            return data;
        }
    }
    StoreTable(vector, dravik::kLutUniversalCountId, dravik::kLutUniversalFirstId, bytes + kUniversalOffset);
    StoreTable(vector, dravik::kLutUnifluxCountId, dravik::kLutUnifluxFirstId, bytes + kUnifluxOffset);
    return data;
}

ZivPulseMap BuildPulseMap(const zkx::ParameterObjectVector& vector)
{
    ZivPulseMap map;
    for (uint32_t i = 0; i < kPulseMapWords; ++i)
        StoreDword(map.bytes + 4 * i, Word(vector, dravik::kPulseMapId + i));
    return map;
}

} // namespace ZIV
