/*
 * Turns the text of a frame log into reads and times, line by line. LoggedReads pairs a request
 * with the answer after it, LoggedReadsFrom drops the early ones, and WaitForLoggedReads goes
 * through the whole log anew at each look until there are enough.
 */
#include "journeys/support/logged_reads.h"

#include "journeys/support/drive_session.h"
#include "support/wait_until.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace zktest {
namespace {

bool HoldsAll(const std::string& line, const std::vector<std::string>& parts)
{
    for (const std::string& part : parts)
        if (line.find(part) == std::string::npos)
            return false;
    return true;
}

// The time has to open the line: strtod stops at the first character that is no part of a number
// and gives 0 without one.
double TimeOf(const std::string& line)
{
    return std::strtod(line.c_str(), nullptr);
}

// The payload in hex after "len=N ".
std::vector<uint8_t> PayloadOf(const std::string& line)
{
    std::vector<uint8_t> bytes;
    const auto length = line.find(" len=");
    // The search starts past the space before "len=", so it finds the one after the number.
    const auto hex = length == std::string::npos ? std::string::npos : line.find(' ', length + 1);
    if (hex == std::string::npos)
        return bytes;
    // Two digits make a byte; an odd digit at the end is left out.
    for (std::size_t i = hex + 1; i + 1 < line.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::strtoul(line.substr(i, 2).c_str(), nullptr, 16)));
    return bytes;
}

} // namespace

float LoggedRead::Value() const
{
    // NaN equals nothing, so a short answer makes AllRead false.
    if (bytes.size() < 4)
        return NAN;
    // The lowest byte comes first: 00 00 48 42 becomes 0x42480000, which is 50.0. The last byte is
    // widened to unsigned before its shift, which could reach an int's sign bit.
    const uint32_t word = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return std::bit_cast<float>(word);
}

std::vector<LoggedRead> LoggedReads(const std::string& log, int table)
{
    // The closing space keeps table 7 from matching table=73.
    const std::string request = " table=" + std::to_string(table) + " ";
    std::vector<LoggedRead> reads;
    std::optional<double> asked;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (HoldsAll(line, {" > 0 RD_TABLE ", request})) {
            asked = TimeOf(line);
        } else if (line.find(" > ") != std::string::npos) {
            // Another request came in between, so the next answer is not for the read remembered.
            asked.reset();
        } else if (asked && HoldsAll(line, {" < 0 RD_TABLE ", " result=0 "})) {
            reads.push_back({*asked, PayloadOf(line)});
            asked.reset();
        }
    }
    return reads;
}

std::vector<LoggedRead> LoggedReadsFrom(const std::string& log, int table, double fromMs)
{
    std::vector<LoggedRead> reads = LoggedReads(log, table);
    std::erase_if(reads, [fromMs](const LoggedRead& read) { return read.ms < fromMs; });
    return reads;
}

std::vector<LoggedRead> WaitForLoggedReads(const EmulatorProcess& emulator, int table, double fromMs,
                                           std::size_t count)
{
    std::vector<LoggedRead> reads;
    WaitUntil(
        [&] {
            reads = LoggedReadsFrom(emulator.Log(), table, fromMs);
            return reads.size() >= count;
        },
        kStepLimit);
    return reads;
}

bool AllRead(const std::vector<LoggedRead>& reads, float value)
{
    // No reads at all is false, since all_of alone would accept an empty list.
    return !reads.empty() &&
           std::all_of(reads.begin(), reads.end(), [value](const LoggedRead& read) { return read.Value() == value; });
}

std::vector<double> LoggedTimes(const std::string& log, const std::vector<std::string>& parts)
{
    std::vector<double> times;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (HoldsAll(line, parts))
            times.push_back(TimeOf(line));
    return times;
}

} // namespace zktest
