// Oscilloscope recordings from the command line: make a deterministic one,
// export it as text, and show its plot points and column summary at a
// geometry, so that outside tools can check the arithmetic.
#include "probe.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "support/silent_document_shell.h"
#include "zk/restext/library_texts.h"
#include "zk/value/number_scan.h"
#include "zkx/container/encoded_file_header.h"
#include "zkx/scope/scope_data.h"
#include "zkx/scope/scope_data_export.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

int RunScopeMake(const zkprobe::Command& command, const zkprobe::Args& args);
int RunScopeExport(const zkprobe::Command& command, const zkprobe::Args& args);
int RunScopePlot(const zkprobe::Command& command, const zkprobe::Args& args);

const zkprobe::Registration scopeMakeRegistration(zkprobe::MakeCommand(
    "scope-make", "OUT --samples N --channels C --used K [--period-ms P] [--seed S] [--internal]", RunScopeMake));
const zkprobe::Registration scopeExportRegistration(
    zkprobe::MakeCommand("scope-export", "IN OUT.csv [--tab] [--internal] [--comment TEXT]", RunScopeExport));
const zkprobe::Registration scopePlotRegistration(zkprobe::MakeCommand(
    "scope-plot", "IN WIDTH HEIGHT [--time-per-div S] [--offset D] [--roll] [--columns]", RunScopePlot));

// Fixed, so that two runs give the same file: 2022-01-01 00:00 UTC.
constexpr std::int64_t kMadeStart = 132'854'688'000'000'000;

// The whole text must be used up: 12x, an empty text and a number beyond 64 bits give no value.
std::optional<std::int64_t> IntegerArgument(const std::wstring& text)
{
    const zk::IntegerScan<wchar_t> scan = zk::ScanInteger(text.c_str(), zk::SignedRules(10));
    if (text.empty() || *scan.end != 0 || scan.status == zk::IntegerScanStatus::OutOfRange)
        return std::nullopt;
    return static_cast<std::int64_t>(scan.bits);
}

std::optional<double> DoubleArgument(const std::wstring& text)
{
    wchar_t* end = nullptr;
    // wcstod stops at the first character it cannot use, so end must stand on the terminator. An
    // empty text passes that test as well, hence its own check.
    const double value = std::wcstod(text.c_str(), &end);
    if (text.empty() || *end != 0)
        return std::nullopt;
    return value;
}

// Doubles of up to 17 significant digits from about 16 down to 2^-63,
// most of them on the plot at scale 1, some off it.
double MadeValue(std::mt19937_64& random)
{
    // The top 53 bits give the mantissa and the lowest 4 the exponent, so the two do not overlap
    // and one draw serves both.
    const std::uint64_t bits = random();
    // Shifts the range 0 to 2^53 - 1 down to -2^52 to 2^52 - 1, which a double holds exactly.
    const auto mantissa = static_cast<double>(static_cast<std::int64_t>(bits >> 11) - (std::int64_t{1} << 52));
    // The exponent runs from -48 to -63. A mantissa of 2^51 with low bits of 3 gives 2^51 * 2^-51
    // = 1; the largest magnitude is 2^52 * 2^-48 = 16.
    return std::ldexp(mantissa, -static_cast<int>(bits & 15) - 48);
}

