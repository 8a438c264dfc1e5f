/*
 * Converts between text and seconds held in a double, for lengths of time as well as for moments
 * counted from 1970-01-01. A public parser hands its pointer to a template shared by wide and
 * narrow text, which moves a cursor over the fields and ends in FinishTimeParse or Failed.
 * Trailing text is not an error: the result tells how much was used and whether the terminator was
 * reached. The larger output forms are put together from FormatDate, FormatDays and
 * FormatDuration.
 */
#include "zk/value/time_text.h"

#include "zk/platform/c_locale.h"
#include "zk/value/number_format.h"
#include "zk/value/number_scan.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <limits>
#include <string>

namespace zk {
namespace {

constexpr double kSecondsPerDay = 86400.0;

template <typename Char>
bool IsTimeDigit(Char c)
{
    return c >= '0' && c <= '9';
}

template <typename Char>
const Char* SkipSpaces(const Char* p)
{
    while (*p == ' ')
        ++p;
    return p;
}

// Up to maxDigits decimal digits (0: any number of them); false for none
// and for a value beyond the fields any time text needs.
template <typename Char>
bool ReadTimeField(const Char*& p, int maxDigits, int64_t& value)
{
    constexpr uint64_t kLargestField = 1000000000000009;
    NumberCursor<Char> cursor{p};
    const DigitRun run =
        ReadDigitRun(cursor, 10, kLargestField, maxDigits == 0 ? std::numeric_limits<int>::max() : maxDigits);
    p = cursor.at;
    value = static_cast<int64_t>(run.value);
    return run.count > 0 && !run.overflow;
}

// The used count starts at text, not at the first field, so leading spaces and a sign are
// included: "  -1:02:03.5" gives 12. Leftover text merely clears complete.
template <typename Char>
DoubleParseResult FinishTimeParse(const Char* text, const Char* end, double value)
{
    DoubleParseResult result;
    result.value = value;
    result.used = static_cast<int32_t>(end - text);
    result.error = false;
    result.complete = *end == '\0';
    return result;
}

// Sets just the value: the other members keep what a fresh DoubleParseResult holds, so its
// defaults must describe a failure.
DoubleParseResult Failed(double defaultValue)
{
    DoubleParseResult result;
    result.value = defaultValue;
    return result;
}

// The time fields at p: hours, minutes and optionally seconds, then a
// fraction of the last of them.
template <typename Char>
bool ReadTimeFields(const Char*& p, double& seconds)
{
    int64_t fields[3] = {0, 0, 0};
    int count = 0;
    while (count < 3) {
        // There is no digit limit, so "1:5" is one hour five minutes. A colon commits to another
        // field: "1:02:" fails here instead of ending after the minutes.
        if (!ReadTimeField(p, 0, fields[count]))
            return false;
        // The first field is exempt, which leaves the hours unbounded: "100:59:59" is 363599.
        if (count > 0 && fields[count] > 59)
            return false;
        ++count;
        // The third field ends the loop before a further colon is consumed, so "1:02:03:04"
        // succeeds with 7 characters used.
        if (*p != ':' || count == 3)
            break;
        ++p;
    }
    if (count < 2)
        return false;
    // A fraction belongs to the last field read: "0:00.5" is half a minute, 30 seconds, while
    // "0:00:00.5" is half a second.
    const double unit = count == 3 ? 1.0 : 60.0;
    seconds = static_cast<double>(fields[0]) * 3600.0 + static_cast<double>(fields[1]) * 60.0 +
              static_cast<double>(fields[2]);
    const wchar_t point = DecimalPointChar();
    // A point without a digit behind it stays as trailing text. The digits are copied behind a "."
    // because the scan below uses C-locale rules, whatever point the text has.
    if (static_cast<wchar_t>(*p) == point && IsTimeDigit(p[1])) {
        std::string digits = "0.";
        for (++p; IsTimeDigit(*p); ++p)
            digits += static_cast<char>(*p);
        const double fraction = ScanDouble(digits.c_str(), kScanInCLocale).value;
        // A long run of nines rounds to 1.0 as a double, which would carry into the next minute or
        // second, so it is refused.
        if (fraction >= 1.0)
            return false;
        seconds += fraction * unit;
    }
    return true;
}

template <typename Char>
DoubleParseResult DurationOf(const Char* text, double defaultValue)
{
    if (text == nullptr)
        return Failed(defaultValue);
    const Char* p = SkipSpaces(text);
    const bool negative = *p == '-';
    if (negative)
        ++p;
    double seconds = 0.0;
    if (!ReadTimeFields(p, seconds))
        return Failed(defaultValue);
    return FinishTimeParse(text, p, negative ? -seconds : seconds);
}

// The limit lets "23:59:59.9" pass but not "24:00"; a larger value would move the caller's date or
// day count.
template <typename Char>
bool ReadTimeOfDay(const Char*& p, double& seconds)
{
    return ReadTimeFields(p, seconds) && seconds < kSecondsPerDay;
}

template <typename Char>
DoubleParseResult DateTimeOf(const Char* text, double defaultValue)
{
    if (text == nullptr)
        return Failed(defaultValue);
    const Char* p = SkipSpaces(text);
    int64_t year = 0;
    int64_t month = 0;
    int64_t day = 0;
    const Char* yearStart = p;
    // Reading at most four digits lets "19700102" split into 1970, 01 and 02; the pointer
    // difference then rejects shorter years such as "970-".
    if (!ReadTimeField(p, 4, year) || p - yearStart != 4 || year > 2500)
        return Failed(defaultValue);
    const bool separated = *p == '-';
    if (separated)
        ++p;
    const Char* monthStart = p;
    if (!ReadTimeField(p, 2, month) || p - monthStart != 2 || month < 1 || month > 12)
        return Failed(defaultValue);
    if (separated) {
        if (*p != '-')
            return Failed(defaultValue);
        ++p;
    }
    const Char* dayStart = p;
    if (!ReadTimeField(p, 2, day) || p - dayStart != 2 || day < 1 || day > 31)
        return Failed(defaultValue);
    // A third day digit or a decimal point fails the parse instead of counting as trailing text:
    // "2024-01-011" is refused, "2024-01-01x" is accepted with complete false.
    if (IsTimeDigit(*p) || static_cast<wchar_t>(*p) == DecimalPointChar())
        return Failed(defaultValue);
    double seconds = static_cast<double>(DaysFromCivil(year, month, day)) * kSecondsPerDay;
    // A space or "T" must lead to a valid time, so a date with one trailing space fails.
    if (*p == ' ' || *p == 'T') {
        const Char* time = p + 1;
        double timeOfDay = 0.0;
        if (!ReadTimeOfDay(time, timeOfDay))
            return Failed(defaultValue);
        seconds += timeOfDay;
        p = time;
    }
    return FinishTimeParse(text, p, seconds);
}

// A whole number of days as strtoll reads it, saturated beyond 64 bits. The
// wide form detects C prefixes, the narrow one reads decimal.
template <typename Char>
bool ReadDays(const Char*& p, int64_t& days)
{
    // Base 0 takes the base from the prefix: "010" is 8 days in wide text and 10 days in narrow
    // text.
    const IntegerScan<Char> scan = ScanInteger(p, SignedRules(sizeof(Char) == 1 ? 10 : 0));
    if (scan.status == IntegerScanStatus::OutOfRange)
        days = scan.negative ? INT64_MIN : INT64_MAX;
    else
        days = static_cast<int64_t>(scan.bits);
    const bool read = scan.end != p;
    p = scan.end;
    return read;
}

template <typename Char>
DoubleParseResult DaysOf(const Char* text, double defaultValue, bool withTime)
{
    if (text == nullptr)
        return Failed(defaultValue);
    const Char* p = text;
    int64_t days = 0;
    if (!ReadDays(p, days))
        return Failed(defaultValue);
    double seconds = static_cast<double>(days) * kSecondsPerDay;
    if (withTime && *p == 'd') {
        const Char* time = SkipSpaces(p + 1);
        // With nothing or just spaces after the "d", the used part ends right behind it. Other
        // text there has to be a time of day.
        p = p + 1;
        if (*time != '\0') {
            double timeOfDay = 0.0;
            if (!ReadTimeOfDay(time, timeOfDay))
                return Failed(defaultValue);
            // The time extends the days away from zero: "-1d 12:00" is -86400 - 43200 = -129600.
            seconds += seconds < 0 ? -timeOfDay : timeOfDay;
            p = time;
        }
    }
    return FinishTimeParse(text, p, seconds);
}

std::wstring TwoDigits(int64_t value)
{
    return std::wstring(1, static_cast<wchar_t>(L'0' + value / 10)) + static_cast<wchar_t>(L'0' + value % 10);
}

} // namespace

// January and February count as months 13 and 14 of the year before, which puts the leap day at
// the end of the counted year. (m * 153 - 457) / 5 is then the days before the month: 0 for March,
// 31 for April, 306 for January. For 1970-01-01, 492 + 306 + 4 + 718685 + 1 - 19 - 719469 = 0.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    const int64_t y = month < 3 ? year - 1 : year;
    const int64_t m = month > 2 ? month : month + 12;
    return y / 4 + (m * 153 - 457) / 5 + y / 400 + 365 * y + day - y / 100 - 719469;
}

