// CSV write and read of a 100,000 x 9 table, against a hand loop that writes
// the same text as UTF-16 and splits it at every separator without quoting.
// The reads show their peak heap memory as a multiple of the file's size.
#include "allocation_counter.h"

#include "zk/csv/csv_file_sequential.h"
#include "zk/csv/csv_text_file.h"
#include "zk/text_encoding/utf16.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 9;

const std::vector<std::vector<std::wstring>>& Table()
{
    static const auto table = [] {
        std::vector<std::vector<std::wstring>> rows(kRows);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                rows[r].push_back(c % 3 == 0 ? L"Parameter " + std::to_wstring(r) : std::to_wstring(r * 7.25 + c));
        return rows;
    }();
    return table;
}

std::wstring PathFor(const char* what)
{
    const std::string path = "/tmp/bench_csv_" + std::string(what) + "." + std::to_string(getpid()) + ".csv";
    return std::wstring(path.begin(), path.end());
}

std::string Narrow(const std::wstring& path)
{
    return std::string(path.begin(), path.end());
}

void WriteOurs(const std::wstring& path)
{
    zkx::CsvFileSequential writer;
    writer.SetSeparator(L";");
    writer.Create(path);
    for (const auto& row : Table()) {
        for (const auto& field : row)
            writer.WriteTextField(field);
        writer.EndLine();
    }
    writer.Close();
}

void CsvWrite(benchmark::State& state)
{
    const std::wstring path = PathFor("write");
    for (auto _ : state)
        WriteOurs(path);
    std::remove(Narrow(path).c_str());
}

void HandWrite(benchmark::State& state)
{
    const std::wstring path = PathFor("hand_write");
    for (auto _ : state) {
        std::string bytes("\xFF\xFE", 2);
        for (const auto& row : Table()) {
            for (size_t c = 0; c < row.size(); ++c) {
                if (c > 0)
                    bytes.append(";\0", 2);
                zk::AppendUtf16Le(bytes, row[c]);
            }
            bytes.append("\r\0\n\0", 4);
        }
        std::ofstream(Narrow(path), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::remove(Narrow(path).c_str());
}

// Runs read in the timed loop, then once more to measure its peak memory.
void Measure(benchmark::State& state, const std::wstring& path, const std::function<void()>& read)
{
    for (auto _ : state)
        read();
    std::ifstream file(Narrow(path), std::ios::binary | std::ios::ate);
    const auto size = static_cast<double>(file.tellg());
    state.counters["peak_x_file"] = static_cast<double>(bench::PeakMemoryOf(read)) / size;
}

void CsvRead(benchmark::State& state)
{
    const std::wstring path = PathFor("read");
    WriteOurs(path);
    Measure(state, path, [&] {
        zkx::CsvTextFile reader(path);
        reader.Open();
        size_t fields = 0;
        zkx::CsvFields record;
        while (!reader.Eof() && reader.ReadRecord(record))
            fields += record.size();
        benchmark::DoNotOptimize(fields);
    });
    std::remove(Narrow(path).c_str());
}

void HandRead(benchmark::State& state)
{
    const std::wstring path = PathFor("hand_read");
    WriteOurs(path);
    Measure(state, path, [&] {
        std::ifstream file(Narrow(path), std::ios::binary);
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
        benchmark::DoNotOptimize(fields);
    });
    std::remove(Narrow(path).c_str());
}

} // namespace

BENCHMARK(CsvWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(HandWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(CsvRead)->Unit(benchmark::kMillisecond);
BENCHMARK(HandRead)->Unit(benchmark::kMillisecond);
