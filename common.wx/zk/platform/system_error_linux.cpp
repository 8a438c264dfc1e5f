#include "zk/platform/system_error.h"

#include "zk/text_encoding/utf8.h"

#include <cstring>
#include <cwctype>

namespace zk {

std::wstring SystemErrorText(int code)
{
    // Unknown numbers get a made-up "Unknown error N" from strerror.
    if (strerrordesc_np(code) == nullptr)
        return {};
    char buffer[256];
    std::wstring text = Utf8ToWide(strerror_r(code, buffer, sizeof buffer));
    while (!text.empty() && std::iswspace(static_cast<wint_t>(text.back())))
        text.pop_back();
    return text;
}

} // namespace zk
