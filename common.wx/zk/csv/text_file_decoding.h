#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zkx {

enum class TextConversion {
    // A byte-order mark decides (UTF-16LE, UTF-16BE, UTF-8); without one the
    // bytes are sniffed as for plain text files: UTF-16LE, UTF-8 or
    // Windows-1252.
    kAuto,
    // The multibyte encoding of the calling thread's locale.
    kSystem,
};

// Nothing when the bytes do not convert (an invalid sequence in the
// locale's encoding).
std::optional<std::wstring> DecodeTextFile(std::string_view bytes, TextConversion conversion);

// Lines ended by CR LF, LF or CR; a final line end adds no empty line.
std::vector<std::wstring> SplitTextLines(std::wstring_view text);

inline constexpr std::string_view kUtf16LeBom{"\xFF\xFE", 2};

inline bool HasUtf16Bom(std::string_view bytes)
{
    return bytes.substr(0, 2) == kUtf16LeBom;
}

} // namespace zkx
