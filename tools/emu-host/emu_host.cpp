/*
 * Gives an emulator's main its start-up and serving steps. PrepareToServe fills the fixtures,
 * opens the log and catches the stop signals that ServeTcpConnections later polls for, so it has
 * to run first. Serving then goes either through the single link OpenLineLink returns or through
 * one link per accepted TCP connection. Failures are reported on standard error and handed back as
 * an exit code or a null link.
 */
#include "emu_host.h"

#include "zk/platform/stop_signal.h"
#include "zk/platform/tcp_socket.h"

#include <cstdio>

namespace emu_host {
namespace {

// Bounds one wait for a connection, so a stop signal is noticed within about 50 ms even when
// nobody connects.
constexpr std::uint32_t kAcceptPollMs = 50;
constexpr std::uint32_t kLoopbackAddress = 0x7F000001;

} // namespace

void PrintReady(const std::string& what)
{
    std::printf("listening %s\n", what.c_str());
    // Standard output to a pipe is buffered in full; without the flush a waiting test would not
    // see the line.
    std::fflush(stdout);
}

std::unique_ptr<ByteLink> OpenLineLink(const char* program, bool pty, const std::string& target,
                                       std::uint32_t baudRate)
{
    if (pty) {
        std::string farEnd;
        std::unique_ptr<ByteLink> link = OpenPtyLink(target, farEnd);
        if (!link)
            std::fprintf(stderr, "%s: cannot make a pseudo-terminal linked at %s\n", program, target.c_str());
        else
            PrintReady("pty " + farEnd + " " + target);
        return link;
    }
    std::unique_ptr<ByteLink> link = OpenSerialLink(target, baudRate);
    if (!link)
        std::fprintf(stderr, "%s: cannot open %s\n", program, target.c_str());
    else
        PrintReady("serial " + target);
    return link;
}

int ServeTcpConnections(const char* program, std::uint16_t port, const std::function<void(ByteLink&)>& serve)
{
    namespace platform = zk::platform;
    int listener = platform::kInvalidSocket;
    if (platform::CreateTcpSocket(listener) != 0 || platform::BindAndListen(listener, {kLoopbackAddress, port}) != 0) {
        std::fprintf(stderr, "%s: cannot listen on 127.0.0.1:%u\n", program, port);
        platform::CloseSocket(listener);
        return kExitFailure;
    }
    platform::Ipv4Endpoint local;
    // With port 0 the system picks the port, so the ready line has to take it from the bound
    // socket, not from the argument.
    platform::LocalEndpoint(listener, local);
    PrintReady("tcp 127.0.0.1:" + std::to_string(local.port));
    while (!platform::StopRequested()) {
        int accepted = platform::kInvalidSocket;
        platform::Ipv4Endpoint peer;
        // A timeout and a failed accept both go back to the stop check.
        if (platform::AcceptWithin(listener, kAcceptPollMs, accepted, peer) != 0)
            continue;
        // The link lives for one pass of the loop, so serve must not keep the reference after it
        // returns.
        const std::unique_ptr<ByteLink> link = MakeTcpLink(accepted);
        serve(*link);
    }
    platform::CloseSocket(listener);
    return 0;
}

int UsageError(const char* program, const std::string& error, const char* usage)
{
    std::fprintf(stderr, "%s: %s\n%s", program, error.c_str(), usage);
    return kExitUsage;
}

int PrintHelp(const char* usage, const char* help)
{
    std::printf("%s\n%s", usage, help);
    std::fflush(stdout);
    return 0;
}

int PrepareToServe(const char* program, const std::vector<std::string>& fixtures, const FixtureLoader& load,
                   const std::string& logPath, std::FILE*& log)
{
    for (const std::string& file : fixtures) {
        std::string error;
        if (!load(file, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kExitUsage;
        }
    }
    log = nullptr;
    // Mode "w" empties an existing log. The fixtures load first, so a bad one leaves the old log
    // as it was.
    if (!logPath.empty() && !(log = std::fopen(logPath.c_str(), "w"))) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, logPath.c_str());
        return kExitFailure;
    }
    zk::platform::CatchStopSignals();
    return 0;
}

} // namespace emu_host