DoubleParseResult ParseDuration(const wchar_t* text, double defaultValue) { return DurationOf(text, defaultValue); }
DoubleParseResult ParseDuration(const char* text, double defaultValue) { return DurationOf(text, defaultValue); }
DoubleParseResult ParseDuration(const std::wstring& text, double defaultValue)
{
    return DurationOf(text.c_str(), defaultValue);
}

DoubleParseResult ParseDateTime(const wchar_t* text, double defaultValue) { return DateTimeOf(text, defaultValue); }
DoubleParseResult ParseDateTime(const char* text, double defaultValue) { return DateTimeOf(text, defaultValue); }
DoubleParseResult ParseDateTime(const std::wstring& text, double defaultValue)
{
    return DateTimeOf(text.c_str(), defaultValue);
}

DoubleParseResult ParseDays(const wchar_t* text, double defaultValue) { return DaysOf(text, defaultValue, false); }
DoubleParseResult ParseDays(const char* text, double defaultValue) { return DaysOf(text, defaultValue, false); }
DoubleParseResult ParseDays(const std::wstring& text, double defaultValue)
{
    return DaysOf(text.c_str(), defaultValue, false);
}

DoubleParseResult ParseDaysAndTime(const wchar_t* text, double defaultValue)
{
    return DaysOf(text, defaultValue, true);
}
DoubleParseResult ParseDaysAndTime(const char* text, double defaultValue) { return DaysOf(text, defaultValue, true); }
DoubleParseResult ParseDaysAndTime(const std::wstring& text, double defaultValue)
{
    return DaysOf(text.c_str(), defaultValue, true);
}

