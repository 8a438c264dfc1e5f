/*
 * Parses a wave option such as "3=sine:50:2000" and computes the signal it describes.
 * ParseWaveOption refuses a period below 1, which SineAt relies on because it divides by the
 * period unchecked.
 */
#include "wave_option.h"

#include "emu_numbers.h"

#include <cmath>
#include <numbers>

namespace emu_host {

std::optional<WaveOption> ParseWaveOption(std::string_view text)
{
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return std::nullopt;
    std::string_view rest = text.substr(equals + 1);
    constexpr std::string_view kSine = "sine:";
    if (!rest.starts_with(kSine))
        return std::nullopt;
    rest.remove_prefix(kSine.size());
    // Splits at the first colon; a further one lands in the period text, which ParseSigned then
    // refuses.
    const auto colon = rest.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::optional<double> amplitude = ParseDecimal(rest.substr(0, colon));
    const std::optional<int64_t> period = ParseSigned(rest.substr(colon + 1), 1, kMaxWavePeriodMs);
    if (!amplitude || !std::isfinite(*amplitude) || std::fabs(*amplitude) > kMaxWaveAmplitude || !period)
        return std::nullopt;
    return WaveOption{std::string(text.substr(0, equals)), *amplitude, static_cast<std::uint32_t>(*period)};
}

double SineAt(double amplitude, std::uint32_t periodMs, std::uint64_t ms)
{
    // Reducing ms as an integer first keeps the phase exact however long the run. With amplitude
    // 10 and period 1000, ms 1250 gives phase 0.25 and the peak, 10.
    const double phase = static_cast<double>(ms % periodMs) / periodMs;
    return amplitude * std::sin(2 * std::numbers::pi * phase);
}

} // namespace emu_host
