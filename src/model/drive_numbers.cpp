/*
 * Turns drive values into texts and back: versions, durations and IPv4 addresses. Text is read
 * through one digit reader with an upper limit, and doubles are made whole through one clamp, so
 * both paths stay within 32 bits. No state is kept between calls.
 */
#include "model/drive_numbers.h"

#include "zk/value/decimal_digits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace zkx {
namespace {

constexpr double kLargestUnsigned = 4294967295.0;

std::optional<uint32_t> ReadDigits(std::wstring_view text, uint32_t limit)
{
    const std::optional<uint64_t> value = zk::ParseDecimalDigits(text, limit);
    return value ? std::optional<uint32_t>(static_cast<uint32_t>(*value)) : std::nullopt;
}

uint32_t ClampToUnsigned(double value)
{
    // NaN fails every comparison, so without its own test it would reach the cast, which is
    // undefined for it.
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= kLargestUnsigned)
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

} // namespace

int32_t MakeVersion(uint32_t major, uint32_t minor)
{
    if (major > 0xFFFF || minor > 0xFFFF)
        return -1;
    return static_cast<int32_t>(major << 16 | minor);
}

std::optional<uint32_t> ParseVersionText(std::wstring_view text)
{
    const size_t point = text.find(L'.');
    // Without a point the position is npos, and substr then takes the whole text as the major
    // number.
    const std::optional<uint32_t> major = ReadDigits(text.substr(0, point), 0xFFFF);
    const std::optional<uint32_t> minor =
        point == std::wstring_view::npos ? std::optional<uint32_t>(0) : ReadDigits(text.substr(point + 1), 0xFFFF);
    if (!major || !minor)
        return std::nullopt;
    return *major << 16 | *minor;
}

std::wstring FormatSecondsHMS(uint32_t seconds)
{
    wchar_t text[32];
    // Minutes are whole minutes modulo 60: 3661 seconds are 61 minutes, shown as 1.
    std::swprintf(text, 32, L"%u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

uint32_t RoundToUnsigned(double value)
{
    return ClampToUnsigned(value + 0.5);
}

std::wstring FormatIPv4(double value)
{
    const uint32_t address = ClampToUnsigned(value);
    wchar_t text[20];
    std::swprintf(text, 20, L"%u.%u.%u.%u", address >> 24, address >> 16 & 0xFF, address >> 8 & 0xFF, address & 0xFF);
    return text;
}

double ParseIPv4(std::wstring_view text)
{
    double address = 0.0;
    for (int part = 0; part < 4; ++part) {
        size_t end = text.find(L'.');
        // Only the first three parts need a point after them; the fourth may end the text.
        if (part < 3 && end == std::wstring_view::npos)
            return std::numeric_limits<double>::quiet_NaN();
        const std::optional<uint32_t> number = ReadDigits(text.substr(0, end), 255);
        if (!number)
            return std::numeric_limits<double>::quiet_NaN();
        address = address * 256.0 + *number;
        text = end == std::wstring_view::npos ? std::wstring_view() : text.substr(end + 1);
    }
    return address;
}

double ParseWholeIPv4(std::wstring_view text)
{
    if (std::count(text.begin(), text.end(), L'.') != 3)
        return std::numeric_limits<double>::quiet_NaN();
    return ParseIPv4(text);
}

bool IsFilterGroup31Or63(int32_t group)
{
    return group == 31 || group == 63;
}

} // namespace zkx
