#pragma once

// What a drive answered, as its emulator's frame log shows it (the format
// of docs/drive-link.md): each read of a table with the time its request
// came, in milliseconds since the emulator started, and the answer's bytes.

#include "journeys/support/emulator_process.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zktest {

// The tables of the actual values journeys watch: the output frequency and
// the current.
inline constexpr int kFrequencyTable = 73;
inline constexpr int kCurrentTable = 75;

struct LoggedRead {
    double ms = 0;
    std::vector<uint8_t> bytes;
    // The first four bytes as the drive's single-precision value; NaN when short.
    float Value() const;
};

// The answered reads of the table (RD_TABLE) at bus address 0, in order.
std::vector<LoggedRead> LoggedReads(const std::string& log, int table);
// Those of them whose request came at or after the time.
std::vector<LoggedRead> LoggedReadsFrom(const std::string& log, int table, double fromMs);
// Those reads once the program has made count of them, waiting as long as
// a journey's step may take; fewer when it never did.
std::vector<LoggedRead> WaitForLoggedReads(const EmulatorProcess& emulator, int table, double fromMs,
                                           std::size_t count);
// Whether there are reads and every one answered the value.
bool AllRead(const std::vector<LoggedRead>& reads, float value);
// The times of the lines holding every part, in order.
std::vector<double> LoggedTimes(const std::string& log, const std::vector<std::string>& parts);

} // namespace zktest
