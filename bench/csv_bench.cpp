// CSV write and read of a 10,000 x 9 table, the size of a large parameter
// export, and of ten times that (rows ending in "/10x", which the test
// command's one run leaves out). Each row runs our side and a hand loop that
// writes the same text as UTF-16 and splits it at every separator without
// quoting, one after the other in every iteration: the row's time is ours,
// "ratio" ours over the hand loop's. The reads show their peak heap memory
// as a multiple of the file's size. CsvWriteTenfoldRows and
// CsvReadTenfoldRows run the writer or the reader on both tables in
// alternating rounds, each timed by its thread's processor time: "ratio" is
// the larger's time over the smaller's (median of the rounds, with the
// lowest and highest), "peak_ratio" its peak heap memory over the smaller's
// (linear is 10, the goal at most 11). CsvReadOneLongLine reads a 64 MB file of one line, and
// CsvReadOneLineAgainstShortLines one line of many fields against the same
// bytes in short lines, where the long line's goal is at most twice the
// time and 1.2 times the peak memory.
#include "allocation_counter.h"
#include "interleave.h"
#include "ratio_rounds.h"
#include "thread_seconds.h"

#include "zk/csv/csv_file_sequential.h"
#include "zk/csv/csv_text_file.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Table = std::vector<std::vector<std::wstring>>;

constexpr int kRows = 10000;
constexpr int kColumns = 9;

const Table& TableOf(int rows)
{
    static std::map<int, Table> made;
    Table& table = made[rows];
    if (table.empty()) {
        table.resize(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kColumns; ++c)
                table[r].push_back(c % 3 == 0 ? L"Parameter " + std::to_wstring(r) : std::to_wstring(r * 7.25 + c));
    }
    return table;
}

std::string PathFor(const std::string& what)
{
    return "/tmp/bench_csv_" + what + "." + std::to_string(getpid()) + ".csv";
}

std::wstring Wide(const std::string& path)
{
    return std::wstring(path.begin(), path.end());
}

double FileSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return static_cast<double>(file.tellg());
}

bool WriteOurs(const std::string& path, const Table& table)
{
    zkx::CsvFileSequential writer;
    writer.SetSeparator(L";");
    if (!writer.Create(Wide(path)))
        return false;
    bool written = true;
    for (const auto& row : table) {
        for (const auto& field : row)
            written = writer.WriteTextField(field) && written;
        written = writer.EndLine() && written;
    }
    return writer.Close() && written;
}

bool WriteByHand(const std::string& path, const Table& table)
{
    std::string bytes("\xFF\xFE", 2);
    for (const auto& row : table) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                bytes.append(";\0", 2);
            zk::AppendUtf16Le(bytes, row[c]);
        }
        bytes.append("\r\0\n\0", 4);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// The fields our reader finds, or nothing when the file does not open.
std::optional<size_t> ReadOurs(const std::string& path)
{
    zkx::CsvTextFile reader(Wide(path));
    if (!reader.Open())
        return std::nullopt;
    size_t fields = 0;
    zkx::CsvFields record;
    while (!reader.Eof() && reader.ReadRecord(record))
        fields += record.size();
    return fields;
}

std::optional<size_t> ReadByHand(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::wstring text = zk::DecodeUtf16Le(std::string_view(bytes).substr(2));
    std::vector<std::wstring> record;
    size_t fields = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L';' || text[i] == L'\n') {
            record.emplace_back(text, start, i - start);
            start = i + 1;
            if (text[i] == L'\n') {
                fields += record.size();
                record.clear();
            }
        }
    }
    return fields;
}

// The tables our writer writes once for the readers, removed at exit.
class TableFiles {
public:
    ~TableFiles()
    {
        for (const auto& [rows, path] : paths_)
            std::remove(path.c_str());
    }
    // Empty when the table could not be written.
    const std::string& Of(int rows)
    {
        const auto [at, fresh] = paths_.try_emplace(rows, PathFor("read_" + std::to_string(rows)));
        if (fresh && !WriteOurs(at->second, TableOf(rows)))
            at->second.clear();
        return at->second;
    }

private:
    std::map<int, std::string> paths_;
};

const std::string& TableFile(int rows)
{
    static TableFiles files;
    return files.Of(rows);
}

void CsvWrite(benchmark::State& state, int rows)
{
    const Table& table = TableOf(rows);
    const std::string ours = PathFor("write");
    const std::string hand = PathFor("hand_write");
    bench::Interleave(state, [&] { return WriteOurs(ours, table); }, [&] { return WriteByHand(hand, table); });
    std::remove(ours.c_str());
    std::remove(hand.c_str());
}

