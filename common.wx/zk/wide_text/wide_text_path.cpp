/*
 * Edits paths as plain text and converts between separated text and lists of fields. The path
 * functions change their argument in place and search from the end, so the last dot or separator
 * counts. Split and Join work forwards; Join limits its range with ClampedCount.
 */
#include "zk/wide_text/wide_text_path.h"

#include "zk/wide_text/wide_text_basics.h"

namespace zk {

void ChangeExtension(std::wstring& text, const std::wstring& extension)
{
    const std::size_t dot = text.rfind(L'.');
    // In "dir.d\file" a backslash follows the dot at 3, so nothing is cut and the new extension
    // goes on the end.
    if (dot != std::wstring::npos && text.find(L'\\', dot) == std::wstring::npos)
        text.resize(dot);
    text += L'.';
    text += extension;
}

std::size_t StripExtension(std::wstring& text)
{
    const std::size_t dot = text.rfind(L'.');
    if (dot == std::wstring::npos)
        return kNoPosition;
    text.resize(dot);
    return dot;
}

void KeepFileName(std::wstring& text)
{
    const std::size_t separator = text.find_last_of(L"\\/:");
    if (separator != std::wstring::npos)
        text.erase(0, separator + 1);
}

std::size_t Split(const std::wstring& text, wchar_t separator, std::vector<std::wstring>& fields)
{
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // The last field has no separator behind it and runs to the end, so an empty text still
        // gives one empty field.
        fields.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        ++count;
        if (end == std::wstring::npos)
            return count;
        start = end + 1;
    }
}

std::wstring Join(const std::vector<std::wstring>& list, std::size_t first, std::size_t n,
                  const std::wstring& separator)
{
    std::wstring joined;
    const std::size_t count = ClampedCount(list.size(), first, n);
    // When first lies beyond the list, count is 0 and no item is read.
    for (std::size_t i = first; i < first + count; ++i) {
        if (i != first)
            joined += separator;
        joined += list[i];
    }
    return joined;
}

} // namespace zk
