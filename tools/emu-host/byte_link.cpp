/*
 * Puts a pseudo-terminal, a serial port and a TCP socket behind one ByteLink interface, so that a
 * caller reads and writes bytes the same way on each. The open functions return a link that is
 * ready for use, or null if a step fails. Each object owns what it was opened on, and the
 * pseudo-terminal also owns the symbolic link that leads to its far end.
 */
#include "byte_link.h"

#include "zk/platform/pseudo_terminal.h"
#include "zk/platform/serial_port.h"
#include "zk/platform/tcp_socket.h"
#include "zk/text_encoding/utf8.h"

#include <filesystem>
#include <system_error>

namespace emu_host {
namespace {

constexpr std::uint32_t kWriteTimeoutMs = 5000;

// Every result other than success and timeout ends the link for the caller.
LinkRead FromSerial(const zk::SerialTransfer& transfer)
{
    switch (transfer.result) {
    case zk::SerialResult::kOk: return LinkRead::kOk;
    case zk::SerialResult::kTimeout: return LinkRead::kTimeout;
    default: return LinkRead::kClosed;
    }
}

class PtyByteLink : public ByteLink {
public:
    // The path is empty until OwnLink is called, so a failed opening removes nothing. The error
    // code keeps remove from throwing out of the destructor.
    ~PtyByteLink() override
    {
        std::error_code ignored;
        if (!link_.empty())
            std::filesystem::remove(link_, ignored);
    }

    // The link is removed with this object once it is made.
    void OwnLink(std::filesystem::path link) { link_ = std::move(link); }

    zk::PseudoTerminal& Terminal() { return terminal_; }

    LinkRead Read(uint8_t* bytes, std::size_t size, std::uint32_t timeoutMs, std::size_t& count) override
    {
        const zk::SerialTransfer got = terminal_.Read({reinterpret_cast<std::byte*>(bytes), size}, timeoutMs);
        count = got.count;
        return FromSerial(got);
    }

    bool Write(const uint8_t* bytes, std::size_t size) override
    {
        return terminal_.Write({reinterpret_cast<const std::byte*>(bytes), size}, kWriteTimeoutMs).result ==
               zk::SerialResult::kOk;
    }

    bool ClosesOnDrop() const override { return false; }
    std::optional<std::uint32_t> LineSpeed() const override { return terminal_.LineSpeed(); }

private:
    zk::PseudoTerminal terminal_;
    std::filesystem::path link_;
};

class SerialByteLink : public ByteLink {
public:
    zk::SerialPort& Port() { return port_; }

    LinkRead Read(uint8_t* bytes, std::size_t size, std::uint32_t timeoutMs, std::size_t& count) override
    {
        const zk::SerialTransfer got = port_.Read({reinterpret_cast<std::byte*>(bytes), size}, timeoutMs);
        count = got.count;
        return FromSerial(got);
    }

    bool Write(const uint8_t* bytes, std::size_t size) override
    {
        return port_.Write({reinterpret_cast<const std::byte*>(bytes), size}, kWriteTimeoutMs).result ==
               zk::SerialResult::kOk;
    }

    bool ClosesOnDrop() const override { return false; }

private:
    zk::SerialPort port_;
};

class TcpByteLink : public ByteLink {
public:
    // Takes over the socket, which the destructor closes; the caller must not close it as well.
    explicit TcpByteLink(int socket) : socket_(socket) { zk::platform::DisableSendDelay(socket_); }
    ~TcpByteLink() override { zk::platform::CloseSocket(socket_); }

    LinkRead Read(uint8_t* bytes, std::size_t size, std::uint32_t timeoutMs, std::size_t& count) override
    {
        if (zk::platform::ReceiveWithin(socket_, bytes, size, timeoutMs, count) != 0)
            return LinkRead::kClosed;
        // A timeout can come with data: if 4 of 10 bytes are counted, the result is kTimeout and
        // count is 4, so the caller has to look at count too.
        return count == size ? LinkRead::kOk : LinkRead::kTimeout;
    }

    bool Write(const uint8_t* bytes, std::size_t size) override
    {
        std::size_t done = 0;
        // A send may take just part of the bytes, so the rest is offered again. After a failure
        // some of them may already have gone out.
        while (done < size) {
            std::size_t count = 0;
            if (zk::platform::SendBytes(socket_, bytes + done, size - done, count) != 0)
                return false;
            done += count;
        }
        return true;
    }

    bool ClosesOnDrop() const override { return true; }

private:
    int socket_;
};

} // namespace

std::unique_ptr<ByteLink> OpenPtyLink(const std::string& linkPath, std::string& farEnd)
{
    auto link = std::make_unique<PtyByteLink>();
    if (!link->Terminal().Open())
        return nullptr;
    // Set before the link is made, so it can hold a path even when the function returns null.
    farEnd = zk::WideToUtf8(link->Terminal().FarEndPath());
    // A link left by an emulator that was killed is replaced; any other
    // file is not ours to remove.
    std::error_code error;
    // This looks at the link itself and not at its target, so a link whose terminal is gone is
    // still recognised.
    if (std::filesystem::is_symlink(linkPath, error))
        std::filesystem::remove(linkPath, error);
    // Its outcome replaces any error from the calls above and alone decides. Another kind of file
    // at linkPath makes it fail, and that file stays.
    std::filesystem::create_symlink(farEnd, linkPath, error);
    if (error)
        return nullptr;
    // Handed over after the link exists; earlier, a failed attempt would delete somebody else's
    // file in the destructor.
    link->OwnLink(linkPath);
    return link;
}

std::unique_ptr<ByteLink> OpenSerialLink(const std::string& device, std::uint32_t baudRate)
{
    auto link = std::make_unique<SerialByteLink>();
    if (link->Port().OpenDevice(zk::Utf8ToWide(device), baudRate) != zk::SerialResult::kOk)
        return nullptr;
    return link;
}

std::unique_ptr<ByteLink> MakeTcpLink(int socket)
{
    // Ownership of the socket passes to the returned link.
    return std::make_unique<TcpByteLink>(socket);
}

} // namespace emu_host
