#pragma once

// The fixture files that give the emulated drives their data (format in
// docs/drive-link.md): tables with one entry per read, records of tables 9
// and 90, memory by selector, the login text.

#include "drive_job_setups.h"
#include "fixture_lines.h"
#include "internal_recorder.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dravik_emu {

using Bytes = std::vector<uint8_t>;
using Record = std::array<uint8_t, 60>;

// Memory of one space: the bytes ever set, by address.
using Memory = std::map<uint32_t, uint8_t>;

// Memory spaces: selectors 0 and 1 share the data memory.
enum class MemorySpace : uint8_t { kData, kScope, kFlash };
std::optional<MemorySpace> SpaceOfSelector(uint16_t selector);

// The drive enters its error state with code from atMs after the start.
struct ScheduledFault {
    uint32_t atMs = 0;
    uint32_t code = 0;
    bool operator==(const ScheduledFault&) const = default;
};

// "T:CODE"; none when malformed.
std::optional<ScheduledFault> ParseScheduledFault(std::string_view text);
// Why no drive could be in that error; empty for an error it lists, 1 to 62
// (bits 0 to 30 of its two error words).
std::string FaultCodeProblem(uint32_t code);

// "on write TABLE[=ITEMS] [after MS]: table N [#K] = ITEMS": once TABLE is
// written (with exactly ITEMS, when given), and MS later, entry K of table N
// becomes the statement's bytes and the reads of table N start again. With
// ": record 9|90 INDEX = ITEMS" that record of table N becomes the bytes.
struct WriteReaction {
    uint16_t writtenTable = 0;
    std::optional<Bytes> written;
    uint32_t afterMs = 0;
    uint16_t table = 0;
    uint32_t read = 1;
    std::optional<uint16_t> record;
    Bytes bytes;
};

// A table whose first four bytes read as a single-precision sine of the
// drive's clock (--wave).
struct TableWave {
    double amplitude = 0;
    uint32_t periodMs = 1;
};

// "motor": the drive's actual values follow its motor model. The tables a
// fixture states after that line keep the fixture's contents.
struct MotorSetup {
    std::set<uint16_t> fixtureTables;
};

struct DriveData {
    std::optional<std::string> login; // Windows-1252 bytes
    // Table number to its entries by the read they answer (1 for the first).
    std::map<uint16_t, std::map<uint32_t, Bytes>> tables;
    std::map<uint16_t, Record> records9;
    std::map<uint16_t, Record> records90;
    std::map<MemorySpace, Memory> memory;
    std::vector<ScheduledFault> faults;
    std::vector<WriteReaction> reactions;
    std::optional<InternalRecorderSetup> internalScope;
    std::optional<SelfCommissioningSetup> selfCommissioning;
    std::optional<UtilisationSetup> utilisation;
    std::map<uint16_t, TableWave> waves;
    std::optional<MotorSetup> motor;
};

struct Fixture {
    // By the bus address that the statements were prefixed with: 0 for
    // none, 2 for "@2".
    std::map<uint8_t, DriveData> drives;
};

using emu_host::FileReader;

inline constexpr std::size_t kMaxTableBytes = 255;

// Adds the statements of text (read from fileName) to fixture; later
// statements override earlier ones. On a bad line answers false and error
// holds "FILE:LINE: reason".
bool ParseFixture(std::string_view text, const std::string& fileName, const FileReader& read, Fixture& fixture,
                  std::string& error);
// The same for a file on disk, includes read from disk.
bool LoadFixtureFile(const std::string& path, Fixture& fixture, std::string& error);

} // namespace dravik_emu
