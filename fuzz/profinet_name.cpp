// PROFINET names of any shape through the name check, against a second
// reading of the rule table written apart from it: the verdict, the message
// and the position must agree. The first byte's lowest bit allows the empty
// name; every further byte is one character, those from 0x80 up leaving
// ASCII.

#include "diagnostics/model/drive_name_checks.h"

#include "fuzz_fail.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using diagnostics::ProfinetNameCheck;
using diagnostics::ProfinetNameFault;

bool IsDigitChar(wchar_t c) { return L'0' <= c && c <= L'9'; }
bool IsAllowedChar(wchar_t c) { return (L'a' <= c && c <= L'z') || IsDigitChar(c) || c == L'-' || c == L'.'; }

// The text between the dots, every one of them.
std::vector<std::wstring> SplitAtDots(const std::wstring& name)
{
    std::vector<std::wstring> parts(1);
    for (const wchar_t c : name) {
        if (c == L'.')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Each character as its class: d for a digit, x for anything else.
std::wstring Shape(const std::wstring& text)
{
    std::wstring shape;
    for (const wchar_t c : text)
        shape += IsDigitChar(c) ? L'd' : c == L'-' ? L'-' : L'x';
    return shape;
}

bool LooksLikePort(const std::wstring& name)
{
    if (name.compare(0, 5, L"port-") != 0)
        return false;
    const std::wstring rest = Shape(name.substr(5));
    return rest == L"ddd" || rest == L"ddd-ddddd";
}

bool LooksLikeAddress(const std::wstring& name)
{
    const std::vector<std::wstring> parts = SplitAtDots(name);
    if (parts.size() != 4)
        return false;
    for (const std::wstring& part : parts) {
        if (part.empty() || part.size() > 3 || Shape(part) != std::wstring(part.size(), L'd'))
            return false;
    }
    return true;
}

ProfinetNameFault JudgeLabels(const std::wstring& name)
{
    const std::vector<std::wstring> parts = SplitAtDots(name);
    // A fifth part means the fourth label still holds a dot.
    if (parts.size() > 4)
        return ProfinetNameFault::kInvalidName;
    for (const std::wstring& part : parts) {
        if (part.size() > 63)
            return ProfinetNameFault::kSubstringTooLong;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool followedByDot = i + 1 < parts.size();
        if ((i == 1 || i == 2) && parts[i].empty() && followedByDot)
            return ProfinetNameFault::kInvalidSubstring;
        if (!parts[i].empty() && (parts[i].front() == L'-' || parts[i].back() == L'-'))
            return ProfinetNameFault::kInvalidSubstring;
    }
    for (const std::wstring& part : parts) {
        if (!part.empty())
            return ProfinetNameFault::kNone;
    }
    return ProfinetNameFault::kInvalidName;
}

ProfinetNameCheck Judge(const std::wstring& name, bool emptyAllowed)
{
    if (name.empty())
        return {emptyAllowed ? ProfinetNameFault::kNone : ProfinetNameFault::kInvalidName, 0};
    if (name.size() >= 128)
        return {ProfinetNameFault::kTooLong, 0};
    for (size_t i = 0; i < name.size(); ++i) {
        if (!IsAllowedChar(name[i]))
            return {ProfinetNameFault::kInvalidChar, i + 1};
    }
    if (name.front() == L'-' || name.front() == L'.')
        return {ProfinetNameFault::kInvalidFirstChar, 0};
    if (name.back() == L'-' || name.back() == L'.')
        return {ProfinetNameFault::kInvalidLastChar, 0};
    if (LooksLikePort(name) || LooksLikeAddress(name))
        return {ProfinetNameFault::kInvalidName, 0};
    return {JudgeLabels(name), 0};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool emptyAllowed = (data[0] & 1) != 0;
    std::wstring name;
    for (size_t i = 1; i < size; ++i)
        name += data[i] < 0x80 ? static_cast<wchar_t>(data[i]) : static_cast<wchar_t>(0x100 + data[i]);

    const ProfinetNameCheck check = diagnostics::CheckProfinetName(name, emptyAllowed);
    FuzzCheck(check == Judge(name, emptyAllowed), "the check and the rule table disagree");
    FuzzCheck(check.Valid() || !diagnostics::ProfinetNameFaultKey(check.fault).empty(), "a fault has its message");
    return 0;
}
