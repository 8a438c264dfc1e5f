#include "zk/text_encoding/windows_1252.h"

#include <array>
#include <cstdint>

namespace zk {
namespace {

// What the bytes 0x80 to 0x9F stand for; the undefined ones keep their value.
constexpr std::array<char16_t, 32> kHigh{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

wchar_t DecodeByte(unsigned char byte)
{
    return (byte >= 0x80 && byte < 0xA0) ? static_cast<wchar_t>(kHigh[byte - 0x80]) : static_cast<wchar_t>(byte);
}

// The byte for c, or 0 when the code page has none (NUL itself is handled by
// the caller).
unsigned char EncodeChar(wchar_t c)
{
    const auto code = static_cast<uint32_t>(c);
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<unsigned char>(code);
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == code)
            return static_cast<unsigned char>(0x80 + i);
    }
    return 0;
}

} // namespace

std::wstring DecodeWindows1252(std::string_view bytes)
{
    std::wstring text(bytes.size(), L'\0');
    DecodeWindows1252Into(bytes, text.data());
    return text;
}

void DecodeWindows1252Into(std::string_view bytes, wchar_t* out)
{
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = DecodeByte(static_cast<unsigned char>(bytes[i]));
}

std::string EncodeWindows1252(std::wstring_view text, size_t* unencodable)
{
    std::string bytes(text.size(), '\0');
    size_t missing = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = text[i] == L'\0' ? 0 : EncodeChar(text[i]);
        if (byte == 0 && text[i] != L'\0') {
            byte = '?';
            ++missing;
        }
        bytes[i] = static_cast<char>(byte);
    }
    if (unencodable != nullptr)
        *unencodable = missing;
    return bytes;
}

} // namespace zk
