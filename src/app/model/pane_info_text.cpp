/*
 * Decides whether a stored pane text may be loaded by splitting it at ";" and requiring a known
 * key before "=" in every non-empty part; values are not checked.
 */
#include "app/model/pane_info_text.h"

#include <array>
#include <string_view>

namespace app {

bool IsReadablePaneInfoText(const std::wstring& text)
{
    static constexpr std::array<std::wstring_view, 18> kKeys{
        L"name",  L"caption", L"state", L"dir",  L"layer", L"row",    L"pos",    L"prop",   L"bestw",
        L"besth", L"minw",    L"minh",  L"maxw", L"maxh",  L"floatx", L"floaty", L"floatw", L"floath"};
    if (text.empty())
        return false;
    // A caption keeps its own ";" escaped.
    std::wstring plain = text;
    // The backspace takes the place of the escaped ";" so that the split below does not cut there:
    // "caption=a\;b" stays one part.
    for (size_t at = plain.find(L"\\;"); at != std::wstring::npos; at = plain.find(L"\\;", at))
        plain.replace(at, 2, L"\b");
    size_t start = 0;
    while (start < plain.size()) {
        // Without a further ";" find gives npos, and the minimum then ends the last part at the
        // end of the text.
        const size_t end = std::min(plain.find(L';', start), plain.size());
        const std::wstring_view part = std::wstring_view(plain).substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        const size_t equals = part.find(L'=');
        if (equals == std::wstring_view::npos)
            return false;
        bool known = false;
        for (const std::wstring_view key : kKeys)
            known = known || part.substr(0, equals) == key;
        if (!known)
            return false;
    }
    return true;
}

} // namespace app
