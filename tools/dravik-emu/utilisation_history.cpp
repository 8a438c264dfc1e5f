/*
 * Gathers running times in milliseconds as the drive is stepped and adds them to the stored
 * history when a table is read. Step books the time since the previous step under the signals it
 * is given. AddTo leaves the totals alone and changes the caller's bytes, so it must be given the
 * stored history each time: bytes that already hold the totals would count them twice.
 */
#include "utilisation_history.h"

#include <algorithm>
#include <optional>

namespace dravik_emu {
namespace {

constexpr std::size_t kWordBytes = 4;
// Load classes by share of the rating: below 20, 40, 60, 80, 100 and 150 %,
// then above.
constexpr std::array<double, 6> kLoadBounds{0.2, 0.4, 0.6, 0.8, 1.0, 1.5};
// Temperature classes 2 to 4 begin at these, in degrees Celsius.
constexpr std::array<double, 3> kInsideBounds{45, 60, 75};
constexpr std::array<double, 3> kHeatSinkBounds{50, 70, 90};
// Table 85: on, then turning (s). Table 204: inside classes 2-4, heat-sink
// classes 2-4, mean run time, starts, stops.
constexpr std::size_t kOnWord = 0;
constexpr std::size_t kTurningWord = 1;
constexpr std::size_t kHeatSinkWords = 3;
constexpr std::size_t kMeanRunWord = 6;
constexpr std::size_t kStartsWord = 7;
constexpr std::size_t kStopsWord = 8;

// Bytes beyond the end of a short table count as zero.
uint32_t WordOf(const Bytes& bytes, std::size_t word)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < kWordBytes && word * kWordBytes + i < bytes.size(); ++i)
        value |= uint32_t{bytes[word * kWordBytes + i]} << (8 * i);
    return value;
}

void PutWord(Bytes& bytes, std::size_t word, uint64_t value)
{
    // A counter stays at its largest value instead of wrapping round to a small one.
    const auto clamped = static_cast<uint32_t>(std::min<uint64_t>(value, UINT32_MAX));
    if (bytes.size() < (word + 1) * kWordBytes)
        bytes.resize((word + 1) * kWordBytes, 0);
    for (std::size_t i = 0; i < kWordBytes; ++i)
        bytes[word * kWordBytes + i] = static_cast<uint8_t>(clamped >> (8 * i));
}

void AddSeconds(Bytes& bytes, std::size_t word, uint64_t ms)
{
    // Whole seconds are taken from the running total, so fractions are not lost between steps:
    // 1999 ms adds 1 s now, and one more millisecond makes it 2.
    PutWord(bytes, word, WordOf(bytes, word) + ms / 1000);
}

std::size_t LoadClass(double value, double rating)
{
    // Without a rating the share is 0, which is the lowest class.
    const double share = rating > 0 ? value / rating : 0;
    // A share equal to a bound belongs to the class above it. 11.9 A of 15.2 A is 0.78 and gives
    // class 3; exactly 0.8 gives class 4.
    return static_cast<std::size_t>(std::upper_bound(kLoadBounds.begin(), kLoadBounds.end(), share) -
                                    kLoadBounds.begin());
}

// The class above the lowest that the temperature falls in, if any.
std::optional<std::size_t> TemperatureClass(double celsius, const std::array<double, 3>& bounds)
{
    // Counts the bounds reached: 62 °C inside has passed 45 and 60, so the index is 1; below 45
    // there is none.
    const auto above = std::upper_bound(bounds.begin(), bounds.end(), celsius) - bounds.begin();
    return above == 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(above - 1));
}

} // namespace

void UtilisationHistory::Step(uint64_t nowMs, const DriveSignals& now, const RatingPlate& plate)
{
    // The time since the last step counts as the drive is now.
    const uint64_t ms = nowMs > lastMs_ ? nowMs - lastMs_ : 0;
    onMs_ += ms;
    if (now.IsTurning()) {
        turningMs_ += ms;
        loads_[0][LoadClass(now.motorAmps, plate.ratedAmps)] += ms;
        loads_[1][LoadClass(now.motorAmps, setup_.inverterAmps)] += ms;
        loads_[2][LoadClass(now.shaftWatts, plate.ratedWatts)] += ms;
        loads_[3][LoadClass(now.outputHz, plate.ratedHz)] += ms;
        if (const auto inside = TemperatureClass(now.insideCelsius, kInsideBounds))
            inside_[*inside] += ms;
        if (const auto heatSink = TemperatureClass(now.heatSinkCelsius, kHeatSinkBounds))
            heatSink_[*heatSink] += ms;
    }
    // Counts changes, not steps. As wasTurning_ begins as false, a motor already turning at the
    // first step counts as a start.
    if (now.IsTurning() != wasTurning_)
        ++(now.IsTurning() ? starts_ : stops_);
    lastMs_ = nowMs;
    wasTurning_ = now.IsTurning();
}

void UtilisationHistory::AddTo(uint16_t table, Bytes& bytes) const
{
    switch (table) {
    case kOperatingDataTable:
        AddSeconds(bytes, kOnWord, onMs_);
        AddSeconds(bytes, kTurningWord, turningMs_);
        break;
    case kTemperatureTable: {
        for (std::size_t i = 0; i < kCountedTemperatureClasses; ++i) {
            AddSeconds(bytes, i, inside_[i]);
            AddSeconds(bytes, kHeatSinkWords + i, heatSink_[i]);
        }
        // The old starts and mean must be read before they are overwritten. Five starts of 100 s
        // are 500 s; one more start and 10 s of turning make 510 / 6 = 85 s.
        const uint64_t startsBefore = WordOf(bytes, kStartsWord);
        const uint64_t runBefore = WordOf(bytes, kMeanRunWord) * startsBefore;
        const uint64_t starts = startsBefore + starts_;
        // With no starts at all the stored mean stays, as there is nothing to divide by.
        if (starts > 0)
            PutWord(bytes, kMeanRunWord, (runBefore + turningMs_ / 1000) / starts);
        PutWord(bytes, kStartsWord, starts);
        PutWord(bytes, kStopsWord, WordOf(bytes, kStopsWord) + stops_);
        break;
    }
    case kCurrentLoadTable:
    case kPowerLoadTable: {
        // Each table holds two sets of seven words, the second from word 7: motor and inverter
        // current in one table, power and frequency in the other.
        const std::size_t first = table == kCurrentLoadTable ? 0 : 2;
        for (std::size_t set = 0; set < 2; ++set) {
            for (std::size_t i = 0; i < kLoadClasses; ++i)
                AddSeconds(bytes, set * kLoadClasses + i, loads_[first + set][i]);
        }
        break;
    }
    default: break;
    }
}

} // namespace dravik_emu
