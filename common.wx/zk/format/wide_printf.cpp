#include "zk/format/wide_printf.h"

#include <cstdarg>
#include <cwchar>
#include <vector>

namespace zk {

std::wstring FormatWide(const wchar_t* format, ...)
{
    std::vector<wchar_t> buffer(128);
    for (;;) {
        va_list args;
        va_start(args, format);
        const int written = std::vswprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (written >= 0 && static_cast<size_t>(written) < buffer.size())
            return std::wstring(buffer.data(), static_cast<size_t>(written));
        // vswprintf tells only that the buffer was too small, not how much is needed.
        if (buffer.size() > (1u << 24))
            return {};
        buffer.resize(buffer.size() * 4);
    }
}

} // namespace zk
