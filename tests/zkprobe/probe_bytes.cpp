/*
 * Turns argument text into bytes or a bounded number, and answers an empty optional for malformed
 * text so that the caller words the complaint.
 */
#include "probe_bytes.h"

#include "zk/value/number_parse.h"

namespace zkprobe {

std::optional<std::vector<uint8_t>> HexBytes(const std::wstring& text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const zk::UInt64ParseResult r = zk::ParseUInt64Text(text.substr(i, 2), 16, 0);
        // Both characters must be digits: "0A1f" gives 0x0A and 0x1F. Empty text gives an empty
        // vector, not a refusal.
        if (r.error || !r.complete || r.used != 2)
            return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(r.value));
    }
    return bytes;
}

std::optional<uint64_t> Number(const std::wstring& text, uint64_t limit)
{
    const zk::UInt64ParseResult r = zk::ParseUInt64Text(text, 0, 0);
    if (text.empty() || text[0] == L'-' || r.error || !r.complete || r.value > limit)
        return std::nullopt;
    return r.value;
}

} // namespace zkprobe