int RunScopeMake(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.empty())
        return zkprobe::UsageError(command, L"expected the output file");
    // -1 fails the range check below, which makes --samples, --channels and --used mandatory. The
    // period and the seed have usable defaults.
    std::int64_t samples = -1;
    std::int64_t channels = -1;
    std::int64_t used = -1;
    std::int64_t periodMs = 1;
    std::int64_t seed = 1;
    bool internal = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == L"--internal") {
            internal = true;
            continue;
        }
        std::int64_t* target = args[i] == L"--samples"     ? &samples
                               : args[i] == L"--channels"  ? &channels
                               : args[i] == L"--used"      ? &used
                               : args[i] == L"--period-ms" ? &periodMs
                               : args[i] == L"--seed"      ? &seed
                                                           : nullptr;
        // i moves on only for a known option with something after it, so --seed x reports x and a
        // lone --seed reports itself.
        const std::optional<std::int64_t> value =
            target && i + 1 < args.size() ? IntegerArgument(args[++i]) : std::nullopt;
        if (!value)
            return zkprobe::UsageError(command, L"unknown option or bad number: " + args[i]);
        *target = *value;
    }
    // These limits also make the casts to 32 bits below exact and keep the used channels within
    // those that exist.
    if (samples < 1 || samples > 4'000'000 || channels < 1 || channels > 20 || used < 0 || used > channels ||
        periodMs < 1)
        return zkprobe::UsageError(command, L"give --samples 1.., --channels 1 to 20, --used 0 to C, --period-ms 1..");

    zktest::SilentDocumentShell shell;
    dravik::DravikDocumentCore document(shell, nullptr);
    // The same flag picks the recording here and the writer at the end. The two must agree, or the
    // samples would go into one recording and the file be written for the other.
    zkx::ScopeData& data = internal ? document.Scopes().GetInternalScope(static_cast<std::uint32_t>(samples),
                                                                static_cast<std::uint32_t>(channels))
                                    : document.Scopes().GetDeviceScope(static_cast<std::uint32_t>(samples),
                                                              static_cast<std::uint32_t>(channels));
    // The first K channels get the ids 100 to 99 + K; the rest are left as they came from the
    // document.
    for (std::uint32_t c = 0; c < used; ++c) {
        data.SetChannelID(c, static_cast<std::int32_t>(100 + c));
        // The red part wraps at 256: channel 6 gets 240, channel 7 gets 280 - 256 = 24.
        const zkx::ScopeColour colour{static_cast<std::uint8_t>(40 * c), 128, static_cast<std::uint8_t>(255 - c)};
        data.SetChannelInfo(c, {L"Signal " + std::to_wstring(c), c % 2 == 0 ? L"V" : L"", 2, L"", colour, 1.0, 0.0});
    }
    // The standard fixes this generator's sequence, so a seed gives the same draws on each
    // platform.
    std::mt19937_64 random(static_cast<std::uint64_t>(seed));
    std::vector<double> values(static_cast<std::size_t>(used));
    // Time is in ticks of 100 ns, 10'000 to the millisecond. The delay of at most 9 ticks is far
    // below the smallest period, so the times keep rising: at 1 ms, sample 2 lies 20'000 to 20'009
    // ticks after the start.
    const std::int64_t period = periodMs * 10'000;
    data.GetRawData().AccessSampleRing([&](zk::SampleRingBuffer& ring) {
        // Each sample draws one number per used channel and then one for the delay. An extra draw,
        // or another order, would change the file a given seed makes.
        for (std::int64_t n = 0; n < samples; ++n) {
            for (double& value : values)
                value = MadeValue(random);
            // Up to 9 ticks late, as a polled drive answers.
            ring.AddAt(values, kMadeStart + n * period + static_cast<std::int64_t>(random() % 10));
        }
        return 0;
    });
    data.SetState(zkx::ScopeData::eScopePaused);
    const bool written = internal ? document.Files().WriteInternalScopeFile(args[0]) : document.Files().WriteScopeFile(args[0]);
    if (!written) {
        zkprobe::PrintError(L"zkprobe: cannot write " + args[0]);
        return zkprobe::kFailure;
    }
    zkprobe::Print(L"samples=" + std::to_wstring(data.GetSampleCount()) + L" used=" + std::to_wstring(used));
    return zkprobe::kSuccess;
}

// A scope file as the oscilloscope document opens it.
struct OpenedScope {
    // The order of the members matters: the document is built on the shell and has to be destroyed
    // before it.
    zktest::SilentDocumentShell shell;
    dravik::DravikDocumentCore document{shell, nullptr};
    // Not owned: it points to a recording of the document above and is valid no longer than this
    // struct. Null until one is found.
    zkx::ScopeData* data = nullptr;
};

