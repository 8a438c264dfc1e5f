#pragma once

// The fixture files that give the emulated Solvane drives their data
// (format in docs/drive-support-link.md): drive id, serial number,
// parameters with their six value words, status, variables, information,
// the access list and waves.

#include "fixture_lines.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace solvane_emu {

// A parameter's three address numbers a, b, c.
using ParameterKey = std::array<int32_t, 3>;

struct Parameter {
    std::array<int32_t, 6> words{}; // w0 raw value, w1 upper and w2 lower limit, w3 to w5
    bool readOnly = false;
};

enum class WaveShape { kSine, kRamp, kSquare };

struct Wave {
    WaveShape shape = WaveShape::kSine;
    uint32_t periodMs = 1;
    int32_t amplitude = 0;
};

struct DriveData {
    int32_t driveId = 0;
    std::string serial; // UTF-8, at most 32 bytes
    std::map<ParameterKey, Parameter> parameters;
    std::map<ParameterKey, Wave> waves;
    std::array<int32_t, 9> status{};
    std::array<int32_t, 11> variables{};
    std::array<uint16_t, 11> info{};
    std::vector<int32_t> access;
};

struct Fixture {
    // By drive address, 1 to 63.
    std::map<uint8_t, DriveData> drives;
};

// Adds the statements of text (read from fileName) to fixture; later
// statements override earlier ones. On a bad line answers false and error
// holds "FILE:LINE: reason".
bool ParseFixture(std::string_view text, const std::string& fileName, const emu_host::FileReader& read,
                  Fixture& fixture, std::string& error);
// The same for a file on disk, includes read from disk.
bool LoadFixtureFile(const std::string& path, Fixture& fixture, std::string& error);

} // namespace solvane_emu
