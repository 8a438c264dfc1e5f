/*
 * Parses one line of a frame log into a request or an answer. ReadFrameLogLine moves a single view
 * along the line, and each helper takes the next word off its front, so fields are matched in one
 * fixed order. Any word that is absent, misplaced or out of range ends the parse. The kind in the
 * result tells how far it got, and a caller must look at it before using the other fields, since a
 * malformed line can leave some of them filled.
 */
#include "frame_log_line.h"

#include "emu_numbers.h"
#include "fixture_lines.h"

#include <array>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace zkbench {
namespace {

std::optional<uint8_t> ServiceCode(std::string_view name)
{
    // Codes are tried upwards from 1 until the first unknown one, so a gap in the known codes
    // would hide every name after it.
    for (unsigned code = 1; ziv_link::IsKnownService(static_cast<uint8_t>(code)); ++code) {
        if (ziv_link::ServiceLogName(static_cast<uint8_t>(code)) == name)
            return static_cast<uint8_t>(code);
    }
    return std::nullopt;
}

// The number N of the next word "key=N", which must fit the field.
template <typename Number>
bool ReadField(std::string_view& rest, std::string_view key, Number& value)
{
    const std::string_view word = emu_host::NextWord(rest);
    // The size test comes first so that word[key.size()] stays in bounds. For key "len", the word
    // "len=60" has '=' at index 3 and its number starts at 4.
    if (word.size() <= key.size() || word.substr(0, key.size()) != key || word[key.size()] != '=')
        return false;
    const std::optional<uint64_t> number = emu_host::ParseUnsigned(word.substr(key.size() + 1));
    // Checked before the cast, which would otherwise wrap: 300 for a uint8_t would become 44.
    if (!number || *number > std::numeric_limits<Number>::max())
        return false;
    value = static_cast<Number>(*number);
    return true;
}

// The rest of the line: exactly length bytes in hexadecimal, or nothing for none.
bool ReadPayload(std::string_view rest, std::size_t length, uint8_t* payload)
{
    const std::string_view hex = emu_host::NextWord(rest);
    // Two digits a byte, so length 3 needs exactly 6 characters.
    if (!emu_host::Trim(rest).empty() || hex.size() != 2 * length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        const std::optional<uint8_t> byte = emu_host::ParseHexByte(hex.substr(2 * i, 2));
        if (!byte)
            return false;
        payload[i] = *byte;
    }
    return true;
}

// The line's head: milliseconds with a fraction, as the log writes them.
std::optional<double> Milliseconds(std::string_view word)
{
    const std::string text(word);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test because strtod then stops at the end too. The negated
    // comparison also rejects NaN.
    if (text.empty() || end != text.c_str() + text.size() || !(value >= 0))
        return std::nullopt;
    return value;
}

bool ReadRequest(std::string_view rest, ziv_link::Request& request)
{
    // The && order matters: length is read and bounded before ReadPayload writes that many bytes.
    return ReadField(rest, "seq", request.sequence) && ReadField(rest, "table", request.table) &&
           ReadField(rest, "address", request.address) && ReadField(rest, "mode", request.mode) &&
           ReadField(rest, "wanted", request.wanted) && ReadField(rest, "len", request.length) &&
           request.length <= ziv_link::kMaxPayload && ReadPayload(rest, request.length, request.payload.data());
}

bool ReadAnswer(std::string_view rest, LoggedAnswer& answer)
{
    // Decoded only to check the bytes against len, then dropped.
    std::array<uint8_t, ziv_link::kMaxFramedPayload> payload;
    return ReadField(rest, "result", answer.result) && ReadField(rest, "len", answer.length) &&
           ReadPayload(rest, answer.length, payload.data());
}

} // namespace

FrameLogLine ReadFrameLogLine(std::string_view line)
{
    FrameLogLine read;
    std::string_view rest = line;
    const std::string_view time = emu_host::NextWord(rest);
    const std::string_view direction = emu_host::NextWord(rest);
    if (direction != ">" && direction != "<")
        return read;
    // From here the line counts as a frame, so every early return reports it as malformed.
    read.kind = FrameLogLineKind::kMalformed;
    const std::optional<double> milliseconds = Milliseconds(time);
    if (!milliseconds)
        return read;
    read.milliseconds = *milliseconds;
    const std::optional<uint64_t> bus = emu_host::ParseUnsigned(emu_host::NextWord(rest));
    const std::optional<uint8_t> service = ServiceCode(emu_host::NextWord(rest));
    if (!bus || *bus > std::numeric_limits<uint8_t>::max() || !service)
        return read;
    const auto busAddress = static_cast<uint8_t>(*bus);
    if (direction == ">") {
        read.request.busAddress = busAddress;
        read.request.service = *service;
        if (ReadRequest(rest, read.request))
            read.kind = FrameLogLineKind::kRequest;
    } else {
        read.answer.busAddress = busAddress;
        read.answer.service = *service;
        if (ReadAnswer(rest, read.answer))
            read.kind = FrameLogLineKind::kAnswer;
    }
    return read;
}

} // namespace zkbench
