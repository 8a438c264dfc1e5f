#pragma once

#include "zk/value/number_parse.h"

#include <cstdint>
#include <string>

namespace zk {

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);

// Durations and times as seconds. Each parser has a wide and a narrow form
// and a wrapper for string objects; a failed parse gives the default with
// the error set.
//
// "h:mm" or "h:mm:ss" after optional spaces and "-": the hours unbounded,
// the others 0 to 59, then an optional fraction of the last field after the
// locale's decimal point.
DoubleParseResult ParseDuration(const wchar_t* text, double defaultValue);
DoubleParseResult ParseDuration(const char* text, double defaultValue);
DoubleParseResult ParseDuration(const std::wstring& text, double defaultValue);
// "YYYY-MM-DD" or "YYYYMMDD" (years up to 2500), optionally followed by " "
// or "T" and a time of day: seconds since 1970-01-01 00:00, no time zone.
DoubleParseResult ParseDateTime(const wchar_t* text, double defaultValue);
DoubleParseResult ParseDateTime(const char* text, double defaultValue);
DoubleParseResult ParseDateTime(const std::wstring& text, double defaultValue);
// A whole number of days; the wide form also reads C prefixes ("0x", "0").
DoubleParseResult ParseDays(const wchar_t* text, double defaultValue);
DoubleParseResult ParseDays(const char* text, double defaultValue);
DoubleParseResult ParseDays(const std::wstring& text, double defaultValue);
// Days, optionally "d" and a time of day: "3d 12:00".
DoubleParseResult ParseDaysAndTime(const wchar_t* text, double defaultValue);
DoubleParseResult ParseDaysAndTime(const char* text, double defaultValue);
DoubleParseResult ParseDaysAndTime(const std::wstring& text, double defaultValue);

// "h:mm:ss.ffffff": the hours grouped like FormatInt64Text, the seconds
// with the precision's decimals (-1: 6).
std::wstring FormatDuration(int precision, double seconds, uint32_t flags = 0, int groupSize = 0,
                            const std::wstring& groupSeparator = std::wstring());
std::wstring FormatDays(double seconds);
std::wstring FormatDaysAndTime(int precision, double seconds);
// "YYYY-MM-DD" of seconds since 1970-01-01 (UTC); "NaN", "Inf", "-Inf", or
// "invalid" beyond the calendar.
std::wstring FormatDate(double seconds);
std::wstring FormatDateTime(int precision, double seconds);

} // namespace zk
