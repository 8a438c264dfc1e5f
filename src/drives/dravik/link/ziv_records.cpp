/*
 * Gives typed access to drive records that are kept as plain byte arrays. Numbers pass through the
 * little-endian load and store helpers and texts through the field helpers, so no code here
 * depends on the host's byte order or on struct padding. The records own their bytes and hold no
 * other state, and the accessors may be called in any order.
 */
#include "drives/dravik/link/ziv_records.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/link/ziv_field_text.h"

#include <algorithm>
#include <iterator>
#include <cstring>

namespace ZIV {
namespace {

// The fields adjoin: 4 + 16 = 20, 20 + 16 = 36 and 36 + 8 = 44, which is where kLimitLowOffset
// begins. Changing one size moves all that follows.
constexpr size_t kFirstTextOffset = 4;
constexpr size_t kSecondTextOffset = 20;
constexpr size_t kTextSize = 16;
constexpr size_t kUnitOffset = 36;
constexpr size_t kUnitSize = 8;

} // namespace

void ZivParameterRecord::Clear()
{
    std::fill(std::begin(bytes), std::end(bytes), uint8_t{0});
}

void ZivParameterRecord::ClearPanelRecord()
{
    // Clearing has to come first, since it would wipe the empty mark in the first two bytes.
    Clear();
    SetWord0(kEmptyWord);
}

uint16_t ZivParameterRecord::GetWord0() const
{
    return drives::LoadWord(bytes);
}

void ZivParameterRecord::SetWord0(uint16_t word)
{
    drives::StoreWord(bytes, word);
}

std::wstring ZivParameterRecord::GetFirstText() const
{
    return FieldToText(bytes + kFirstTextOffset, kTextSize);
}

std::wstring ZivParameterRecord::GetSecondText() const
{
    return FieldToText(bytes + kSecondTextOffset, kTextSize);
}

std::wstring ZivParameterRecord::GetUnitText() const
{
    return FieldToText(bytes + kUnitOffset, kUnitSize);
}

void ZivParameterRecord::SetFirstText(std::wstring_view text)
{
    CopyToCharBuffer(text, bytes + kFirstTextOffset, kTextSize);
}

void ZivParameterRecord::SetSecondText(std::wstring_view text)
{
    CopyToCharBuffer(text, bytes + kSecondTextOffset, kTextSize);
}

void ZivParameterRecord::SetUnitText(std::wstring_view text)
{
    CopyToCharBuffer(text, bytes + kUnitOffset, kUnitSize);
}

float ZivParameterRecord::GetLimitLow() const
{
    return drives::LoadFloat(bytes + kLimitLowOffset);
}

float ZivParameterRecord::GetLimitHigh() const
{
    return drives::LoadFloat(bytes + kLimitHighOffset);
}

float ZivParameterRecord::GetValue2() const
{
    return drives::LoadFloat(bytes + kValue2Offset);
}

float ZivParameterRecord::GetValue() const
{
    return drives::LoadFloat(bytes + kValueOffset);
}

void ZivParameterRecord::SetLimitLow(float value)
{
    drives::StoreFloat(bytes + kLimitLowOffset, value);
}

void ZivParameterRecord::SetLimitHigh(float value)
{
    drives::StoreFloat(bytes + kLimitHighOffset, value);
}

void ZivParameterRecord::SetValue2(float value)
{
    drives::StoreFloat(bytes + kValue2Offset, value);
}

void ZivParameterRecord::SetValue(float value)
{
    drives::StoreFloat(bytes + kValueOffset, value);
}

// Offsets up to 56 fit, as 56 + 4 = 60; 57 yields 0, which a caller cannot tell from a stored
// zero.
uint32_t ZivParameterRecord::GetDwordAt(size_t offset) const
{
    return offset + 4 <= kSize ? drives::LoadDword(bytes + offset) : 0;
}

void ZivParameterRecord::SetDwordAt(size_t offset, uint32_t value)
{
    // A value that would not fit is dropped without any sign to the caller.
    if (offset + 4 <= kSize)
        drives::StoreDword(bytes + offset, value);
}

// The 17th byte holds the terminator, so a text that fills all 16 bytes still ends properly.
void CopyRecordSecondText(const ZivParameterRecord& record, char (&buffer)[17])
{
    std::memcpy(buffer, record.bytes + kSecondTextOffset, kTextSize);
    buffer[kTextSize] = '\0';
}

std::wstring GetZivRecordName(const ZivLookupTableHeader& header)
{
    // The size is passed along because a name of full length has no terminator.
    return FieldToText(header.bytes + ZivLookupTableHeader::kNameOffset, ZivLookupTableHeader::kNameSize);
}

} // namespace ZIV
