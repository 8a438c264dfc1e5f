#pragma once

// solvane-emu with the two-drive fixture on a socat pair mapped as COM3,
// logging its frames, for the Solvane connection's tests over the library.

#include "drives/solvane/link/solvane_connection.h"

#include "support/emulator_frame_log.h"
#include "support/emulator_on_com3.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zktest {

class TwoSolvaneDrivesOnCom3 {
public:
    explicit TwoSolvaneDrivesOnCom3(const std::vector<std::string>& faults = {})
        : emulator_(folder_.Path(), SOLVANE_EMU, std::string(FIXTURES) + "/two-drives.fixture", Options(faults))
    {
    }

    std::filesystem::path Log() const { return folder_.Path() / "frames.log"; }
    // The line the program opens as COM3.
    std::filesystem::path Line() const { return folder_.Path() / "ttya"; }
    int Lines(const std::string& frame, const std::string& detail = {}) const
    {
        return CountFrameLogLines(Log(), frame, detail);
    }

private:
    std::vector<std::string> Options(const std::vector<std::string>& faults) const
    {
        std::vector<std::string> options{"--baud", "0", "--log", Log().string()};
        options.insert(options.end(), faults.begin(), faults.end());
        return options;
    }

    TempFolder folder_{"solvane-connection-link"};
    EmulatorOnCom3 emulator_;
};

} // namespace zktest
