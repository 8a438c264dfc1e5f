#pragma once

#include "drive_model.h"
#include "link_server.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dravik_emu {

enum class LinkKind { kPty, kSerial, kTcp };

struct EmuOptions {
    // Asked for the help, which makes every other option moot.
    bool help = false;
    LinkKind kind = LinkKind::kTcp;
    std::string target; // the pty's link, the serial device or the TCP port
    std::uint16_t port = 0; // the TCP port, read from target
    std::vector<std::string> fixtures;
    std::optional<std::uint32_t> baudRate;
    emu_host::PaceStyle paceStyle = emu_host::PaceStyle::kBursts;
    std::string logFile;
    LinkFaults linkFaults;
    AnswerFaults answerFaults;
    // Error states of the drive at bus address 0.
    std::vector<ScheduledFault> faults;
    LoaderOptions loader;
    // Where a TFTP server writes the firmware uploaded to the drive.
    std::string tftpRoot;
    // Tables of the drive at bus address 0 that read as known signals.
    std::map<uint16_t, TableWave> waves;
};

// Where the default drive finds the firmware uploaded over TFTP: the folder
// the system's TFTP server serves.
inline constexpr const char* kDefaultTftpRoot = "/srv/tftp";

// Reads the command line (without the program name); false with a reason
// on a bad one.
bool ParseEmuOptions(const std::vector<std::string>& args, EmuOptions& options, std::string& error);

inline constexpr const char* kEmuUsage =
    "usage: dravik-emu --pty LINK | --serial DEVICE | --tcp PORT [--fixture F...] [--baud N [--byte-pace]]\n"
    "                  [--log F]"
    "                  [--wave TABLE=sine:AMPL:PERIOD_MS]\n"
    "                  [--drop-after N[:MS]] [--flood-after N[:MS]] [--stall-after N] [--bad-crc-at N]\n"
    "                  [--bad-crc-record INDEX]\n"
    "                  [--login-required once|always] [--slow MS[:ANSWERS]] [--new-identity-after-reconnect]\n"
    "                  [--short TABLE[:BYTES]] [--answer TABLE=CODE] [--fault-at-ms T:CODE] [--fail-page S:B]\n"
    "                  [--slow-pages MS] [--refuse-write INDEX:N]\n"
    "                  [--loader [--restart-ms MS] [--erase-ms MS] [--flash-range A:B] [--flash-dump F]\n"
    "                   [--fail-write-at ADDR]] [--tftp-root DIR [--restart-ms MS]]\n"
    "       dravik-emu --help\n";

} // namespace dravik_emu
