/*
 * Takes a text as a number only when a single run of base-10 digits covers it whole and stays
 * within limit.
 */
#include "zk/value/decimal_digits.h"

#include "zk/value/number_scan.h"

namespace zk {

std::optional<uint64_t> ParseDecimalDigits(std::wstring_view text, uint64_t limit)
{
    if (text.empty())
        return std::nullopt;
    NumberCursor<wchar_t> cursor{text.data(), text.data() + text.size()};
    const DigitRun run = ReadDigitRun(cursor, 10, limit);
    // "1x" fails here: one digit against a size of two.
    if (run.overflow || static_cast<size_t>(run.count) != text.size())
        return std::nullopt;
    return run.value;
}

} // namespace zk
