// The oscilloscope data set at the size users record, 393,216 samples of
// four channels on a 1,000-pixel plot: a full replot against a plain x/y
// loop over arrays, 50 new samples with 393k held against 10k held, a roll
// tick, and the text export against the same bytes made by a to_chars loop.
#include "allocation_counter.h"
#include "interleave.h"
#include "zk/text_encoding/utf16.h"
#include "zkx/scope/scope_data.h"
#include "zkx/scope/scope_data_export.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kScopeSamples = 393216;
constexpr std::uint32_t kScopeChannels = 4;
constexpr std::int32_t kPlotWidth = 1000;
constexpr std::int32_t kPlotHeight = 600;
constexpr std::int64_t kSampleTicks = 10'000;  // 1 ms
constexpr std::uint32_t kNewSamples = 50;

double SignalValue(std::uint64_t n, std::uint32_t channel)
{
    return std::sin(static_cast<double>(n) * 0.001 * (channel + 1)) * 4.0 + 0.123456789 * channel;
}

// A data set holding `held` samples, room for `extra` more, every channel
// used, at the time base that shows the whole recording.
struct Recording {
    Recording(std::uint32_t held, std::uint32_t extra)
        : raw(held + extra, kScopeChannels, true), data(raw)
    {
        data.SetInvalidID(-1);
        for (std::uint32_t c = 0; c < kScopeChannels; ++c)
            data.SetChannelID(c, static_cast<std::int32_t>(c));
        data.SetPlotSize(kPlotWidth, kPlotHeight);
        data.SetTimePerDiv(kScopeSamples * 0.001 / 10);
        Fill(held);
    }

    void Fill(std::uint32_t count)
    {
        data.ClearSamples();
        next = 0;
        Add(count);
    }

    void Add(std::uint32_t count)
    {
        // In batches: the capture ring holds as many records as the store.
        std::array<double, kScopeChannels> values{};
        for (std::uint32_t n = 0; n < count; ++n, ++next) {
            for (std::uint32_t c = 0; c < kScopeChannels; ++c)
                values[c] = SignalValue(next, c);
            raw.AddSampleAt(values, static_cast<std::int64_t>(next) * kSampleTicks);
            if ((n + 1) % 65536 == 0)
                data.UpdatePlotPoints();
        }
        data.UpdatePlotPoints();
    }

    zk::ScopeRawData raw;
    zkx::ScopeData data;
    std::uint64_t next = 0;
};

// The same samples in plain arrays, converted by the plot formulas alone.
struct PlainPlot {
    PlainPlot()
    {
        for (std::uint32_t n = 0; n < kScopeSamples; ++n) {
            times[n] = n * 0.001;
            for (std::uint32_t c = 0; c < kScopeChannels; ++c)
                values[c][n] = SignalValue(n, c);
        }
    }

    void Replot(double timePerDiv)
    {
        const double k = (kPlotWidth - 1) / (10 * timePerDiv);
        const double ky = (1.0 - kPlotHeight) / 10.0;
        const double y0 = (kPlotHeight - 1) * 0.5 + 0.5;
        for (std::uint32_t n = 0; n < kScopeSamples; ++n) {
            const auto x = static_cast<std::int32_t>(std::floor(times[n] * k + 0.5));
            for (std::uint32_t c = 0; c < kScopeChannels; ++c) {
                points[c][n].x = x;
                points[c][n].y = static_cast<std::int32_t>(std::floor(values[c][n] * ky + y0));
            }
        }
        benchmark::DoNotOptimize(points[kScopeChannels - 1][kScopeSamples - 1]);
    }

    std::vector<double> times = std::vector<double>(kScopeSamples);
    std::vector<std::vector<double>> values =
        std::vector<std::vector<double>>(kScopeChannels, std::vector<double>(kScopeSamples));
    std::vector<std::vector<zkx::PlotPoint>> points =
        std::vector<std::vector<zkx::PlotPoint>>(kScopeChannels, std::vector<zkx::PlotPoint>(kScopeSamples));
};

// A time base and height change: every x and y, and the column summaries,
// anew.
void ScopeFullReplot(benchmark::State& state)
{
    Recording recording(kScopeSamples, 0);
    PlainPlot plain;
    const double bases[2] = {kScopeSamples * 0.001 / 10, kScopeSamples * 0.001 / 20};
    int turn = 0;
    bench::Interleave(
        state,
        [&] {
            turn ^= 1;
            recording.data.SetTimePerDiv(bases[turn]);
            recording.data.SetPlotSize(kPlotWidth, kPlotHeight + turn);
            recording.data.UpdatePlotPoints();
            return recording.data.GetPlotPointCount() == kScopeSamples;
        },
        [&] {
            plain.Replot(bases[turn]);
            return true;
        });
}

