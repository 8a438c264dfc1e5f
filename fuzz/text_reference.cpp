// Layout files name texts by reference, and a message's placeholders take
// arguments from files and drives: both see outside text.
#include "zk/restext/res_text_registry.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring input = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));

    const std::wstring resolved = zkx::ResolveTextReference(input);
    const bool isReference = input.starts_with(L"resource:") && input.size() > 9;
    if (!isReference && resolved != input)
        std::abort();

    // The text, then up to four arguments, separated by U+001F.
    std::vector<std::wstring_view> parts;
    std::wstring_view rest = input;
    for (size_t cut; parts.size() < 4 && (cut = rest.find(L'\x1f')) != std::wstring_view::npos;) {
        parts.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    parts.push_back(rest);
    const std::wstring_view text = parts.front();
    const std::span<const std::wstring_view> args(parts.begin() + 1, parts.end());

    size_t longest = 0;
    for (const auto arg : args)
        longest = std::max(longest, arg.size());
    const size_t placeholders = static_cast<size_t>(std::count(text.begin(), text.end(), L'$'));
    const std::wstring filled = zkx::FillPlaceholders(text, args);
    if (filled.size() > text.size() + placeholders * longest)
        std::abort();
    if (placeholders == 0 && filled != text)
        std::abort();
    return 0;
}