void CsvRead(benchmark::State& state, int rows)
{
    const std::string& path = TableFile(rows);
    const size_t expected = static_cast<size_t>(rows) * kColumns;
    if (path.empty()) {
        state.SkipWithError("the table could not be written");
        return;
    }
    bench::Interleave(state, [&] { return ReadOurs(path) == expected; }, [&] { return ReadByHand(path) == expected; });
    if (state.error_occurred())
        return;
    const double size = FileSize(path);
    state.counters["peak_x_file"] = static_cast<double>(bench::PeakMemoryOf([&] { ReadOurs(path); })) / size;
    state.counters["baseline_peak_x_file"] =
        static_cast<double>(bench::PeakMemoryOf([&] { ReadByHand(path); })) / size;
}

// A side's processor time, or a negative number when it failed.
double ThreadTimed(const std::function<bool()>& side)
{
    const double start = zkbench::ThreadSeconds();
    const bool done = side();
    const double seconds = zkbench::ThreadSeconds() - start;
    return done ? seconds : -1.0;
}

// The larger and the smaller job in alternating rounds, and their peak heap
// memory one after the other.
void ReportTenfold(benchmark::State& state, const std::function<bool()>& large, const std::function<bool()>& small)
{
    const auto round = [&](int number, zkbench::RoundTimes& times) {
        if (number % 2 == 0) {
            times.measured = ThreadTimed(large);
            times.baseline = ThreadTimed(small);
        } else {
            times.baseline = ThreadTimed(small);
            times.measured = ThreadTimed(large);
        }
        return times.measured >= 0;
    };
    for (auto _ : state) {
        const zkbench::RatioRounds result = zkbench::RunRatioRounds(round);
        if (result.rounds == 0) {
            state.SkipWithError("a table was not written or read whole");
            return;
        }
        zkbench::ReportRatioRounds(state, result, 1.0);
    }
    state.counters["peak_ratio"] = static_cast<double>(bench::PeakMemoryOf([&] { large(); })) /
                                   static_cast<double>(bench::PeakMemoryOf([&] { small(); }));
}

void CsvWriteTenfoldRows(benchmark::State& state)
{
    const Table& small = TableOf(kRows);
    const Table& large = TableOf(10 * kRows);
    const std::string smallPath = PathFor("write_small");
    const std::string largePath = PathFor("write_large");
    ReportTenfold(state, [&] { return WriteOurs(largePath, large); }, [&] { return WriteOurs(smallPath, small); });
    std::remove(smallPath.c_str());
    std::remove(largePath.c_str());
}

void CsvReadTenfoldRows(benchmark::State& state)
{
    const std::string& small = TableFile(kRows);
    const std::string& large = TableFile(10 * kRows);
    if (small.empty() || large.empty()) {
        state.SkipWithError("the tables could not be written");
        return;
    }
    const size_t smallFields = static_cast<size_t>(kRows) * kColumns;
    ReportTenfold(state, [&] { return ReadOurs(large) == 10 * smallFields; },
                  [&] { return ReadOurs(small) == smallFields; });
}

// One record of 64 MB as our writer writes it: four long fields, one quoted.
void CsvReadOneLongLine(benchmark::State& state)
{
    const std::string path = PathFor("one_line");
    {
        std::string bytes("\xFF\xFE", 2);
        for (int field = 0; field < 4; ++field) {
            std::wstring text(size_t{8} << 20, static_cast<wchar_t>(L'a' + field));
            if (field == 2)
                text.front() = text.back() = L'"';
            zk::AppendUtf16Le(bytes, text + (field < 3 ? L";" : L"\r\n"));
        }
        std::ofstream file(path, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            state.SkipWithError("the file could not be written");
            return;
        }
    }
    bench::Interleave(state, [&] { return ReadOurs(path) == 4u; }, [&] { return ReadByHand(path) == 4u; });
    if (!state.error_occurred()) {
        const double size = FileSize(path);
        state.counters["peak_x_file"] = static_cast<double>(bench::PeakMemoryOf([&] { ReadOurs(path); })) / size;
        state.counters["baseline_peak_x_file"] =
            static_cast<double>(bench::PeakMemoryOf([&] { ReadByHand(path); })) / size;
    }
    std::remove(path.c_str());
}

enum class FieldShape {
    kTable,  // the table's fields above, every seventh quoted with a separator and a doubled quote inside
    kShort,  // one character each: the list of fields is most of what is read
    kLong,   // a thousand characters each: their text is
};

