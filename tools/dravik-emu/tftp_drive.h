#pragma once

// The drive's side of a firmware upload over TFTP: the digest the program
// hands over before each file, the status bytes it writes after, and the
// TFTP state it reads back. The files themselves arrive at a real TFTP
// server whose folder the emulator is given; a status byte makes the drive
// compare that folder's file with the digest.

#include "fixture.h"

#include <cstdint>
#include <optional>
#include <string>

namespace dravik_emu {

class TftpDrive {
public:
    static constexpr uint16_t kStatusTable = 225;
    static constexpr uint16_t kStateTable = 226;
    static constexpr uint16_t kDigestTable = 227;

    // An empty folder: the drive has no TFTP side and the tables are the fixture's.
    explicit TftpDrive(std::string root = {}) : root_(std::move(root)) {}
    bool IsEnabled() const { return !root_.empty(); }
    bool Handles(uint16_t table) const;

    // A write to one of the tables; restart is set for the status that
    // restarts the drive.
    uint8_t Write(uint16_t table, const uint8_t* bytes, std::size_t length, bool& restart);
    // The TFTP state table's one byte.
    Bytes ReadState() const { return {state_}; }

private:
    // The state after comparing the folder's file with the digest.
    uint8_t Compare(const char* name, uint8_t good, uint8_t bad) const;

    std::string root_;
    std::optional<Bytes> digest_;
    uint8_t state_ = 0;
};

} // namespace dravik_emu