std::wstring FormatDuration(int precision, double seconds, uint32_t flags, int groupSize,
                            const std::wstring& groupSeparator)
{
    if (!std::isfinite(seconds))
        return FormatDoubleText(0, seconds, flags, 0, std::wstring(), L"NaN", L"Inf", 0);
    std::wstring text;
    if (seconds < 0)
        text = L"-";
    else if (seconds > 0 && (flags & kFormatPlusSign))
        text = L"+";
    // The sign is already written, so the fields split the magnitude: 3723.5 is 1 hour, 2 minutes
    // and a rest of 3.5.
    const double magnitude = std::fabs(seconds);
    const double hours = std::floor(magnitude / 3600.0);
    const double minutes = std::floor((magnitude - hours * 3600.0) / 60.0);
    const double rest = magnitude - hours * 3600.0 - minutes * 60.0;
    text += FormatInt64Text(static_cast<int64_t>(hours), flags & kFormatGroupDigits, groupSize, groupSeparator);
    text += L":" + TwoDigits(static_cast<int64_t>(minutes)) + L":";
    if (rest < 10.0)
        text += L'0';
    text += FormatDoubleText(precision == -1 ? 6 : precision, rest, 0, 0, std::wstring(), L"NaN", L"Inf", 0);
    return text;
}

std::wstring FormatDays(double seconds)
{
    if (!std::isfinite(seconds))
        return FormatDate(seconds);
    // Truncates towards zero, so -1.5 days is "-1"; FormatDaysAndTime takes its remainder from the
    // same truncation.
    return std::to_wstring(static_cast<int64_t>(std::trunc(seconds / kSecondsPerDay)));
}

std::wstring FormatDaysAndTime(int precision, double seconds)
{
    if (!std::isfinite(seconds))
        return FormatDate(seconds);
    const double days = std::trunc(seconds / kSecondsPerDay);
    return FormatDays(seconds) + L"d " + FormatDuration(precision, std::fabs(seconds - days * kSecondsPerDay));
}

std::wstring FormatDate(double seconds)
{
    if (std::isnan(seconds))
        return L"NaN";
    if (std::isinf(seconds))
        return seconds > 0 ? L"Inf" : L"-Inf";
    // Floors, unlike FormatDays, so a time before 1970 falls on the day it lies in: -1 second is
    // day -1, 1969-12-31.
    const double days = std::floor(std::floor(seconds) / kSecondsPerDay);
    // Years beyond +-32767 are outside the calendar.
    if (std::fabs(days) > 11000000.0)
        return L"invalid";
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{static_cast<int64_t>(days)}}};
    if (!date.ok())
        return L"invalid";
    wchar_t buffer[32];
    std::swprintf(buffer, 32, L"%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return buffer;
}

std::wstring FormatDateTime(int precision, double seconds)
{
    const std::wstring date = FormatDate(seconds);
    if (!std::isfinite(seconds) || date == L"invalid")
        return date;
    double timeOfDay = std::fmod(seconds, kSecondsPerDay);
    // fmod keeps the sign of seconds while the date was floored: -3600 becomes 82800, which is
    // 23:00 on 1969-12-31.
    if (timeOfDay < 0)
        timeOfDay += kSecondsPerDay;
    // FormatDuration does not pad the hours, so those below 10 (36000 seconds) get their zero
    // here: 3661 becomes "01:01:01".
    return date + L" " + (timeOfDay < 36000.0 ? L"0" : L"") + FormatDuration(precision, timeOfDay);
}

} // namespace zk
