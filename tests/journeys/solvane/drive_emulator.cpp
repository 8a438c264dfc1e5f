/*
 * Starts the emulator through a shell script, waits for its ready line, and answers questions
 * about its traffic by reading the log file afresh each time. The constructor blocks until that
 * line appears or 60 seconds pass, so a caller checks Listening() before relying on the link.
 */
#include "journeys/solvane/drive_emulator.h"

#include "support/wait_until.h"

#include <cstdlib>
#include <fstream>

namespace zktest {

using namespace std::chrono_literals;

DriveEmulator::DriveEmulator(const std::filesystem::path& program, const std::filesystem::path& fixture,
                             const std::filesystem::path& link, const std::filesystem::path& folder,
                             const std::string& name)
    : log_(folder / (name + ".log"))
{
    // exec puts the emulator in the shell's place, so no shell is left running between it and
    // whatever started the script.
    const std::string script = "export PATH='" + program.parent_path().string() + "':$PATH\nexec " +
                               program.filename().string() + " --pty '" + link.string() + "' --fixture '" +
                               fixture.string() + "' --log '" + log_.string() + "'\n";
    run_ = std::make_unique<ProgramRun>(script, folder, name);
    listening_ = WaitUntil([&] { return Contains(run_->Output(), "listening pty "); }, 60s);
}

int DriveEmulator::CountLogLines(const std::vector<std::string>& parts) const
{
    // A log that cannot be opened counts as 0 lines, and an empty list of parts matches every
    // line.
    std::ifstream file(log_);
    int count = 0;
    for (std::string line; std::getline(file, line);) {
        bool all = true;
        for (const std::string& part : parts)
            all = all && line.find(part) != std::string::npos;
        count += all ? 1 : 0;
    }
    return count;
}

void MapCom3(const std::filesystem::path& link)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path folder = config ? config : std::filesystem::path(std::getenv("HOME")) / ".config";
    std::filesystem::create_directories(folder);
    // Append mode keeps the settings already in the file.
    std::ofstream(folder / "Inverter.conf", std::ios::app) << "[Ports]\nCOM3=" << link.string() << "\n";
}

} // namespace zktest
