// Loading a 300,000-row custom text table into the text registry, against
// reading the same file's records alone: the ratio is what finding and
// making the texts costs.
#include "zk/csv/csv_text_file.h"
#include "zk/language/language_entry.h"
#include "zk/language/language_tables.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRows = 300000;

// Drops the loader's error reports.
class NoMessages : public zk::LanguageMessages {
public:
    void ShowError(const std::wstring&, const std::vector<std::wstring>*) override {}
};

// The table file, removed when the run ends.
class TableFile {
public:
    // The process id in the name keeps simultaneous runs off each other's file. The stream closes
    // as the constructor ends, so the rows are written out before Path() can be asked.
    TableFile() : path_("/tmp/bench_language_" + std::to_string(getpid()) + ".customtext.csv")
    {
        std::ofstream out(path_, std::ios::binary);
        out << "Text Type,Section,Key,English|en_US\n";
        // Spreads the rows over 50 sections of 6,000 keys each: row 51 goes to section Custom1 as
        // "key 51".
        for (int row = 0; row < kRows; ++row)
            out << "Text,Custom" << row % 50 << ",key " << row << ",wording of row " << row << "\n";
    }
    ~TableFile() { std::remove(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The first call writes the file, later ones share it; it is removed when statics are destroyed at
// exit.
const std::string& TablePath()
{
    static const TableFile file;
    return file.Path();
}

// Widens byte by byte, which is right only for ASCII text such as this path.
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

void LoadCustomTable(benchmark::State& state)
{
    zk::LanguageTables tables(L"/tmp");
    NoMessages messages;
    // Asks for the path before the loop, so writing the table file is not timed.
    const std::wstring entry = zk::FormatLanguageEntry(L"English|en_US", 3, Wide(TablePath()));
    for (auto _ : state)
        benchmark::DoNotOptimize(tables.ReadLanguageFile(entry, true, messages));
}

void ReadRecordsAlone(benchmark::State& state)
{
    const std::wstring path = Wide(TablePath());
    for (auto _ : state) {
        // A new reader each round, so opening the file is timed along with reading it.
        zkx::CsvTextFile file(path);
        file.Open(zkx::TextConversion::kAuto);
        zkx::CsvFields fields;
        std::size_t count = 0;
        while (!file.Eof() && file.ReadRecord(fields))
            count += fields.size();
        benchmark::DoNotOptimize(count);
    }
}

} // namespace

BENCHMARK(ReadRecordsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadCustomTable)->Unit(benchmark::kMillisecond);
