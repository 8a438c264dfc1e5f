/*
 * Converts between parameter values and the byte blocks of the lookup table and the pulse map, in
 * both directions. The Build functions read a parameter vector and store its values at fixed
 * offsets; the Apply functions take values laid out the same way and turn them into document
 * edits. Both directions share MatrixId and the first ids of the tables, so a change to a position
 * must be made for building and applying alike.
 */
#include "drives/dravik/commands/dravik_transfer_blocks.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_field_text.h"
#include "model/inverter_document_core.h"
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

// The data block: two single floats, the matrix's floats, then two word tables.
constexpr size_t kMatrixOffset = 8;
constexpr uint32_t kMatrixSide = 8;
// Matrix row r starts at index 10r + 1.
constexpr uint32_t kMatrixRowStride = 10;
// The matrix ends at 8 + 64 * 4 = 264, and the first word table at 264 + 256 * 4 = 1288. The block
// offsets 296 and 1320 in the header name the same places counted from the start of the whole
// block, so they must change together with these.
constexpr size_t kUniversalOffset = 264;
constexpr size_t kUnifluxOffset = 1288;

uint32_t Word(const zkx::ParameterObjectVector& vector, NativeID id)
{
    // A missing id reads as 0; callers that must tell it from a held 0 ask Contains first.
    return vector.GetULong(id, zkx::kValueKey, 0);
}

// Stores the held value as a single float; false when it lies beyond the
// float range, where a conversion would be undefined.
bool StoreHeldFloat(const zkx::ParameterObjectVector& vector, NativeID id, uint8_t* at)
{
    // A missing id is no error: its four bytes are left alone and the build goes on.
    if (!vector.Contains(id))
        return true;
    const double value = vector.GetDouble(id, zkx::kValueKey, 0.0);
    // Only finite values are tested, so an infinity or a NaN passes and is stored as a float. For
    // -1e300 the magnitude is too large and nothing is written.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return false;
    drives::StoreFloat(at, static_cast<float>(value));
    return true;
}

// Entry i of a word table belongs to the id first + i; only the first
// count entries are in use.
void StoreTable(const zkx::ParameterObjectVector& vector, NativeID countId, NativeID first, uint8_t* at)
{
    if (!vector.Contains(countId))
        return;
    // The mask keeps the same 16 bits that the count field of the header holds. A count of 300 is
    // cut to 256 so that the loop stays inside the table.
    const uint32_t count = std::min<uint32_t>(Word(vector, countId) & 0xFFFF, kLutTableEntries);
    for (uint32_t i = 0; i < count; ++i)
        if (vector.Contains(first + i))
            drives::StoreDword(at + 4 * i, Word(vector, first + i));
}

// Maps a cell, counted row by row, to its id. Cell 8 is row 1, column 0 and gives index 11; cell
// 63 is row 7, column 7 and gives index 78. Indexes 9 and 10 belong to no cell, because a row has
// 8 columns but a stride of 10.
NativeID MatrixId(size_t cell)
{
    const auto row = static_cast<uint32_t>(cell / kMatrixSide);
    const auto column = static_cast<uint32_t>(cell % kMatrixSide);
    return dravik::kLutDataId + kMatrixRowStride * row + column + 1;
}

// An edit the document sends as any other; a missing id changes nothing.
void ApplyHeld(zkx::InverterDocumentCore& document, NativeID id, const zk::VariantValue& value)
{
    if (document.Values().HasParameter(id))
        document.Editing().SetParameterValue(id, zkx::kValueKey, value, true, nullptr, -1);
}

// Goes through all 256 entries whatever count the block's header carries, unlike StoreTable, which
// stops at the count.
void ApplyWordTable(zkx::InverterDocumentCore& document, NativeID first, const uint8_t* at)
{
    for (uint32_t i = 0; i < kLutTableEntries; ++i)
        ApplyHeld(document, first + i, drives::LoadDword(at + 4 * i));
}

} // namespace

ZivLookupTableHeader BuildLutHeader(const zkx::ParameterObjectVector& vector)
{
    ZivLookupTableHeader header;
    uint8_t* bytes = header.bytes;
    if (vector.Contains(dravik::kLutId))
        drives::StoreDword(bytes, Word(vector, dravik::kLutId));
    // The two counts are 16-bit fields side by side at 4 and 6, and the cast drops higher bits
    // just as the mask in StoreTable does.
    if (vector.Contains(dravik::kLutUniversalCountId))
        drives::StoreWord(bytes + 4, static_cast<uint16_t>(Word(vector, dravik::kLutUniversalCountId)));
    if (vector.Contains(dravik::kLutUnifluxCountId))
        drives::StoreWord(bytes + 6, static_cast<uint16_t>(Word(vector, dravik::kLutUnifluxCountId)));
    if (vector.Contains(dravik::kLutHeaderWordIds[0]))
        drives::StoreDword(bytes + 8, Word(vector, dravik::kLutHeaderWordIds[0]));
    if (vector.Contains(dravik::kLutHeaderWordIds[1]))
        drives::StoreDword(bytes + 12, Word(vector, dravik::kLutHeaderWordIds[1]));
    if (vector.Contains(dravik::kLutNameId))
        CopyToCharBuffer(vector.GetString(dravik::kLutNameId, zkx::kValueKey, L""),
                         bytes + ZivLookupTableHeader::kNameOffset, ZivLookupTableHeader::kNameSize);
    return header;
}

