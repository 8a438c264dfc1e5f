// dravik-emu: plays Dravik drives on a pseudo-terminal, a serial line or TCP
// on the loopback, speaking the protocol of docs/drive-link.md, so that the
// program and its tests can talk to a drive without one.

#include "byte_link.h"
#include "drive_model.h"
#include "emu_options.h"
#include "fixture.h"
#include "link_server.h"

#include "zk/platform/program_file.h"
#include "zk/platform/stop_signal.h"
#include "zk/platform/tcp_socket.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace dravik_emu;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr std::uint32_t kSerialDefaultBaud = 38400;
constexpr std::uint32_t kLineBaudWithoutTiming = 38400;
constexpr std::uint32_t kAcceptPollMs = 50;
constexpr std::uint32_t kLoopbackAddress = 0x7F000001;

void Ready(const std::string& line)
{
    std::printf("listening %s\n", line.c_str());
    std::fflush(stdout);
}

int ServeTcp(const EmuOptions& options, DriveModel& model, LinkServer& server)
{
    namespace platform = zk::platform;
    int listener = platform::kInvalidSocket;
    const std::uint16_t port = options.port;
    if (platform::CreateTcpSocket(listener) != 0 || platform::BindAndListen(listener, {kLoopbackAddress, port}) != 0) {
        std::fprintf(stderr, "dravik-emu: cannot listen on 127.0.0.1:%u\n", port);
        platform::CloseSocket(listener);
        return kExitFailure;
    }
    platform::Ipv4Endpoint local;
    platform::LocalEndpoint(listener, local);
    Ready("tcp 127.0.0.1:" + std::to_string(local.port));
    bool first = true;
    while (!platform::StopRequested()) {
        int accepted = platform::kInvalidSocket;
        platform::Ipv4Endpoint peer;
        if (platform::AcceptWithin(listener, kAcceptPollMs, accepted, peer) != 0)
            continue;
        const std::unique_ptr<ByteLink> link = MakeTcpLink(accepted);
        if (server.IsLinkDown())
            continue; // closed again at once
        if (!first)
            model.OnReconnect();
        first = false;
        server.Serve(*link);
    }
    platform::CloseSocket(listener);
    return 0;
}

int ServeLine(const EmuOptions& options, LinkServer& server)
{
    std::unique_ptr<ByteLink> link;
    if (options.kind == LinkKind::kPty) {
        std::string farEnd;
        link = OpenPtyLink(options.target, farEnd);
        if (!link) {
            std::fprintf(stderr, "dravik-emu: cannot make a pseudo-terminal linked at %s\n", options.target.c_str());
            return kExitFailure;
        }
        Ready("pty " + farEnd + " " + options.target);
    } else {
        const std::uint32_t rate = options.baudRate.value_or(kSerialDefaultBaud);
        link = OpenSerialLink(options.target, rate == 0 ? kLineBaudWithoutTiming : rate);
        if (!link) {
            std::fprintf(stderr, "dravik-emu: cannot open %s\n", options.target.c_str());
            return kExitFailure;
        }
        Ready("serial " + options.target);
    }
    return server.Serve(*link) == LinkEnd::kStopped ? 0 : kExitFailure;
}

// The fixtures named, or the default one beside the program.
bool LoadFixtures(const EmuOptions& options, Fixture& fixture)
{
    std::vector<std::string> files = options.fixtures;
    if (files.empty()) {
        const auto fallback = zk::platform::ProgramFile().parent_path() / "dravik-emu-fixtures" / "default.fixture";
        std::error_code ignored;
        if (std::filesystem::exists(fallback, ignored))
            files.push_back(fallback.string());
    }
    for (const std::string& file : files) {
        std::string error;
        if (!LoadFixtureFile(file, fixture, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    EmuOptions options;
    std::string error;
    if (!ParseEmuOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "dravik-emu: %s\n%s", error.c_str(), kEmuUsage);
        return kExitUsage;
    }
    Fixture fixture;
    if (!LoadFixtures(options, fixture))
        return kExitUsage;

    std::FILE* log = nullptr;
    if (!options.logFile.empty() && !(log = std::fopen(options.logFile.c_str(), "w"))) {
        std::fprintf(stderr, "dravik-emu: cannot write %s\n", options.logFile.c_str());
        return kExitFailure;
    }
    zk::platform::CatchStopSignals();
    DriveModel model(fixture, options.answerFaults);
    const std::uint32_t baud = options.kind == LinkKind::kSerial || options.kind == LinkKind::kPty
                                   ? options.baudRate.value_or(kSerialDefaultBaud)
                                   : options.baudRate.value_or(0);
    LinkServer server(model, baud, options.linkFaults, log);
    const int exitCode = options.kind == LinkKind::kTcp ? ServeTcp(options, model, server) : ServeLine(options, server);
    if (log)
        std::fclose(log);
    return exitCode;
}
