/*
 * Turns a parameter vector into the three byte blocks of a lookup-table or pulse-map write. Each
 * builder looks ids up in the vector, converts the values to fixed-width numbers and stores them
 * at set offsets. The header and the pulse map give each id its own place, whereas the curve and
 * the two word rows close up over absent ids. The builders share no state and can be called in any
 * order.
 */
#include "drives/dravik/dravik_transfer_blocks.h"

#include "drives/dravik/ziv_byte_order.h"
#include "drives/dravik/ziv_field_text.h"
#include "model/parameter_object_vector.h"

#include <cstdint>

namespace ZIV {

namespace {

using zkx::NativeID;

constexpr wchar_t kValue[] = L"value";
constexpr NativeID kLutHeaderFirst = 0x180001;
constexpr NativeID kLutName = 0x180006;
constexpr NativeID kLutData = 0x190000;
constexpr NativeID kPulseMapFirst = 0x1C0001;
constexpr uint32_t kPulseMapWords = 557;
// The data block: two single floats, the curve's floats, then two word rows.
constexpr size_t kCurveOffset = 8;
// Equals kFirstRowOffset, so the curve has room for (264 - 8) / 4 = 64 floats before the first row
// begins.
constexpr size_t kCurveEnd = 264;
constexpr size_t kFirstRowOffset = 264;
constexpr size_t kSecondRowOffset = 1288;
// 256 words fill 1024 bytes, which is exactly the distance from 264 to 1288; a longer first row
// would run into the second.
constexpr uint32_t kRowLength = 256;

uint32_t Word(const zkx::ParameterObjectVector& vector, NativeID id)
{
    return vector.GetULong(id, kValue, 0);
}

float Float(const zkx::ParameterObjectVector& vector, NativeID id)
{
    return static_cast<float>(vector.GetDouble(id, kValue, 0.0));
}

// The words of the ids the vector holds, packed from the offset on.
void PackRow(const zkx::ParameterObjectVector& vector, NativeID first, uint8_t* bytes, size_t offset)
{
    // An absent id takes no place: with only the first and third ids held, their words land at
    // offset and offset + 4, and the rest of the row stays unwritten.
    for (NativeID id = first; id < first + kRowLength; ++id) {
        if (!vector.Contains(id))
            continue;
        StoreDword(bytes + offset, Word(vector, id));
        offset += 4;
    }
}

} // namespace

ZivLookupTableHeader BuildLutHeader(const zkx::ParameterObjectVector& vector)
{
    ZivLookupTableHeader header;
    uint8_t* bytes = header.bytes;
    if (vector.Contains(kLutHeaderFirst))
        StoreDword(bytes, Word(vector, kLutHeaderFirst));
    // The cast keeps the low 16 bits, so 0x12345 would be stored as 0x2345.
    if (vector.Contains(0x180002))
        StoreWord(bytes + 4, static_cast<uint16_t>(Word(vector, 0x180002)));
    if (vector.Contains(0x180003))
        StoreWord(bytes + 6, static_cast<uint16_t>(Word(vector, 0x180003)));
    if (vector.Contains(0x180004))
        StoreDword(bytes + 8, Word(vector, 0x180004));
    if (vector.Contains(0x180005))
        StoreDword(bytes + 12, Word(vector, 0x180005));
    if (vector.Contains(kLutName))
        CopyToCharBuffer(vector.GetString(kLutName, kValue, L""), bytes + ZivLookupTableHeader::kNameOffset,
                         ZivLookupTableHeader::kNameSize);
    return header;
}

ZivLookupTable BuildLutData(const zkx::ParameterObjectVector& vector)
{
    ZivLookupTable table;
    uint8_t* bytes = table.bytes;
    if (vector.Contains(0x190051))
        StoreFloat(bytes, Float(vector, 0x190051));
    if (vector.Contains(0x190052))
        StoreFloat(bytes + 4, Float(vector, 0x190052));
    size_t offset = kCurveOffset;
    // The range holds 71 ids that are not multiples of ten, more than the 64 floats that fit, so
    // the offset test is needed to keep the curve out of the first row. With every point present,
    // the loop ends after 0x190047.
    for (NativeID id = kLutData; id <= 0x19004E && offset < kCurveEnd; ++id) {
        // Every tenth id names a row of the curve and holds no point.
        if (id % 10 == 0 || !vector.Contains(id))
            continue;
        StoreFloat(bytes + offset, Float(vector, id));
        offset += 4;
    }
    PackRow(vector, 0x190065, bytes, kFirstRowOffset);
    PackRow(vector, 0x190191, bytes, kSecondRowOffset);
    return table;
}

ZivPulseMap BuildPulseMap(const zkx::ParameterObjectVector& vector)
{
    ZivPulseMap map;
    // Unlike PackRow, an absent id still takes its word, as zero, so word i belongs to id 0x1C0001
    // + i.
    for (uint32_t i = 0; i < kPulseMapWords; ++i)
        StoreDword(map.bytes + 4 * i, Word(vector, kPulseMapFirst + i));
    return map;
}

} // namespace ZIV