// Prints the reason itself when it fails, so callers only pass the failure on.
bool OpenScope(const std::wstring& path, bool internal, OpenedScope& opened)
{
    zkx::EncodedFileHeader header;
    // Detection has to run first, because the reader is given the header passed to it.
    if (!dravik::DetectFileKind(path, header) || !opened.document.Files().ReadScopeFile(path, header)) {
        zkprobe::PrintError(L"zkprobe: not a readable scope file: " + path);
        return false;
    }
    opened.data = internal ? opened.document.Scopes().FindInternalScope() : opened.document.Scopes().FindDeviceScope();
    if (!opened.data) {
        zkprobe::PrintError(L"zkprobe: the file holds no such recording: " + path);
        return false;
    }
    return true;
}

int RunScopeExport(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.size() < 2)
        return zkprobe::UsageError(command, L"expected the input and the output");
    bool tab = false;
    bool internal = false;
    // Absent and empty differ: without the option the recording's own comment is exported, while
    // an empty text given for it replaces that comment.
    std::optional<std::wstring> comment;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == L"--tab")
            tab = true;
        else if (args[i] == L"--internal")
            internal = true;
        else if (args[i] == L"--comment" && i + 1 < args.size())
            comment = args[++i];
        else
            return zkprobe::UsageError(command, L"unknown option " + args[i]);
    }
    OpenedScope opened;
    if (!OpenScope(args[0], internal, opened))
        return zkprobe::kFailure;
    // The export runs in the user's locale, as the program's does: its
    // numbers must not notice.
    const locale_t user = newlocale(LC_ALL_MASK, "", nullptr);
    // uselocale switches this thread alone. If the user's locale cannot be made, the export runs
    // in the current one.
    const locale_t previous = user ? uselocale(user) : nullptr;
    const wxDateTime start = opened.data->GetStartTime();
    // A fixed form rather than the user's: the probe's output is compared.
    const std::wstring startText = start.IsValid() ? start.Format(L"%Y-%m-%d %H:%M:%S").ToStdWstring() : L"";
    const zkx::ScopeExportResult result =
        zkx::WriteScopeDataExport(args[1], *opened.data, tab ? L"\t" : L",", startText,
                                  comment.value_or(opened.data->GetComment()), L"Timestamp");
    // Switched back before it is freed, as a locale still in use must not be freed, and before an
    // error is printed.
    if (user) {
        uselocale(previous);
        freelocale(user);
    }
    // Only a failed creation has its own text; the other failures are reported as write errors.
    if (!result.Ok()) {
        const auto& text = result.code == zkx::ScopeExportCode::kCannotCreate ? zkx::texts::application::ErrorFileCreate
                                                                              : zkx::texts::application::ErrorFileWrite;
        zkprobe::PrintError(text.Format1(args[1]));
        return zkprobe::kFailure;
    }
    return zkprobe::kSuccess;
}

// Roll mode is taken only by an empty data set: the recording is replayed
// into one through its capture ring, as a live recording arrives.
int PlotRolled(zkx::ScopeData& source, std::int32_t width, std::int32_t height, bool columns);

void PrintPlot(const zkx::ScopeData& data, bool columns)
{
    const std::uint32_t count = data.GetPlotPointCount();
    const std::uint32_t first = data.GetFirstPlottedIndex();
    // With no points last repeats first, because first + count - 1 would wrap below zero when
    // first is 0. Otherwise a first of 10 and a count of 5 give a last of 14.
    zkprobe::Print(L"points=" + std::to_wstring(count) + L" first=" + std::to_wstring(first) +
                   L" last=" + std::to_wstring(count == 0 ? first : first + count - 1));
    if (!columns)
        return;
    for (const std::uint32_t c : data.GetUsedChannels()) {
        const auto extents = data.GetColumnEnvelope(c).Columns();
        for (std::size_t x = 0; x < extents.size(); ++x) {
            const zkx::ColumnExtent& e = extents[x];
            // Empty columns are left out, so the column numbers may jump. The fields are channel,
            // column, first, min, max and last.
            if (!e.IsEmpty())
                zkprobe::Print(std::to_wstring(c) + L" " + std::to_wstring(x) + L" " + std::to_wstring(e.first) +
                               L" " + std::to_wstring(e.min) + L" " + std::to_wstring(e.max) + L" " +
                               std::to_wstring(e.last));
        }
    }
}

