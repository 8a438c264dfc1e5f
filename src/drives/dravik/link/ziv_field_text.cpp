/*
 * Converts between fixed Windows-1252 byte fields and wide text.
 */
#include "drives/dravik/link/ziv_field_text.h"

#include "zk/text_encoding/windows_1252.h"

#include <algorithm>
#include <cstring>

namespace ZIV {

std::wstring FieldToText(const uint8_t* bytes, size_t n)
{
    std::string kept;
    // The bound is tested before the byte, so a full field without NUL is not read past its end.
    for (size_t i = 0; i < n && bytes[i] != 0; ++i) {
        if (bytes[i] >= 32)
            kept += static_cast<char>(bytes[i]);
    }
    return zk::DecodeWindows1252(kept);
}

void CopyToCharBuffer(std::wstring_view text, uint8_t* buffer, size_t n)
{
    const std::string bytes = zk::EncodeWindows1252(text);
    // For "rpm" and n = 8, 3 bytes are copied and 5 filled.
    const size_t copied = std::min(bytes.size(), n);
    std::memcpy(buffer, bytes.data(), copied);
    std::fill(buffer + copied, buffer + n, uint8_t{0});
}

} // namespace ZIV
