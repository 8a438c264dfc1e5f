#pragma once

// Reading and writing a terminal descriptor against a deadline, and raw 8N1
// settings: shared by the serial line and the pseudo-terminal sources of
// this folder.

#include "zk/platform/clock.h"
#include "zk/platform/serial_port.h"

#include <errno.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace zk::platform {

// Moves size bytes with step (read or write from the offset done) until all
// have gone or the time is up, waiting in poll for the line to be ready.
template <typename Step>
SerialTransfer TransferOnDescriptor(int fd, std::size_t size, std::uint32_t timeoutMs, short readyEvent, Step step)
{
    if (fd < 0)
        return {SerialResult::kNotOpen, 0};
    const std::uint64_t deadline = MonotonicTicks() + std::uint64_t{timeoutMs} * kTicksPerMillisecond;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t moved = step(done);
        if (moved > 0) {
            done += static_cast<std::size_t>(moved);
            continue;
        }
        if (moved < 0 && errno != EAGAIN && errno != EINTR)
            return {SerialResult::kIoError, done};
        const std::uint64_t now = MonotonicTicks();
        if (now >= deadline)
            return {SerialResult::kTimeout, done};
        // Rounded up, so a wait never ends a little before the deadline.
        const auto waitMs = static_cast<int>((deadline - now + kTicksPerMillisecond - 1) / kTicksPerMillisecond);
        pollfd ready{fd, readyEvent, 0};
        if (poll(&ready, 1, waitMs) < 0 && errno != EINTR)
            return {SerialResult::kIoError, done};
        // A line whose other end has gone reports a hang-up and nothing to read.
        if ((ready.revents & (POLLERR | POLLNVAL)) != 0 || (ready.revents & (POLLHUP | readyEvent)) == POLLHUP)
            return {SerialResult::kIoError, done};
    }
    return {SerialResult::kOk, done};
}

// Raw bytes, 8 data bits, no parity, one stop bit, no flow control.
inline void MakeRawSettings(termios& settings)
{
    cfmakeraw(&settings);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CRTSCTS);
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
}

} // namespace zk::platform
