#pragma once

// The fixture statements that give a drive its own jobs beside answering:
// "self-commissioning ms=MS" (its motor identification and how long it
// takes) and "utilisation inverter-amps=A" (its utilisation statistics
// grow, referred to the inverter's rated current; "utilisation off" keeps
// them as the tables hold them).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dravik_emu {

struct SelfCommissioningSetup {
    uint32_t ms = 6000;
    bool operator==(const SelfCommissioningSetup&) const = default;
};

// Off: inverterAmps 0.
struct UtilisationSetup {
    double inverterAmps = 0;
    bool operator==(const UtilisationSetup&) const = default;
};

// The setup the statement's text after its keyword gives; none with the
// reason when malformed.
std::optional<SelfCommissioningSetup> ParseSelfCommissioningSetup(std::string_view text, std::string& reason);
std::optional<UtilisationSetup> ParseUtilisationSetup(std::string_view text, std::string& reason);

} // namespace dravik_emu
