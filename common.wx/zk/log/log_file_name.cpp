/*
 * Derives a log file's name from an interface string: "x:com1:9600" gives "Log-COM1_9600.txt", as
 * the second colon is replaced. Without a colon the result is "Log-.txt".
 */
#include "zk/log/log_file_name.h"

#include <cwctype>

namespace zk {

std::wstring MakeLogFileName(const std::wstring& batchInterface)
{
    const std::size_t colon = batchInterface.find(L':');
    const std::wstring port = colon == std::wstring::npos ? std::wstring() : batchInterface.substr(colon + 1);
    std::wstring name = KeepFileNameCharacters(port);
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return L"Log-" + name + L".txt";
}

std::wstring KeepFileNameCharacters(std::wstring_view text)
{
    std::wstring kept;
    kept.reserve(text.size());
    for (const wchar_t c : text) {
        // Which letters count beyond ASCII depends on the current C locale.
        const bool safe = std::iswalnum(static_cast<wint_t>(c)) || c == L'.' || c == L'-' || c == L'_';
        kept += safe ? c : L'_';
    }
    return kept;
}

} // namespace zk
