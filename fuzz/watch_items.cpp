// The error list over arbitrary state words and the time graph's arithmetic
// over arbitrary rates, windows and values: sizes stay bounded, every
// position drawn is finite.
#include "fuzz_fail.h"
#include "panels/model/watch_items/error_list_rows.h"
#include "panels/model/watch_items/time_graph_track.h"
#include "zk/platform/clock.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Both readings return the same counter, so time stands still until CheckTimeGraph adds to ticks.
class FuzzClock : public zk::Clock {
public:
    std::uint64_t Monotonic() const override { return ticks; }
    std::uint64_t Wall() const override { return ticks; }
    std::uint64_t ticks = 0;
};

// Reads a value from the front of the input and moves data and size past it, so the order of the
// calls decides which bytes each value gets. A short input is no error: bytes that are missing
// stay zero, so with 3 bytes left a uint32_t takes those 3, keeps one zero byte and leaves size at
// 0.
template <typename T>
T Take(const uint8_t*& data, size_t& size)
{
    T value{};
    const size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

void CheckErrorList(const uint8_t*& data, size_t& size)
{
    panels::ErrorWords words;
    words.warning1 = Take<uint32_t>(data, size);
    words.warning2 = Take<uint32_t>(data, size);
    words.error1 = Take<uint32_t>(data, size);
    words.error2 = Take<uint32_t>(data, size);
    const uint8_t flags = Take<uint8_t>(data, size);
    const panels::ErrorListRowsOptions options{(flags & 1) != 0, (flags & 2) != 0};
    const panels::ErrorList list = panels::ErrorListRows(words, options);
    // Four words of 32 bits can have at most 4 * 32 = 128 bits set.
    FuzzCheck(list.count >= 0 && list.count <= 128, "count within four words");
    FuzzCheck(list.rows.size() <= (options.sideBar ? panels::kSideBarErrorRows : 62u), "rows bounded");
    for (const panels::ErrorRow& row : list.rows)
        FuzzCheck(row.kind != panels::ErrorRowKind::kErrorNumber || (row.number >= 1 && row.number <= 62),
                  "numbers 1 to 62");
    // An empty error state must still give a row that says so. The empty() test comes first
    // because front() on an empty vector is undefined.
    if (list.count == 0)
        FuzzCheck(!list.rows.empty() && list.rows.front().kind == panels::ErrorRowKind::kNoError, "no error row");
}

void CheckTimeGraph(const uint8_t*& data, size_t& size)
{
    // The doubles are raw bit patterns, so NaN, infinities, negative and tiny values all reach the
    // functions below.
    const double rate = Take<double>(data, size);
    const double window = Take<double>(data, size);
    FuzzCheck(panels::CurvePairsFor(window, rate) <= panels::kMaxCurvePairs, "bounded buffer");
    FuzzCheck(panels::TimerIntervalMs(rate) >= 1, "a timer that runs");
    FuzzCheck(std::isfinite(panels::EffectiveTimeWindow(window)) && panels::EffectiveTimeWindow(window) > 0,
              "a usable window");
    FuzzCheck(std::isfinite(panels::EffectiveSamplingRate(rate)), "a usable rate");

    FuzzClock clock;
    panels::TimeGraphTrack track(clock);
    track.SetTimeWindow(window);
    zk::ValuePairArray curve;
    // The remainder is 0 to 63, so the curve holds 1 to 64 pairs and never none: a byte of 255
    // gives 1 + 63 = 64.
    curve.SetMaxCount(1 + Take<uint8_t>(data, size) % 64);
    const panels::PlotRect plot{5, 5, 300, 200};
    // Each round takes 2 + 8 = 10 bytes. Checking for them first means no value in the loop is
    // padded with zeros, and a shorter tail is ignored.
    while (size >= sizeof(uint16_t) + sizeof(double)) {
        // The step is 0 to 65535 milliseconds, so the clock may stand still between two samples.
        clock.ticks += Take<uint16_t>(data, size) * zk::kTicksPerMillisecond;
        const double value = Take<double>(data, size);
        const double x = track.NextSample().x;
        FuzzCheck(std::isfinite(x) && x >= 0.0, "finite time positions");
        curve.Append(x, value);
        // The pair is appended first, so the curve is never empty here and a start below its count
        // can exist.
        const uint32_t start = track.MoveMeanStart(x, curve);
        FuzzCheck(start < curve.GetCount(), "mean start inside the curve");
        // The value serves as both ends, which makes the range asked for flat.
        const panels::AxisRange y = panels::CurveYRange(value, value);
        const double mean = curve.GetMeanY(0.0, start, panels::kToNewestPair);
        const auto range = panels::TimeGraphTrack::XRangeAt(x);
        const double xMinimum = range ? range->minimum : 0.0;
        const double xMaximum = range ? range->maximum : 1.0;
        // Getting no line is accepted; only a line that is returned must stay within 16777216
        // either way.
        if (const auto line = panels::MeanLineIn(plot, mean, curve.GetMaxX(0.0), xMinimum, xMaximum, y.minimum,
                                                 y.maximum))
            FuzzCheck(std::abs(line->y) <= (1 << 24) && std::abs(line->xEnd) <= (1 << 24), "drawable line");
    }
}

} // namespace

// The error list takes the first 4 * 4 + 1 = 17 bytes and the time graph goes on from there with 8
// + 8 + 1 more, so an input needs 44 bytes before one sample is drawn.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckErrorList(data, size);
    CheckTimeGraph(data, size);
    return 0;
}