LutData BuildLutData(const zkx::ParameterObjectVector& vector)
{
    LutData data;
    uint8_t* bytes = data.table.bytes;
    // The order of this list decides which id is reported when several values are out of range:
    // the two single values come first, then the cells row by row.
    std::vector<std::pair<NativeID, size_t>> floats = {{dravik::kLutSingleIds[0], 0},
                                                       {dravik::kLutSingleIds[1], 4}};
    for (size_t cell = 0; cell < kMatrixCells; ++cell)
        floats.emplace_back(MatrixId(cell), kMatrixOffset + 4 * cell);
    for (const auto& [id, offset] : floats) {
        if (!StoreHeldFloat(vector, id, bytes + offset)) {
            // The table is left partly filled here, with neither word table stored yet, so a
            // caller has to check result before using the bytes.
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
    // No Contains check is needed, since Word already yields the 0 that a missing entry should
    // have.
    for (uint32_t i = 0; i < kPulseMapEntries; ++i)
        drives::StoreDword(map.bytes + 4 * i, Word(vector, dravik::kPulseMapId + i));
    return map;
}

std::array<std::optional<float>, kMatrixCells> CollectMatrixValues(const zkx::ParameterObjectVector& vector)
{
    // An empty optional keeps a missing cell apart from a held 0.0, which the bytes of a built
    // block cannot do.
    std::array<std::optional<float>, kMatrixCells> values;
    for (size_t cell = 0; cell < kMatrixCells; ++cell)
        if (vector.Contains(MatrixId(cell)))
            values[cell] = static_cast<float>(vector.GetDouble(MatrixId(cell), zkx::kValueKey, 0.0));
    return values;
}

void ApplyLutHeader(zkx::InverterDocumentCore& document, LutBlockView block)
{
    const uint8_t* bytes = block.data();
    ApplyHeld(document, dravik::kLutId, drives::LoadDword(bytes));
    ApplyHeld(document, dravik::kLutUniversalCountId, drives::LoadWord(bytes + 4));
    ApplyHeld(document, dravik::kLutUnifluxCountId, drives::LoadWord(bytes + 6));
    ApplyHeld(document, dravik::kLutHeaderWordIds[0], drives::LoadDword(bytes + 8));
    ApplyHeld(document, dravik::kLutHeaderWordIds[1], drives::LoadDword(bytes + 12));
    ApplyHeld(document, dravik::kLutNameId,
              FieldToText(bytes + ZivLookupTableHeader::kNameOffset, ZivLookupTableHeader::kNameSize));
}

void ApplyLutValues(zkx::InverterDocumentCore& document, LutBlockView block)
{
    // The block starts with the header, so offsets within the data count from here.
    const uint8_t* data = block.data() + ZivLookupTableHeader::kSize;
    ApplyHeld(document, dravik::kLutSingleIds[0], drives::LoadFloat(data));
    ApplyHeld(document, dravik::kLutSingleIds[1], drives::LoadFloat(data + 4));
}

void ApplyLutMatrix(zkx::InverterDocumentCore& document, LutBlockView block)
{
    const uint8_t* matrix = block.data() + ZivLookupTableHeader::kSize + kMatrixOffset;
    for (size_t cell = 0; cell < kMatrixCells; ++cell)
        ApplyHeld(document, MatrixId(cell), drives::LoadFloat(matrix + 4 * cell));
}

void ApplyUniversalTable(zkx::InverterDocumentCore& document, LutBlockView block)
{
    // This offset already includes the header, so its size must not be added again.
    ApplyWordTable(document, dravik::kLutUniversalFirstId, block.data() + kUniversalBlockOffset);
}

void ApplyUnifluxTable(zkx::InverterDocumentCore& document, LutBlockView block)
{
    ApplyWordTable(document, dravik::kLutUnifluxFirstId, block.data() + kUnifluxBlockOffset);
}

void ApplyPulseMap(zkx::InverterDocumentCore& document, std::span<const uint32_t, kPulseMapEntries> values)
{
    // The values arrive as numbers, not bytes, so nothing is decoded; the fixed span length keeps
    // the index in range.
    for (uint32_t i = 0; i < kPulseMapEntries; ++i)
        ApplyHeld(document, dravik::kPulseMapId + i, values[i]);
}

} // namespace ZIV
