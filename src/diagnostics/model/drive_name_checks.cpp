/*
 * Decides whether a name may be given to the drive, using plain character comparisons.
 * CheckProfinetName runs the station name rules from cheap to specific and stops at the first that
 * fails, so the later helpers can rely on what the earlier ones ruled out. ProfinetNameFaultKey
 * then turns the fault into a message key. The Bluetooth check stands apart and shares only the
 * character helpers. Nothing here keeps state, and the views point into the caller's text.
 */
#include "diagnostics/model/drive_name_checks.h"

#include <algorithm>
#include <array>

namespace diagnostics {

namespace {

bool IsAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsLowerAsciiLetter(wchar_t c) { return c >= L'a' && c <= L'z'; }

// True for empty text as well, so callers must settle the length first.
bool AllDigits(std::wstring_view text) { return std::all_of(text.begin(), text.end(), IsAsciiDigit); }

bool StartsOrEndsWithHyphen(std::wstring_view label)
{
    return !label.empty() && (label.front() == L'-' || label.back() == L'-');
}

} // namespace

size_t FindInvalidProfinetNameChar(std::wstring_view name)
{
    for (size_t i = 0; i < name.size(); ++i) {
        const wchar_t c = name[i];
        // The whole wchar_t is compared, so a wide character cannot pass by its low byte. In
        // "plc_1" the underscore at index 3 gives 4.
        if (!IsLowerAsciiLetter(c) && !IsAsciiDigit(c) && c != L'-' && c != L'.')
            return i + 1;
    }
    return 0;
}

bool IsProfinetPortName(std::wstring_view name)
{
    constexpr std::wstring_view prefix = L"port-";
    if (!name.starts_with(prefix))
        return false;
    // 8 is "port-" plus three digits, 14 adds "-" and five more. Fixing the length first keeps
    // substr and name[8] in range.
    if (name.size() != 8 && name.size() != 14)
        return false;
    if (!AllDigits(name.substr(5, 3)))
        return false;
    return name.size() == 8 || (name[8] == L'-' && AllDigits(name.substr(9, 5)));
}

bool IsDottedQuadName(std::wstring_view name)
{
    size_t groups = 0;
    size_t start = 0;
    while (true) {
        const size_t dot = name.find(L'.', start);
        const std::wstring_view group = name.substr(start, dot == std::wstring_view::npos ? dot : dot - start);
        if (group.empty() || group.size() > 3 || !AllDigits(group))
            return false;
        ++groups;
        if (dot == std::wstring_view::npos)
            return groups == 4;
        // A dot after the fourth group means more text or a trailing dot, as in "1.2.3.4.".
        if (groups == 4)
            return false;
        start = dot + 1;
    }
}

ProfinetNameFault CheckProfinetNameLabels(std::wstring_view name)
{
    // The first three dots cut; whatever follows the third stays in the last label.
    std::array<std::wstring_view, 4> labels{};
    // Tells an empty label closed by a dot from an array slot that was never filled; both are
    // empty views.
    std::array<bool, 4> followedByDot{};
    size_t count = 0;
    std::wstring_view rest = name;
    while (count < 3) {
        const size_t dot = rest.find(L'.');
        if (dot == std::wstring_view::npos)
            break;
        labels[count] = rest.substr(0, dot);
        followedByDot[count] = true;
        ++count;
        rest.remove_prefix(dot + 1);
    }
    labels[count++] = rest;

    // For "a.b.c.d.e" the last label is "d.e", so a remaining dot means more than four labels.
    // This comes before the length test and therefore wins over an overlong label.
    if (labels[3].find(L'.') != std::wstring_view::npos)
        return ProfinetNameFault::kInvalidName;
    for (const std::wstring_view label : labels) {
        if (label.size() > kMaxProfinetLabelLength)
            return ProfinetNameFault::kSubstringTooLong;
    }
    // "a..b" gives "a", "" and "b", and the empty second label was closed by a dot. An empty first
    // or last label is not looked for here, since CheckProfinetName refuses leading and trailing
    // dots beforehand.
    if ((labels[2].empty() && followedByDot[2]) || (labels[1].empty() && followedByDot[1]))
        return ProfinetNameFault::kInvalidSubstring;
    for (size_t i = 0; i < count; ++i) {
        if (StartsOrEndsWithHyphen(labels[i]))
            return ProfinetNameFault::kInvalidSubstring;
    }
    // Met by "" or "." when this function is called directly; CheckProfinetName settles both
    // earlier.
    if (std::all_of(labels.begin(), labels.end(), [](std::wstring_view label) { return label.empty(); }))
        return ProfinetNameFault::kInvalidName;
    return ProfinetNameFault::kNone;
}

ProfinetNameCheck CheckProfinetName(std::wstring_view name, bool emptyAllowed)
{
    if (name.empty())
        return {emptyAllowed ? ProfinetNameFault::kNone : ProfinetNameFault::kInvalidName};
    if (name.size() > kMaxProfinetNameLength)
        return {ProfinetNameFault::kTooLong};
    if (const size_t position = FindInvalidProfinetNameChar(name); position != 0)
        return {ProfinetNameFault::kInvalidChar, position};
    // front() and back() need the empty name to have been handled above.
    if (name.front() == L'-' || name.front() == L'.')
        return {ProfinetNameFault::kInvalidFirstChar};
    if (name.back() == L'-' || name.back() == L'.')
        return {ProfinetNameFault::kInvalidLastChar};
    if (IsProfinetPortName(name) || IsDottedQuadName(name))
        return {ProfinetNameFault::kInvalidName};
    return {CheckProfinetNameLabels(name)};
}

std::wstring_view ProfinetNameFaultKey(ProfinetNameFault fault)
{
    switch (fault) {
    case ProfinetNameFault::kNone:
        return L"";
    case ProfinetNameFault::kTooLong:
        return L"tooLong";
    case ProfinetNameFault::kInvalidChar:
        return L"invalidChar";
    case ProfinetNameFault::kInvalidFirstChar:
        return L"invalidFirstChar";
    case ProfinetNameFault::kInvalidLastChar:
        return L"invalidLastChar";
    case ProfinetNameFault::kInvalidName:
        return L"invalidName";
    case ProfinetNameFault::kInvalidSubstring:
        return L"invalidSubstring";
    case ProfinetNameFault::kSubstringTooLong:
        return L"subTooLong";
    }
    // Reached only by a value that is none of the enumerators.
    return L"";
}

bool IsInvalidBluetoothName(std::wstring_view name)
{
    if (name.size() > kMaxBluetoothNameLength)
        return true;
    // An empty name passes, because all_of holds for an empty range.
    return !std::all_of(name.begin(), name.end(), [](wchar_t c) {
        return IsLowerAsciiLetter(c) || (c >= L'A' && c <= L'Z') || IsAsciiDigit(c) || c == L'-' || c == L' ' ||
               c == L'_';
    });
}

} // namespace diagnostics
