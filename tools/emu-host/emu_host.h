#pragma once

// The frame of an emulator's main: the ready line a test waits for, the
// line it serves (a pseudo-terminal or a serial device) and the accept loop
// of a TCP port, all ending at a stop signal.

#include "byte_link.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace emu_host {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// "listening WHAT" on standard output, flushed.
void PrintReady(const std::string& what);

// A pseudo-terminal linked at target, or the serial device target at
// baudRate; prints the ready line, or the reason on standard error headed by
// program and answers null.
std::unique_ptr<ByteLink> OpenLineLink(const char* program, bool pty, const std::string& target,
                                       std::uint32_t baudRate);

// Listens on 127.0.0.1:port (0: a free one), prints the ready line and
// hands each accepted connection to serve, one after another, until a stop
// signal. Answers the exit code.
int ServeTcpConnections(const char* program, std::uint16_t port, const std::function<void(ByteLink&)>& serve);

} // namespace emu_host
