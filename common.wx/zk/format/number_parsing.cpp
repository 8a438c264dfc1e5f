#include "zk/format/number_parsing.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>

namespace zk {
namespace {

// wcsto* need a terminated text; an embedded NUL must not end the text early.
bool Terminated(std::wstring_view text, std::wstring& copy)
{
    if (text.find(L'\0') != std::wstring_view::npos)
        return false;
    copy.assign(text);
    return true;
}

} // namespace

bool ParseWholeLong(std::wstring_view text, int base, int32_t& value)
{
    std::wstring copy;
    if (!Terminated(text, copy))
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    const long long parsed = std::wcstoll(copy.c_str(), &end, base);
    if (end == copy.c_str() || *end != L'\0' || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

bool ParseWholeULong(std::wstring_view text, int base, uint32_t& value)
{
    std::wstring copy;
    if (!Terminated(text, copy))
        return false;
    if (copy.find(L'-') != std::wstring::npos)
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::wcstoull(copy.c_str(), &end, base);
    if (end == copy.c_str() || *end != L'\0' || errno == ERANGE || parsed > UINT32_MAX)
        return false;
    value = static_cast<uint32_t>(parsed);
    return true;
}

bool ParseWholeDouble(std::wstring_view text, double& value)
{
    std::wstring copy;
    if (!Terminated(text, copy))
        return false;
    wchar_t* end = nullptr;
    const double parsed = std::wcstod(copy.c_str(), &end);
    if (end == copy.c_str() || *end != L'\0')
        return false;
    value = parsed;
    return true;
}

int DetectNumberBase(std::wstring& text)
{
    if (text.empty())
        return 10;
    std::wstring upper = text;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    if (upper.starts_with(L'#')) {
        text = upper.substr(1);
        return 16;
    }
    if (upper.starts_with(L"0X")) {
        text = upper.substr(2);
        return 16;
    }
    if (upper.ends_with(L'H')) {
        upper.pop_back();
        text = upper;
        return 16;
    }
    return 10;
}

uint32_t ParseULongAuto(std::wstring_view text, uint32_t defaultValue, bool* error)
{
    std::wstring digits(text);
    const int base = DetectNumberBase(digits);
    uint32_t value = 0;
    if (ParseWholeULong(digits, base, value))
        return value;
    if (error != nullptr)
        *error = true;
    return defaultValue;
}

int32_t ParseLongAuto(std::wstring_view text, bool* error)
{
    std::wstring digits(text);
    const int base = DetectNumberBase(digits);
    int32_t value = 0;
    if (ParseWholeLong(digits, base, value))
        return value;
    if (error != nullptr)
        *error = true;
    return 0;
}

uint16_t ParseUInt16(std::wstring_view text, bool* error)
{
    bool failed = false;
    const uint32_t value = ParseULongAuto(text, 0, &failed);
    if (failed || value > UINT16_MAX) {
        if (error != nullptr)
            *error = true;
        return 0;
    }
    return static_cast<uint16_t>(value);
}

double ParseDoubleOr(std::wstring_view text, double defaultValue)
{
    double value = 0.0;
    return ParseWholeDouble(text, value) ? value : defaultValue;
}

uint32_t HashText(std::wstring_view text)
{
    uint32_t hash = 0;
    for (const wchar_t c : text) {
        auto code = static_cast<uint32_t>(c);
        if (code == 0)
            break;
        if (code > 0xFFFF && code <= 0x10FFFF) {
            code -= 0x10000;
            hash = (0xD800 + (code >> 10)) + hash * 65599u;
            code = 0xDC00 + (code & 0x3FF);
        }
        hash = code + hash * 65599u;
    }
    return hash;
}

void SplitAtMiddleBlank(std::wstring_view text, std::wstring& first, std::wstring& second)
{
    first.assign(text);
    second.clear();
    const size_t middle = text.size() / 2;
    size_t best = std::wstring_view::npos;
    size_t bestDistance = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L' ')
            continue;
        const size_t distance = i > middle ? i - middle : middle - i;
        if (best == std::wstring_view::npos || distance <= bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best == std::wstring_view::npos)
        return;
    first.assign(text.substr(0, best));
    second.assign(text.substr(best + 1));
}

void DigitsToEights(std::wstring& text)
{
    for (wchar_t& c : text) {
        if (c >= L'0' && c <= L'9')
            c = L'8';
    }
}

} // namespace zk
