// dravik-emu: plays Dravik drives on a pseudo-terminal, a serial line or TCP
// on the loopback, speaking the protocol of docs/drive-link.md, so that the
// program and its tests can talk to a drive without one.

#include "drive_model.h"
#include "emu_help.h"
#include "emu_host.h"
#include "emu_options.h"
#include "fixture.h"
#include "link_server.h"

#include "zk/platform/program_file.h"
#include "zk/platform/timer_slack.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace dravik_emu;

constexpr const char* kProgram = "dravik-emu";
constexpr std::uint32_t kSerialDefaultBaud = 38400;
constexpr std::uint32_t kLineBaudWithoutTiming = 38400;

int ServeTcp(const EmuOptions& options, DriveModel& model, LinkServer& server)
{
    bool first = true;
    return emu_host::ServeTcpConnections(kProgram, options.port, [&](emu_host::ByteLink& link) {
        if (server.IsLinkDown())
            return; // closed again at once
        if (!first)
            model.OnReconnect();
        first = false;
        server.Serve(link);
    });
}

int ServeLine(const EmuOptions& options, LinkServer& server)
{
    const std::uint32_t rate = options.baudRate.value_or(kSerialDefaultBaud);
    const std::unique_ptr<emu_host::ByteLink> link = emu_host::OpenLineLink(
        kProgram, options.kind == LinkKind::kPty, options.target, rate == 0 ? kLineBaudWithoutTiming : rate);
    if (!link)
        return emu_host::kExitFailure;
    return server.Serve(*link) == LinkEnd::kStopped ? 0 : emu_host::kExitFailure;
}

// The fixtures named, or the default one beside the program.
std::vector<std::string> FixtureFiles(const EmuOptions& options)
{
    std::vector<std::string> files = options.fixtures;
    if (files.empty()) {
        const auto fallback = zk::platform::ProgramFile().parent_path() / "dravik-emu-fixtures" / "default.fixture";
        std::error_code ignored;
        if (std::filesystem::exists(fallback, ignored))
            files.push_back(fallback.string());
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    EmuOptions options;
    std::string error;
    if (!ParseEmuOptions(std::vector<std::string>(argv + 1, argv + argc), options, error))
        return emu_host::UsageError(kProgram, error, kEmuUsage);
    if (options.help)
        return emu_host::PrintHelp(kEmuUsage, kEmuHelp);
    Fixture fixture;
    std::FILE* log = nullptr;
    if (const int failed =
            emu_host::PrepareToServe(kProgram, FixtureFiles(options), &LoadFixtureFile, fixture, options.logFile, log))
        return failed;
    std::vector<ScheduledFault>& faults = fixture.drives[0].faults;
    faults.insert(faults.end(), options.faults.begin(), options.faults.end());
    for (const auto& [table, wave] : options.waves)
        fixture.drives[0].waves[table] = wave;
    // The line's pace wakes for each byte; the system's default slack would
    // make every answer late by a good part of a byte at 115200 baud.
    zk::UseExactTimers();
    DriveModel model(fixture, options.answerFaults, options.loader);
    model.SetTftpRoot(options.tftpRoot);
    const std::uint32_t baud = options.kind == LinkKind::kSerial || options.kind == LinkKind::kPty
                                   ? options.baudRate.value_or(kSerialDefaultBaud)
                                   : options.baudRate.value_or(0);
    LinkServer server(model, emu_host::LinePace(baud, options.paceStyle), options.linkFaults, log);
    const int exitCode = options.kind == LinkKind::kTcp ? ServeTcp(options, model, server) : ServeLine(options, server);
    if (log)
        std::fclose(log);
    return exitCode;
}
