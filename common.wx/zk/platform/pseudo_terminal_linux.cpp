#include "zk/platform/pseudo_terminal.h"

#include "zk/platform/descriptor_io_linux.h"
#include "zk/text_encoding/utf8.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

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
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0) {
        Close();
        return false;
    }
    farEnd_ = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (farEnd_ < 0 || !MakeRaw(farEnd_)) {
        Close();
        return false;
    }
    farEndPath_ = Utf8ToWide(name);
    return true;
}

SerialTransfer PseudoTerminal::Read(std::span<std::byte> buffer, std::uint32_t timeoutMs)
{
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
    farEnd_ = master_ = -1;
    farEndPath_.clear();
}

} // namespace zk
