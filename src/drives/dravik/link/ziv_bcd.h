#pragma once

#include "drives/dravik/link/ziv_records.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ZIV {

// The drive writes numbers, versions and dates as packed decimal digits.

inline constexpr uint16_t kBcdInvalid = 0xFFFF;

// 10 x high nibble + low nibble; kBcdInvalid when a nibble is above 9.
uint16_t BcdToNumber(uint8_t byte);
// 100 x the first + the second; kBcdInvalid when either is.
uint16_t BcdPairToNumber(const uint8_t* bytes);
// Appends both nibbles as digits, "X" for a nibble above 9; true when both
// were digits.
bool BcdToChars(uint8_t byte, std::wstring& text);
bool BcdBytesToChars(const uint8_t* bytes, size_t n, std::wstring& text);

// "01.23"; a first byte 0xA0 to 0xFE is a letter and a digit, as in "b2.07".
std::wstring VersionText(const uint8_t* bytes);
// A version word 0xHHLL as major << 16 | minor (3.80 is 3 << 16 | 80); a major
// byte 0x9A to 0xFE counts by its low nibble only. -1 when a part is no BCD.
int32_t DecodeVersionWord(uint16_t word);
// The firmware version word of a version record.
uint16_t GetVersionWord(const ZivVersionRecord& record);

// The two parts of the serial number, which also name the drive.
std::wstring GetSerialNumberText(const ZivIdentificationRecord& record);
// "SN<serial>/3OS<bytes 7-10>-<byte 6>/HW<byte 0>/SW<byte 2>.<byte 3>".
std::wstring FormatIdentificationText(const ZivIdentificationRecord& record);

} // namespace ZIV
