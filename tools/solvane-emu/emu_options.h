#pragma once

#include "drive_model.h"
#include "link_server.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace solvane_emu {

struct EmuOptions {
    // Asked for the help, which makes every other option moot.
    bool help = false;
    bool pty = true; // else a serial device
    std::string target;
    std::vector<std::string> fixtures;
    std::optional<std::uint32_t> baudRate;
    std::string logFile;
    LinkFaults linkFaults;
    AnswerFaults answerFaults;
    // Parameters whose w0 is a known sine, in the order given.
    std::vector<std::pair<ParameterKey, Wave>> waves;
};

// Reads the command line (without the program name); false with a reason
// on a bad one.
bool ParseEmuOptions(const std::vector<std::string>& args, EmuOptions& options, std::string& error);

// Gives the options' waves to every drive of the fixture that has the
// parameter, in place of the fixture's own; false with a reason for a
// parameter no drive has.
bool ApplyWaveOptions(const EmuOptions& options, Fixture& fixture, std::string& error);

inline constexpr const char* kEmuUsage =
    "usage: solvane-emu --pty LINK | --serial DEVICE [--fixture F...] [--baud N] [--log F]\n"
    "                   [--silent-after N[:MS]] [--silent-address A[:MS]] [--bad-crc-at N] [--slow MS[:N]]\n"
    "                   [--refuse A:B] [--trip A:FAULT] [--answer SVC=CODE] [--new-serial-after-reopen]\n"
    "                   [--wave A.B.C=sine:AMPL:PERIOD_MS]\n"
    "       solvane-emu --help\n";

} // namespace solvane_emu
