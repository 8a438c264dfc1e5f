#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zkx {

// Small conversions of drive values that every family and the value
// controls share.

// major << 16 | minor; -1 when either is above 0xFFFF.
int32_t MakeVersion(uint32_t major, uint32_t minor);
// "3.80": the decimal number before the first "." and the one after it (0
// without a "."), as major << 16 | minor; none when a part is not wholly a
// number of 0 to 0xFFFF.
std::optional<uint32_t> ParseVersionText(std::wstring_view text);

// Hours, minutes and seconds, "1:01:01"; the hours go past 24.
std::wstring FormatSecondsHMS(uint32_t seconds);

// The nearest unsigned 32-bit value, halves up; NaN gives 0 and values out
// of range the nearest end, never an undefined conversion.
uint32_t RoundToUnsigned(double value);

// The address held in a value, most significant byte first: 192.168.0.1.
// The value is truncated and kept in range as RoundToUnsigned does.
std::wstring FormatIPv4(double value);
// Four decimal numbers of 0 to 255 separated by "." (text after a fourth "."
// is ignored) as the address value; NaN for anything else.
double ParseIPv4(std::wstring_view text);
// The address of an entry that must be nothing but one: exactly three dots,
// as ParseIPv4 would otherwise read past a fourth; NaN for anything else.
double ParseWholeIPv4(std::wstring_view text);

bool IsFilterGroup31Or63(int32_t group);

} // namespace zkx
