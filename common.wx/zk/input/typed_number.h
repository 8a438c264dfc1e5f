#pragma once

// Numbers as the user types them, read the same way by the validators that
// judge a typed text and by the fields that then take it, so that nothing a
// validator lets through reads as a different value or not at all.

#include <cstdint>
#include <string_view>

namespace zk {

// An optional sign, digits with "." or "," as the one decimal separator and
// an optional exponent, in every locale alike: "1,5" and "1.5" are 1.5.
// False for any other text, for both separators ("1.234,5"), for digit
// groups and for a value beyond the range of a double, below its normal
// range included.
bool ReadTypedDouble(std::wstring_view text, double& value);

// The text of a field that shows a 32-bit value in hexadecimal: hex digits
// with an optional "0x" prefix or "h" suffix ("1A", "0x1A", "001Ah"). Up to
// eight digits are the two's complement ("FFFFFFFF" is -1); sixteen digits
// are read back when they are the sign extension of eight, as the field
// shows a negative value. False for any other text.
bool ReadHexFieldText(std::wstring_view text, int32_t& value);

// The same text in a field of an unsigned 32-bit value, which never shows a
// sign extension: up to eight digits ("FFFFFFFF" is 4294967295).
bool ReadUnsignedHexFieldText(std::wstring_view text, uint32_t& value);

} // namespace zk