// 50 new samples per update, with 393,216 held against 10,000 held: the
// cost must not grow with what is held. Both sides run in every iteration;
// refilling the stores when their room is used up is not timed.
void ScopeNewSamples(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::uint32_t kRounds = 2000;
    Recording large(kScopeSamples - kNewSamples * kRounds, kNewSamples * kRounds);
    Recording small(10'000, kNewSamples * kRounds);
    std::uint32_t round = 0;
    Clock::duration largeTime{};
    Clock::duration smallTime{};
    for (auto _ : state) {
        if (round++ == kRounds) {
            round = 1;
            large.Fill(kScopeSamples - kNewSamples * kRounds);
            small.Fill(10'000);
        }
        const auto start = Clock::now();
        large.Add(kNewSamples);
        const auto middle = Clock::now();
        small.Add(kNewSamples);
        const auto end = Clock::now();
        largeTime += middle - start;
        smallTime += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    state.counters["ratio"] = std::chrono::duration<double>(largeTime) / std::chrono::duration<double>(smallTime);
    state.counters["baseline_ms"] =
        1e3 * std::chrono::duration<double>(smallTime).count() / static_cast<double>(state.iterations());
}

// Roll mode with a full store: 50 new samples push out 50 old ones, so the
// times of all shift and every x is recomputed.
void ScopeRollTick(benchmark::State& state)
{
    zk::ScopeRawData raw(kScopeSamples, kScopeChannels, true);
    zkx::ScopeData data(raw);
    data.SetInvalidID(-1);
    for (std::uint32_t c = 0; c < kScopeChannels; ++c)
        data.SetChannelID(c, static_cast<std::int32_t>(c));
    data.SetRollMode(true);
    data.SetDuration(1e9);
    data.SetPlotSize(kPlotWidth, kPlotHeight);
    data.SetTimePerDiv(kScopeSamples * 0.001 / 10);
    std::uint64_t next = 0;
    std::array<double, kScopeChannels> values{};
    const auto add = [&](std::uint32_t count) {
        for (std::uint32_t n = 0; n < count; ++n, ++next) {
            for (std::uint32_t c = 0; c < kScopeChannels; ++c)
                values[c] = SignalValue(next, c);
            raw.AddSampleAt(values, static_cast<std::int64_t>(next) * kSampleTicks);
        }
        data.UpdatePlotPoints();
    };
    for (int batch = 0; batch < 6; ++batch)
        add(kScopeSamples / 6 + 1);
    for (auto _ : state)
        add(kNewSamples);
    state.counters["held"] = data.GetSampleCount();
}

std::filesystem::path PrivateFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "scope-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// The same bytes by a to_chars loop ("%f": fixed, six decimals): each row's
// ASCII widened straight into one UTF-16LE buffer, written with one call.
void AppendWide(std::string& bytes, const char* begin, const char* end)
{
    for (const char* c = begin; c != end; ++c) {
        bytes += *c;
        bytes += '\0';
    }
}

bool ExportByHand(const Recording& recording, const std::string& path, std::string& bytes)
{
    char digits[160];
    const zk::ScopeRawData& raw = recording.raw;
    const std::uint32_t first = raw.GetFirstSampleIndex();
    const std::int64_t firstStamp = raw.GetFirstTimeStamp();
    std::vector<std::int64_t> stamps(kScopeSamples);
    std::vector<std::vector<double>> columns(kScopeChannels, std::vector<double>(kScopeSamples));
    raw.CopyTimeStamps(first, stamps);
    for (std::uint32_t c = 0; c < kScopeChannels; ++c)
        raw.CopySamples(c, first, columns[c], 0.0);
    bytes.clear();
    bytes.reserve(std::size_t{kScopeSamples} * 200);
    bytes.assign("\xff\xfe", 2);
    const std::string heading = "start\tnote\r\nTimestamp\tc0\tc1\tc2\tc3\r\n";
    AppendWide(bytes, heading.data(), heading.data() + heading.size());
    for (std::uint32_t n = 0; n < kScopeSamples; ++n) {
        const auto ticks = static_cast<std::uint64_t>(stamps[n] - firstStamp);
        char* end = std::to_chars(digits, digits + 160, static_cast<double>(ticks) * 1e-7,
                                  std::chars_format::fixed, 6)
                        .ptr;
        for (std::uint32_t c = 0; c < kScopeChannels; ++c) {
            *end++ = '\t';
            end = std::to_chars(end, digits + 160, columns[c][n], std::chars_format::fixed, 6).ptr;
        }
        *end++ = '\n';
        AppendWide(bytes, digits, end);
    }
    // A new file each time: truncating the last one's 70 MB would make the
    // file system write it out first.
    std::remove(path.c_str());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

void ScopeExport(benchmark::State& state)
{
    Recording recording(kScopeSamples, 0);
    for (std::uint32_t c = 0; c < kScopeChannels; ++c)
        recording.data.SetChannelInfo(c, {L"c" + std::to_wstring(c), L"", 0, L"", {}, 1.0, 0.0});
    const std::filesystem::path folder = PrivateFolder();
    if (folder.empty()) {
        state.SkipWithError("no private folder");
        return;
    }
    const std::wstring ours = (folder / "ours.csv").wstring();
    const std::string baseline = (folder / "baseline.csv").string();
    std::string bytes;
    const auto exportOurs = [&] {
        return zkx::WriteScopeDataExport(ours, recording.data, L"\t", L"start", L"note", L"Timestamp").Ok();
    };
    bench::Interleave(state, exportOurs, [&] { return ExportByHand(recording, baseline, bytes); });
    std::ifstream written(folder / "ours.csv", std::ios::binary);
    const std::string oursBytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    if (oursBytes != bytes)
        state.SkipWithError("the export and the baseline differ");
    state.counters["file_mb"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["peak_mb"] = static_cast<double>(bench::PeakMemoryOf([&] { exportOurs(); })) / 1e6;
    state.counters["baseline_peak_mb"] =
        static_cast<double>(bench::PeakMemoryOf([&] { ExportByHand(recording, baseline, bytes); })) / 1e6;
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(ScopeFullReplot)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ScopeNewSamples)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ScopeRollTick)->Unit(benchmark::kMillisecond);
BENCHMARK(ScopeExport)->UseManualTime()->Unit(benchmark::kMillisecond);