// The same fields in one line and in lines of kColumns fields, written as
// bytes of the encoding. A line break in the short lines stands where the
// long line has a separator, so both files hold the same number of bytes.
std::string FieldBytes(size_t bytes, FieldShape shape, bool oneLine, bool utf16)
{
    std::wstring text;
    text.reserve(bytes + 1024);
    for (size_t field = 0; text.size() < bytes; ++field) {
        if (field > 0)
            text += oneLine || field % kColumns != 0 ? L';' : L'\n';
        if (shape == FieldShape::kShort)
            text += L'a';
        else if (shape == FieldShape::kLong)
            text.append(1000, L'x');
        else if (field % 7 == 3)
            text += L"\"Limit; \"\"low\"\" " + std::to_wstring(field) + L'"';
        else
            text += field % 3 == 0 ? L"Parameter " + std::to_wstring(field) : std::to_wstring(field * 7.25);
    }
    text += L'\n';
    if (!utf16)
        return zk::WideToUtf8(text);
    std::string encoded("\xFF\xFE", 2);
    zk::AppendUtf16Le(encoded, text);
    return encoded;
}

// Every record read and kept, as the program's readers keep a table; the
// number of fields, or nothing when the file does not open.
std::optional<size_t> ReadAndKeep(const std::string& path)
{
    zkx::CsvTextFile reader(Wide(path));
    if (!reader.Open())
        return std::nullopt;
    std::vector<zkx::CsvFields> table;
    size_t fields = 0;
    zkx::CsvFields record;
    while (!reader.Eof() && reader.ReadRecord(record)) {
        fields += record.size();
        table.push_back(std::move(record));
    }
    return fields;
}

// One line of 1 MB (16 MB in the /10x rows) against the same bytes in short
// lines, both read by our reader and kept: "ratio" is the long line's time
// over the short lines', "peak_ratio" its peak heap memory over theirs.
void CsvReadOneLineAgainstShortLines(benchmark::State& state, size_t bytes, FieldShape shape, bool utf16)
{
    const std::string longPath = PathFor("long_line");
    const std::string shortPath = PathFor("short_lines");
    for (const auto& [path, oneLine] : {std::pair{longPath, true}, std::pair{shortPath, false}}) {
        const std::string content = FieldBytes(bytes, shape, oneLine, utf16);
        std::ofstream file(path, std::ios::binary);
        file.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!file) {
            state.SkipWithError("the files could not be written");
            return;
        }
    }
    const std::optional<size_t> fields = ReadAndKeep(shortPath);
    if (!fields || ReadAndKeep(longPath) != fields) {
        state.SkipWithError("the two files did not read as the same fields");
    } else {
        bench::Interleave(state, [&] { return ReadAndKeep(longPath) == fields; },
                          [&] { return ReadAndKeep(shortPath) == fields; });
        state.counters["peak_ratio"] = static_cast<double>(bench::PeakMemoryOf([&] { ReadAndKeep(longPath); })) /
                                       static_cast<double>(bench::PeakMemoryOf([&] { ReadAndKeep(shortPath); }));
    }
    std::remove(longPath.c_str());
    std::remove(shortPath.c_str());
}

} // namespace

BENCHMARK_CAPTURE(CsvWrite, real, kRows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CsvWrite, 10x, 10 * kRows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CsvRead, real, kRows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CsvRead, 10x, 10 * kRows)->UseManualTime()->Unit(benchmark::kMillisecond);
// One run of the rounds is the measurement: its length is set by the
// ratios' agreement, not by a minimum time.
BENCHMARK(CsvWriteTenfoldRows)->Name("CsvWriteTenfoldRows/10x")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CsvReadTenfoldRows)->Name("CsvReadTenfoldRows/10x")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CsvReadOneLongLine)->Name("CsvReadOneLongLine/10x")->UseManualTime()->Unit(benchmark::kMillisecond);

// Each shape of fields in one line of 1 MB, and of 16 MB in the /10x rows.
const bool oneLineRowsRegistered = [] {
    constexpr size_t kLineBytes = size_t{1} << 20;
    const struct {
        const char* name;
        size_t bytes;
        FieldShape shape;
        bool utf16;
    } rows[] = {
        {"table/utf8", kLineBytes, FieldShape::kTable, false},
        {"table/utf16", kLineBytes, FieldShape::kTable, true},
        {"short/utf8", kLineBytes, FieldShape::kShort, false},
        {"long/utf8", kLineBytes, FieldShape::kLong, false},
        {"table/utf8/10x", 16 * kLineBytes, FieldShape::kTable, false},
        {"short/utf8/10x", 16 * kLineBytes, FieldShape::kShort, false},
        {"long/utf8/10x", 16 * kLineBytes, FieldShape::kLong, false},
    };
    for (const auto& row : rows) {
        benchmark::RegisterBenchmark(("CsvReadOneLineAgainstShortLines/" + std::string(row.name)).c_str(),
                                     CsvReadOneLineAgainstShortLines, row.bytes, row.shape, row.utf16)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();
