/*
 * Turns the text after each statement's keyword into a setup or a reason. Both parsers get their
 * number through OnlyValueOf, so a wrong key or a surplus word reaches the number parser as empty
 * text.
 */
#include "drive_job_setups.h"

#include "emu_numbers.h"
#include "fixture_lines.h"

namespace dravik_emu {
namespace {

constexpr uint32_t kLongestIdentificationMs = 600'000;
constexpr double kLargestInverterAmps = 1e5;

// The value of the statement's one "KEY=VALUE" word; empty when the text
// holds anything else.
std::string_view OnlyValueOf(std::string_view text, std::string_view key)
{
    // The text is a local copy that NextWord shortens, so the second call sees what follows.
    // "ms=250" gives "250"; "msx=1" and "ms=1 ms=2" give nothing.
    const std::string_view word = emu_host::NextWord(text);
    if (!word.starts_with(key) || word.size() <= key.size() || word[key.size()] != '=' ||
        !emu_host::NextWord(text).empty())
        return {};
    return word.substr(key.size() + 1);
}

} // namespace

std::optional<SelfCommissioningSetup> ParseSelfCommissioningSetup(std::string_view text, std::string& reason)
{
    const std::optional<uint64_t> ms = emu_host::ParseUnsigned(OnlyValueOf(text, "ms"));
    if (!ms || *ms == 0 || *ms > kLongestIdentificationMs) {
        reason = "expected 'self-commissioning ms=MS', MS from 1 to 600000";
        return std::nullopt;
    }
    return SelfCommissioningSetup{static_cast<uint32_t>(*ms)};
}

std::optional<UtilisationSetup> ParseUtilisationSetup(std::string_view text, std::string& reason)
{
    if (emu_host::Trim(text) == "off")
        return UtilisationSetup{};
    const std::optional<double> amps = emu_host::ParseDecimal(OnlyValueOf(text, "inverter-amps"));
    // Written as a negated comparison so that a NaN is refused too.
    if (!amps || !(*amps > 0) || *amps > kLargestInverterAmps) {
        reason = "expected 'utilisation inverter-amps=A' (A above 0) or 'utilisation off'";
        return std::nullopt;
    }
    return UtilisationSetup{*amps};
}

} // namespace dravik_emu
