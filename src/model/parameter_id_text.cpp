/*
 * Turns parameter ids into text and back. Formatting pads to eight digits, and parsing takes
 * either case and shorter forms, so an id within 32 bits survives the round trip in both
 * spellings.
 */
#include "model/parameter_id_text.h"

#include "zk/value/number_syntax.h"

#include <cstdio>

namespace zkx {
namespace {

constexpr size_t kMaxIdDigits = 8;

} // namespace

std::wstring FormatParameterIdText(NativeID id)
{
    wchar_t text[16];
    const int length = std::swprintf(text, std::size(text), L"#%08x", static_cast<unsigned>(id));
    return std::wstring(text, static_cast<size_t>(length));
}

std::wstring JoinParameterIdTexts(const std::vector<NativeID>& ids)
{
    std::wstring text;
    for (const NativeID id : ids) {
        if (!text.empty())
            text += L", ";
        wchar_t idText[16];
        text.append(idText, static_cast<size_t>(std::swprintf(idText, std::size(idText), L"#%08X",
                                                              static_cast<unsigned>(id))));
    }
    return text;
}

std::optional<NativeID> ParseParameterIdText(std::wstring_view text)
{
    if (!text.starts_with(L'#'))
        return std::nullopt;
    text.remove_prefix(1);
    if (text.starts_with(L"0x") || text.starts_with(L"0X"))
        text.remove_prefix(2);
    // The length is checked after the prefix is gone, so "0x" does not count towards the eight
    // digits and "#0x" fails as empty. Leading zeros do count.
    if (text.empty() || text.size() > kMaxIdDigits)
        return std::nullopt;
    NativeID id = 0;
    for (const wchar_t c : text) {
        const int digit = zk::DigitValue(c);
        if (digit < 0 || digit >= 16)
            return std::nullopt;
        // Each digit moves the earlier ones up by four bits: "12" gives 1, then 0x12. Eight digits
        // fill 32 bits exactly.
        id = id << 4 | static_cast<NativeID>(digit);
    }
    return id;
}

} // namespace zkx
