#include "zk/log/log_file_name.h"

#include <cwctype>

namespace zk {

std::wstring MakeLogFileName(const std::wstring& batchInterface)
{
    const std::size_t colon = batchInterface.find(L':');
    const std::wstring port = colon == std::wstring::npos ? std::wstring() : batchInterface.substr(colon + 1);
    std::wstring name = L"Log-";
    for (const wchar_t c : port) {
        const bool kept = std::iswalnum(static_cast<wint_t>(c)) || c == L'.' || c == L'-' || c == L'_';
        name += kept ? static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))) : L'_';
    }
    return name + L".txt";
}

} // namespace zk
