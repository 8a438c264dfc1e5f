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

// number-check: home. The block layouts' ids sit beside their offsets.
constexpr NativeID kLutName = 0x180006;
constexpr NativeID kLutUniversalCount = 0x180002;
constexpr NativeID kLutUnifluxCount = 0x180003;
constexpr NativeID kLutFirstSingle = 0x190051;
constexpr NativeID kLutSecondSingle = 0x190052;
constexpr NativeID kUniversalFirst = 0x190065;
constexpr NativeID kUnifluxFirst = 0x190191;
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
    if (vector.Contains(kLutUniversalCount))
        StoreWord(bytes + 4, static_cast<uint16_t>(Word(vector, kLutUniversalCount)));
    if (vector.Contains(kLutUnifluxCount))
        StoreWord(bytes + 6, static_cast<uint16_t>(Word(vector, kLutUnifluxCount)));
    if (vector.Contains(0x180004))
        StoreDword(bytes + 8, Word(vector, 0x180004));
    if (vector.Contains(0x180005))
        StoreDword(bytes + 12, Word(vector, 0x180005));
    if (vector.Contains(kLutName))
        CopyToCharBuffer(vector.GetString(kLutName, zkx::kValueKey, L""), bytes + ZivLookupTableHeader::kNameOffset,
                         ZivLookupTableHeader::kNameSize);
    return header;
}

LutData BuildLutData(const zkx::ParameterObjectVector& vector)
{
    LutData data;
    uint8_t* bytes = data.table.bytes;
    std::vector<std::pair<NativeID, size_t>> floats = {{kLutFirstSingle, 0}, {kLutSecondSingle, 4}};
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
    StoreTable(vector, kLutUniversalCount, kUniversalFirst, bytes + kUniversalOffset);
    StoreTable(vector, kLutUnifluxCount, kUnifluxFirst, bytes + kUnifluxOffset);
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
