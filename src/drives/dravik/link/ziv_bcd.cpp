/*
 * Converts packed decimal bytes, two digits to a byte, into numbers and text. The number functions
 * give up the whole value when a nibble is above 9 and return a marker, while the text functions
 * write X in its place and go on. The version and identification functions build on both and take
 * their bytes from fixed offsets in the records.
 */
#include "drives/dravik/link/ziv_bcd.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/link/ziv_field_text.h"

namespace ZIV {
namespace {

bool AppendNibble(unsigned nibble, std::wstring& text)
{
    if (nibble > 9) {
        text += L'X';
        return false;
    }
    text += static_cast<wchar_t>(L'0' + nibble);
    return true;
}

} // namespace

uint16_t BcdToNumber(uint8_t byte)
{
    const unsigned high = byte >> 4;
    const unsigned low = byte & 0xFu;
    if (high > 9 || low > 9)
        return kBcdInvalid;
    return static_cast<uint16_t>(10 * high + low);
}

uint16_t BcdPairToNumber(const uint8_t* bytes)
{
    const uint16_t first = BcdToNumber(bytes[0]);
    const uint16_t second = BcdToNumber(bytes[1]);
    if (first == kBcdInvalid || second == kBcdInvalid)
        return kBcdInvalid;
    // The largest pair, 0x99 0x99, gives 9999, so a valid number cannot be mistaken for
    // kBcdInvalid.
    return static_cast<uint16_t>(100 * first + second);
}

bool BcdToChars(uint8_t byte, std::wstring& text)
{
    // Both nibbles are appended before the results are combined; joining the calls with && would
    // drop the low digit after a bad high one.
    const bool high = AppendNibble(byte >> 4, text);
    const bool low = AppendNibble(byte & 0xFu, text);
    return high && low;
}

bool BcdBytesToChars(const uint8_t* bytes, size_t n, std::wstring& text)
{
    bool valid = true;
    // The call stands left of && so that it still runs after an earlier bad byte.
    for (size_t i = 0; i < n; ++i)
        valid = BcdToChars(bytes[i], text) && valid;
    return valid;
}

std::wstring VersionText(const uint8_t* bytes)
{
    std::wstring text;
    if (bytes[0] >= 0xA0 && bytes[0] <= 0xFE) {
        // 0xB2 has the high nibble 0xB, one above 0xA, hence "b"; its low nibble adds the 2.
        text += static_cast<wchar_t>(L'a' + (bytes[0] >> 4) - 0xA);
        AppendNibble(bytes[0] & 0xFu, text);
    } else {
        BcdToChars(bytes[0], text);
    }
    text += L'.';
    BcdToChars(bytes[1], text);
    return text;
}

int32_t DecodeVersionWord(uint16_t word)
{
    const uint8_t high = static_cast<uint8_t>(word >> 8);
    // 0xB7 counts as 7, so 0xB799 gives 7 << 16 | 99. 0x9A is in the range too, but its low nibble
    // 0xA is no digit and the result is -1.
    const uint16_t major = BcdToNumber(high >= 0x9A && high <= 0xFE ? high & 0xF : high);
    const uint16_t minor = BcdToNumber(static_cast<uint8_t>(word));
    if (major == kBcdInvalid || minor == kBcdInvalid)
        return -1;
    return static_cast<int32_t>(major) << 16 | minor;
}

uint16_t GetVersionWord(const ZivVersionRecord& record)
{
    return drives::LoadWord(record.bytes);
}

std::wstring GetSerialNumberText(const ZivIdentificationRecord& record)
{
    return FieldToText(record.bytes + 11, 5) + FieldToText(record.bytes + 16, 8);
}

std::wstring FormatIdentificationText(const ZivIdentificationRecord& record)
{
    const uint8_t* b = record.bytes;
    std::wstring text = L"SN" + GetSerialNumberText(record) + L"/3OS";
    BcdBytesToChars(b + 7, 4, text);
    text += L'-';
    BcdToChars(b[6], text);
    text += L"/HW";
    BcdToChars(b[0], text);
    text += L"/SW";
    BcdToChars(b[2], text);
    text += L'.';
    BcdToChars(b[3], text);
    return text;
}

} // namespace ZIV
