/*
 * Converts character by character, carrying the shift state along for encodings that need one.
 */
#include "zk/log/locale_narrow.h"

#include <climits>
#include <cwchar>

namespace zk {

std::string ToLocaleNarrow(std::wstring_view text)
{
    std::string narrow;
    narrow.reserve(text.size());
    std::mbstate_t state{};
    char bytes[MB_LEN_MAX];
    for (const wchar_t c : text) {
        const std::size_t length = std::wcrtomb(bytes, c, &state);
        if (length == static_cast<std::size_t>(-1)) {
            // A failed conversion leaves the state unspecified, so the next character starts from
            // a fresh one.
            state = std::mbstate_t{};
            narrow.push_back('?');
        } else {
            narrow.append(bytes, length);
        }
    }
    return narrow;
}

} // namespace zk
