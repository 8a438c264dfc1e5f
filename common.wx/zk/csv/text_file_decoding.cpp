#include "zk/csv/text_file_decoding.h"

#include "zk/text_encoding.h"

#include <cwchar>

namespace zkx {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Bytes 0x80-0x9F of Windows-1252; the rest map to the same code point.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::wstring DecodeUtf16(std::string_view bytes, bool littleEndian, bool stopAtZero)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t units = bytes.size() / 2;
    const int low = littleEndian ? 0 : 1;
    const auto unitAt = [data, low](size_t i) -> char32_t {
        return char32_t(data[2 * i + (1 - low)]) << 8 | data[2 * i + low];
    };
    std::wstring text(units, L'\0');
    size_t out = 0;
    for (size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        if (unit < 0xD800 || unit > 0xDFFF) {
            if (unit == 0 && stopAtZero)
                break;
            text[out++] = static_cast<wchar_t>(unit);
            continue;
        }
        if (unit <= 0xDBFF && i + 1 < units) {
            const char32_t next = unitAt(i + 1);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                text[out++] = static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        text[out++] = kReplacement;
    }
    text.resize(out);
    return text;
}

bool IsValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        size_t length = 0;
        char32_t minimum = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            minimum = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            minimum = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        char32_t code = c & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::wstring DecodeWindows1252(std::string_view bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        text += (c >= 0x80 && c < 0xA0) ? static_cast<wchar_t>(kWindows1252High[c - 0x80]) : static_cast<wchar_t>(c);
    }
    return text;
}

std::optional<std::wstring> DecodeLocale(std::string_view bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    std::mbstate_t state{};
    size_t i = 0;
    while (i < bytes.size()) {
        wchar_t c = 0;
        const size_t used = std::mbrtowc(&c, bytes.data() + i, bytes.size() - i, &state);
        if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2))
            return std::nullopt;
        text += c;
        i += used == 0 ? 1 : used;
    }
    return text;
}

} // namespace

std::optional<std::wstring> DecodeTextFile(std::string_view bytes, TextConversion conversion)
{
    if (conversion == TextConversion::kSystem)
        return DecodeLocale(bytes);
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        if (bytes.size() % 2 != 0)
            return std::nullopt;
        return DecodeUtf16(bytes.substr(2), bytes[0] == '\xFF', false);
    }
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return zk::Utf8ToWide(bytes.substr(3));
    if (IsValidUtf8(bytes))
        return zk::Utf8ToWide(bytes);
    return DecodeWindows1252(bytes);
}

std::vector<std::wstring> SplitTextLines(std::wstring_view text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

void AppendUtf16Le(std::string& bytes, std::wstring_view text)
{
    size_t pairs = 0;
    for (const wchar_t c : text)
        pairs += static_cast<char32_t>(c) >= 0x10000 && static_cast<char32_t>(c) <= 0x10FFFF;
    const size_t at = bytes.size();
    bytes.resize(at + 2 * (text.size() + pairs));
    char* out = bytes.data() + at;
    const auto put = [&out](char32_t unit) {
        *out++ = static_cast<char>(unit & 0xFF);
        *out++ = static_cast<char>(unit >> 8);
    };
    for (const wchar_t c : text) {
        const auto code = static_cast<char32_t>(c);
        if (code < 0x10000) {
            put(code);
        } else if (code <= 0x10FFFF) {
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            put(kReplacement);
        }
    }
}

std::wstring DecodeUtf16Le(std::string_view bytes)
{
    return DecodeUtf16(bytes, true, true);
}

} // namespace zkx
