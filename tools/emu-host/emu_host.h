#pragma once

// The frame of an emulator's main: the ready line a test waits for, the
// line it serves (a pseudo-terminal or a serial device) and the accept loop
// of a TCP port, all ending at a stop signal.

#include "byte_link.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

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

// Says what is wrong with the command line and how it goes; answers the
// exit code for it.
int UsageError(const char* program, const std::string& error, const char* usage);

// The usage and the help of every option on standard output; answers the
// exit code of a run that did what was asked.
int PrintHelp(const char* usage, const char* help);

// Loads one fixture file into the emulator's data; false with the reason.
using FixtureLoader = std::function<bool(const std::string& path, std::string& error)>;

// What every emulator does before it serves: loads its fixture files in
// order, opens the frame log (an empty path: none, log stays null) and
// catches the stop signals. Answers 0, or the exit code to end with after
// saying why on standard error.
int PrepareToServe(const char* program, const std::vector<std::string>& fixtures, const FixtureLoader& load,
                   const std::string& logPath, std::FILE*& log);

template <class Fixture>
int PrepareToServe(const char* program, const std::vector<std::string>& fixtures,
                   bool (*load)(const std::string& path, Fixture& fixture, std::string& error), Fixture& fixture,
                   const std::string& logPath, std::FILE*& log)
{
    const FixtureLoader loadInto = [load, &fixture](const std::string& path, std::string& error) {
        return load(path, fixture, error);
    };
    return PrepareToServe(program, fixtures, loadInto, logPath, log);
}

} // namespace emu_host
