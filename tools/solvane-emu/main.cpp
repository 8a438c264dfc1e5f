// solvane-emu: plays Solvane drives, several on one line, on a
// pseudo-terminal or a serial line, speaking the protocol of
// docs/drive-support-link.md, so that the program and its tests can talk to
// drives without one.

#include "drive_model.h"
#include "emu_help.h"
#include "emu_host.h"
#include "emu_options.h"
#include "fixture.h"
#include "link_server.h"

#include "zk/platform/program_file.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace solvane_emu;

constexpr const char* kProgram = "solvane-emu";
constexpr std::uint32_t kDefaultBaud = 19200;

// The fixtures named, or the standard drive beside the program.
std::vector<std::string> FixtureFiles(const EmuOptions& options)
{
    if (!options.fixtures.empty())
        return options.fixtures;
    return {(zk::platform::ProgramFile().parent_path() / "solvane-emu-fixtures" / "standard.fixture").string()};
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
    if (!ApplyWaveOptions(options, fixture, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        if (log)
            std::fclose(log);
        return emu_host::kExitUsage;
    }
    DriveModel model(fixture, options.answerFaults);
    const std::uint32_t baud = options.baudRate.value_or(kDefaultBaud);
    LinkServer server(model, baud, options.linkFaults, log);
    const std::unique_ptr<emu_host::ByteLink> link =
        emu_host::OpenLineLink(kProgram, options.pty, options.target, baud == 0 ? kDefaultBaud : baud);
    const int exitCode = !link ? emu_host::kExitFailure
                               : (server.Serve(*link) == emu_host::LinkEnd::kStopped ? 0 : emu_host::kExitFailure);
    if (log)
        std::fclose(log);
    return exitCode;
}
