/*
 * Turns a file's bytes into wide text by the chosen conversion, and separately cuts wide text into
 * lines. Big-endian UTF-16 is recognised here by its mark and byte-swapped for the little-endian
 * decoder; other automatic cases go to the shared decoder.
 */
#include "zk/csv/text_file_decoding.h"

#include "zk/text_encoding/text_file_encoding.h"
#include "zk/text_encoding/utf16.h"

#include <cwchar>

namespace zkx {
namespace {

std::wstring DecodeUtf16Be(std::string_view bytes)
{
    std::string swapped(bytes);
    // An odd last byte has no partner and stays in place.
    for (size_t i = 0; i + 1 < swapped.size(); i += 2)
        std::swap(swapped[i], swapped[i + 1]);
    return zk::DecodeUtf16Le(swapped);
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
        // The two values stand for an invalid sequence and one cut off by the end of the bytes.
        if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2))
            return std::nullopt;
        text += c;
        // A NUL byte reports a length of 0, so it is stepped over as 1 or the loop would never
        // end.
        i += used == 0 ? 1 : used;
    }
    return text;
}

} // namespace

std::optional<std::wstring> DecodeTextFile(std::string_view bytes, TextConversion conversion)
{
    if (conversion == TextConversion::kSystem)
        return DecodeLocale(bytes);
    if (bytes.starts_with("\xFE\xFF"))
        return DecodeUtf16Be(bytes.substr(2));
    return zk::DecodeTextFile(bytes);
}

std::vector<std::wstring> SplitTextLines(std::wstring_view text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // For "a\r\nb" the CR ends "a" and the LF is skipped, so the next line starts at 3.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

} // namespace zkx
