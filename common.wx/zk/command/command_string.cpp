/*
 * Parses a command text once, in the constructor, and lets the getters read the stored pieces. The
 * name is pushed to items_ before anything can return early, so items_ is never empty, which
 * GetName and GetArgumentCount rely on. Arguments follow from index 1.
 */
#include "zk/command/command_string.h"

#include "zk/value/number_scan.h"

#include <limits>

namespace zk {

std::vector<std::wstring> SplitCommandArguments(const std::wstring& text)
{
    std::vector<std::wstring> pieces;
    if (text.empty())
        return pieces;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(L',', start);
        pieces.push_back(text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
        if (comma == std::wstring::npos)
            break;
        start = comma + 1;
    }
    // Keeping one piece makes ",," yield a single empty argument instead of none.
    while (pieces.size() > 1 && pieces.back().empty())
        pieces.pop_back();
    return pieces;
}

CommandString::CommandString(std::wstring text)
    : text_(std::move(text))
{
    // The name runs to the last "(" but the arguments start after the first, so "Run(a(b),c)" has
    // the name "Run(a" and the arguments "a(b)" and "c".
    const size_t lastOpen = text_.rfind(L'(');
    items_.push_back(lastOpen == std::wstring::npos ? std::wstring() : text_.substr(0, lastOpen));

    const size_t firstOpen = text_.find(L'(');
    if (firstOpen == std::wstring::npos)
        return;
    const std::wstring rest = text_.substr(firstOpen + 1);
    // Searching only behind the first "(" ignores an earlier ")", as in "Go)(1)".
    const size_t lastClose = rest.rfind(L')');
    if (lastClose == std::wstring::npos)
        return;
    for (std::wstring& piece : SplitCommandArguments(rest.substr(0, lastClose)))
        items_.push_back(std::move(piece));
}

std::wstring CommandString::GetArgument(const std::wstring& defaultText) const
{
    return items_.size() > 1 ? items_[1] : defaultText;
}

int32_t CommandString::GetArgumentAsLong() const
{
    if (GetArgumentCount() != 1)
        return -1;
    const IntegerScan<wchar_t> scan = ScanInteger(items_[1].c_str(), SignedRules(0));
    // The range is tested in 64 bits, since narrowing first would turn -2147483649 into
    // 2147483647.
    const auto value = static_cast<int64_t>(scan.bits);
    if (scan.status != IntegerScanStatus::Ok || value < std::numeric_limits<int32_t>::min()
        || value > std::numeric_limits<int32_t>::max())
        return -1;
    return static_cast<int32_t>(value);
}

} // namespace zk
