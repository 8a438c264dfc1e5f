// Building the client's packets and splitting a received option list.

#include "tftp/tftp.h"

#include <cstring>

namespace {

// Packets are grown field by field in a byte vector: 16-bit words go in high byte first on any
// host, and strings end in a zero byte. Only BuildRequest depends on the client's settings; the
// other functions work from their arguments alone. ParseOptions reads back the name and value
// layout that AppendOption writes.
void AppendWord(TFTP::Bytes& bytes, std::uint16_t word)
{
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
}

void AppendString(TFTP::Bytes& bytes, std::string_view text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

// The value travels as decimal text: blksize 1428 takes 7 + 1 + 4 + 1 = 13 bytes.
void AppendOption(TFTP::Bytes& bytes, std::string_view name, std::int64_t value)
{
    AppendString(bytes, name);
    AppendString(bytes, std::to_string(value));
}

} // namespace

TFTP::Bytes TFTP::BuildRequest(Opcode opcode, std::string_view fileName) const
{
    Bytes request;
    AppendWord(request, static_cast<std::uint16_t>(opcode));
    AppendString(request, fileName);
    AppendString(request, mode_ == TFTP_NETASCII ? "netascii" : "octet");
    if (blockSize_ != kDefaultBlockSize)
        AppendOption(request, "blksize", blockSize_);
    if (timeout_ != kDefaultTimeout)
        AppendOption(request, "timeout", timeout_);
    // Zero is a real size and is sent; only a negative value omits the option.
    if (transferSize_ >= 0)
        AppendOption(request, "tsize", transferSize_);
    return request;
}

bool TFTP::ParseOptions(const std::uint8_t* data, std::size_t size, Options& options)
{
    options.clear();
    std::size_t at = 0;
    while (at < size) {
        std::string strings[2];
        for (std::string& text : strings) {
            // A name ending exactly at size leaves nothing to search, so "blksize" and its zero
            // byte alone fail here for want of a value.
            const void* end = at < size ? std::memchr(data + at, 0, size - at) : nullptr;
            // Pairs split before the failure stay in options.
            if (end == nullptr)
                return false;
            const std::size_t length = static_cast<const std::uint8_t*>(end) - (data + at);
            text.assign(reinterpret_cast<const char*>(data + at), length);
            at += length + 1;
        }
        options.push_back({std::move(strings[0]), std::move(strings[1])});
    }
    return true;
}

TFTP::Bytes TFTP::BuildData(std::uint16_t block, const void* data, std::size_t size)
{
    Bytes packet;
    packet.reserve(4 + size);
    AppendWord(packet, static_cast<std::uint16_t>(Opcode::kData));
    AppendWord(packet, block);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // With size 0 the packet is just the four header bytes, the empty block that can end a file.
    packet.insert(packet.end(), bytes, bytes + size);
    return packet;
}

TFTP::Bytes TFTP::BuildError(std::uint16_t code, std::string_view message)
{
    Bytes packet;
    AppendWord(packet, static_cast<std::uint16_t>(Opcode::kError));
    AppendWord(packet, code);
    AppendString(packet, message);
    return packet;
}
