/*
 * Opens a pseudo-terminal pair and moves bytes through its master side, while another program uses
 * the far end like a serial line. Open builds the pair step by step and falls back to Close on
 * failure, so the object is either fully open or fully closed. Read and Write leave the waiting
 * and timeout to TransferOnDescriptor.
 */
#include "zk/platform/pseudo_terminal.h"

#include "zk/platform/descriptor_io_linux.h"
#include "zk/text_encoding/utf8.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <utility>

namespace zk {
namespace {

bool MakeRaw(int fd)
{
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        return false;
    platform::MakeRawSettings(settings);
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

} // namespace

// termios holds speed codes, not bits per second, so the table translates them. A rate outside it,
// such as 460800, gives none.
std::optional<std::uint32_t> PseudoTerminal::LineSpeed() const
{
    termios settings{};
    if (farEnd_ < 0 || tcgetattr(farEnd_, &settings) != 0)
        return std::nullopt;
    static constexpr std::pair<speed_t, std::uint32_t> kRates[] = {
        {B9600, 9600}, {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}, {B230400, 230400},
    };
    const speed_t speed = cfgetospeed(&settings);
    for (const auto& [code, rate] : kRates) {
        if (code == speed)
            return rate;
    }
    return std::nullopt;
}

PseudoTerminal::~PseudoTerminal()
{
    Close();
}

bool PseudoTerminal::Open()
{
    Close();
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0)
        return false;
    char name[128] = {};
    // The far end can be opened only after it is granted and unlocked, so these come before its
    // name is used.
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0) {
        Close();
        return false;
    }
    // Without O_NOCTTY the far end could become this process's controlling terminal.
    farEnd_ = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (farEnd_ < 0 || !MakeRaw(farEnd_)) {
        Close();
        return false;
    }
    // Set last, so a path is only shown once the line is raw and ready.
    farEndPath_ = Utf8ToWide(name);
    return true;
}

SerialTransfer PseudoTerminal::Read(std::span<std::byte> buffer, std::uint32_t timeoutMs)
{
    // done is the count already moved; each call goes on behind it.
    return platform::TransferOnDescriptor(master_, buffer.size(), timeoutMs, POLLIN, [&](std::size_t done) {
        return read(master_, buffer.data() + done, buffer.size() - done);
    });
}

SerialTransfer PseudoTerminal::Write(std::span<const std::byte> data, std::uint32_t timeoutMs)
{
    return platform::TransferOnDescriptor(master_, data.size(), timeoutMs, POLLOUT, [&](std::size_t done) {
        return write(master_, data.data() + done, data.size() - done);
    });
}

void PseudoTerminal::Close()
{
    if (farEnd_ >= 0)
        close(farEnd_);
    if (master_ >= 0)
        close(master_);
    // Makes a second Close, such as the destructor's, do nothing.
    farEnd_ = master_ = -1;
    farEndPath_.clear();
}

} // namespace zk
