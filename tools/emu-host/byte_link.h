#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace emu_host {

enum class LinkRead { kOk, kTimeout, kClosed };

// The emulator's side of one link: a pseudo-terminal, a serial line or an
// accepted TCP connection.
class ByteLink {
public:
    virtual ~ByteLink() = default;
    // Gathers up to size bytes, returning early once size have come.
    virtual LinkRead Read(uint8_t* bytes, std::size_t size, std::uint32_t timeoutMs, std::size_t& count) = 0;
    virtual bool Write(const uint8_t* bytes, std::size_t size) = 0;
    // TCP links close on a drop; serial lines stay and fall silent.
    virtual bool ClosesOnDrop() const = 0;
    // The rate the peer set on the line when the link can tell.
    virtual std::optional<std::uint32_t> LineSpeed() const { return std::nullopt; }
};

// A pseudo-terminal with a link to its far end; the link goes with it.
std::unique_ptr<ByteLink> OpenPtyLink(const std::string& linkPath, std::string& farEnd);
std::unique_ptr<ByteLink> OpenSerialLink(const std::string& device, std::uint32_t baudRate);
// Takes over an accepted connection.
std::unique_ptr<ByteLink> MakeTcpLink(int socket);

} // namespace emu_host