int RunScopePlot(const zkprobe::Command& command, const zkprobe::Args& args)
{
    if (args.size() < 3)
        return zkprobe::UsageError(command, L"expected the input, the width and the height");
    const std::optional<std::int64_t> width = IntegerArgument(args[1]);
    const std::optional<std::int64_t> height = IntegerArgument(args[2]);
    if (!width || !height || *width < 0 || *width > 100'000 || *height < 0 || *height > 100'000)
        return zkprobe::UsageError(command, L"width and height are 0 to 100000 pixels");
    std::optional<double> timePerDiv;
    std::optional<double> offset;
    bool roll = false;
    bool columns = false;
    // The two numbers are stored inside the conditions, so a bad one falls through to the error
    // with i already on it: --offset abc reports abc.
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == L"--roll")
            roll = true;
        else if (args[i] == L"--columns")
            columns = true;
        else if (args[i] == L"--time-per-div" && i + 1 < args.size() && (timePerDiv = DoubleArgument(args[++i])))
            continue;
        else if (args[i] == L"--offset" && i + 1 < args.size() && (offset = DoubleArgument(args[++i])))
            continue;
        else
            return zkprobe::UsageError(command, L"unknown option or bad number: " + args[i]);
    }
    OpenedScope opened;
    if (!OpenScope(args[0], false, opened))
        return zkprobe::kFailure;
    zkx::ScopeData& data = *opened.data;
    // The options go into the source first because PlotRolled copies the time settings from it.
    // Without an option, the value the opened recording has stays.
    if (timePerDiv)
        data.SetTimePerDiv(*timePerDiv);
    if (offset)
        data.SetTimeOffset(*offset);
    const auto w = static_cast<std::int32_t>(*width);
    const auto h = static_cast<std::int32_t>(*height);
    if (roll)
        return PlotRolled(data, w, h, columns);
    // The size has to be set before the points are worked out, and the points before they are
    // printed.
    data.SetPlotSize(w, h);
    data.UpdatePlotPoints();
    PrintPlot(data, columns);
    return zkprobe::kSuccess;
}

int PlotRolled(zkx::ScopeData& source, std::int32_t width, std::int32_t height, bool columns)
{
    const std::uint32_t channels = source.GetNoOfChannels();
    // Declared before rolled, which is built on it and so has to be destroyed first. It gets the
    // source's capacity, so the replay has room for the whole recording.
    zk::ScopeRawData raw(source.GetMaxNoOfSamples(), channels, true);
    zkx::ScopeData rolled(raw);
    rolled.SetInvalidID(source.GetRawData().GetInvalidID());
    for (std::uint32_t c = 0; c < channels; ++c) {
        rolled.SetChannelID(c, source.GetChannelID(c));
        rolled.SetChannelScale(c, source.GetChannelScale(c));
        rolled.SetChannelPosition(c, source.GetChannelPosition(c));
    }
    // Has to come before the first sample is added, while the data set is still empty.
    rolled.SetRollMode(true);
    rolled.SetDuration(source.GetDuration());
    rolled.SetDurationTolerance(source.GetDurationTolerance());
    rolled.SetTimePerDiv(source.GetTimePerDiv());
    rolled.SetTimeOffset(source.GetTimeOffset());
    rolled.SetPlotSize(width, height);
    // values[u] belongs to channel used[u]: a sample carries the used channels packed together, in
    // the source's order, without gaps for unused ones.
    const std::vector<std::uint32_t>& used = source.GetUsedChannels();
    std::vector<double> values(used.size());
    // The last index is inclusive, so an empty recording needs the count test: if first and last
    // were both 0, the comparison alone would let index 0 through.
    for (std::uint32_t i = source.GetFirstSampleIndex(); source.GetSampleCount() != 0 && i <= source.GetLastSampleIndex();
         ++i) {
        for (std::size_t u = 0; u < used.size(); ++u)
            values[u] = source.GetSampleValue(used[u], i);
        // Passes on the recorded time, so the replay has the same gaps between samples as the
        // source.
        raw.AddSampleAt(values, source.GetRawData().GetTimeStamp(i));
    }
    rolled.UpdatePlotPoints();
    PrintPlot(rolled, columns);
    return zkprobe::kSuccess;
}

} // namespace
