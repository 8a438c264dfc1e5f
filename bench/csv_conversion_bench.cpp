// The CSV conversion of three 1,000-row parameter tables into the default
// parameter file and the download file, against reading the same three files
// with the CSV reader alone, the two in turn in every round. The goal is a
// conversion within 3x of the reads. Its floor: deflating the two files' entries alone, the bytes the format
// requires, at the level the files are written with and at zlib's fastest.
#include "interleave.h"
#include "zip_deflate.h"

#include "app/model/csv_download_conversion.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "model/description_sources.h"
#include "zk/app/headless_app_services.h"
#include "zk/csv/csv_text_file.h"
#include "zk/text_encoding/utf16.h"
#include "zkx/container/encoded_file.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRows = 1000;

class Tables {
public:
    // The process id in the folder name keeps two runs at the same time from writing and deleting
    // each other's tables.
    Tables() : folder_(std::filesystem::temp_directory_path() / ("bench_csv_conversion." + std::to_string(getpid())))
    {
        std::filesystem::create_directories(folder_);
        Write("B1_X_Power.csv", 0);
        Write("B1_X_Appl.csv", 1);
        Write("B1_X_HMI.csv", 2);
    }
    ~Tables() { std::filesystem::remove_all(folder_); }
    std::wstring Path(const char* name) const { return (folder_ / name).wstring(); }

private:
    // Every row has 14 fields: nine shared ones, then five that depend on the table. Table 2 gets
    // an empty field, two hexadecimal texts with an h suffix and two small numbers. The others get
    // V, 0 and three decimals with a comma, so row 3 ends in 30,5;3,25;3,25. The comma can stand
    // unquoted because the separator is a semicolon.
    void Write(const char* name, int table) const
    {
        std::ofstream out(folder_ / name, std::ios::binary);
        for (int row = 0; row < kRows; ++row) {
            out << row << ";1;2;2;0;0;" << row % 50 << ";Name" << table << '_' << row << ";User " << row << ";";
            if (table == 2)
                out << ";" << row << "h;FFFFh;" << row % 7 << ";" << row % 5 << "\r\n";
            else
                out << "V;0;" << row * 10 << ",5;" << row << ",25;" << row << ",25\r\n";
        }
    }

    std::filesystem::path folder_;
};

const Tables& TheTables()
{
    // Built on the first call and destroyed at exit, so both sides of the comparison read the same
    // files and the folder goes away by itself.
    static const Tables tables;
    return tables;
}

bool InstallServices()
{
    // Declared before the installation that refers to it: statics are destroyed in reverse order,
    // so the services outlive their installation.
    static zk::HeadlessAppServices services;
    static const zk::AppServicesInstallation installation(services);
    zkx::SetDescriptionSources({std::filesystem::path(ZK_SOURCE_RESOURCES).wstring(),
                                std::filesystem::path(ZK_SOURCE_DEVELOPER).wstring(), L""});
    return true;
}

app::CsvConversion Convert()
{
    // The static's initialiser runs the installation once, before the first conversion; later
    // calls only check that it is done.
    static const bool installed = InstallServices();
    benchmark::DoNotOptimize(installed);
    return app::ConvertCsvToDownloadFile(TheTables().Path("B1_X_Appl.csv"), L"invdownload");
}

// The entries of the two written files as they were deflated: UTF-16LE with
// its mark. Empty when the conversion failed.
std::vector<std::string> ConvertedEntries()
{
    const app::CsvConversion conversion = Convert();
    if (conversion.result_ != app::CsvConversionResult::kWritten)
        return {};
    std::vector<std::string> entries;
    // Each file is read back with the header of its own kind, so path and header must stay paired.
    const std::pair<std::wstring, zkx::EncodedFileHeader> files[] = {
        {conversion.names_.defaultFile_, dravik::MakeDravikFileHeader()},
        {conversion.names_.downloadFile_, dravik::MakeDravikParameterUpdateFileHeader()},
    };
    for (const auto& [path, header] : files) {
        std::wstring text;
        // One unreadable file discards both entries, so the floor is not measured on half the
        // bytes.
        if (!zkx::ReadEncodedFileText(path, header, text).Ok())
            return {};
        entries.push_back("\xFF\xFE" + zk::EncodeUtf16Le(text));
    }
    return entries;
}

void BM_DeflateConvertedEntriesAlone(benchmark::State& state)
{
    // Kept across calls: the conversion runs once, outside the timed loop, and both levels deflate
    // identical bytes. A failed conversion is kept too, as an empty list, and skips every later
    // run.
    static const std::vector<std::string> entries = ConvertedEntries();
    if (entries.empty()) {
        state.SkipWithError("the conversion failed");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    size_t packed = 0;
    for (auto _ : state) {
        // Reset in each iteration, so the counter reports one pass over the entries and not the
        // sum of all passes.
        packed = 0;
        for (const std::string& entry : entries) {
            const bench::DeflatedEntry deflated = bench::DeflateZipEntry(entry, level);
            if (!deflated.done)
                state.SkipWithError("deflate failed");
            packed += deflated.size;
        }
    }
    size_t raw = 0;
    for (const std::string& entry : entries)
        raw += entry.size();
    state.counters["raw_bytes"] = static_cast<double>(raw);
    state.counters["packed_bytes"] = static_cast<double>(packed);
}
BENCHMARK(BM_DeflateConvertedEntriesAlone)
    ->ArgName("level")
    ->Arg(Z_DEFAULT_COMPRESSION)
    ->Arg(Z_BEST_SPEED)
    ->Unit(benchmark::kMillisecond);

bool ReadTablesWithCsvReader()
{
    size_t fields = 0;
    for (const char* name : {"B1_X_Power.csv", "B1_X_Appl.csv", "B1_X_HMI.csv"}) {
        zkx::CsvTextFile file(TheTables().Path(name), L";", L"\"");
        file.Open();
        zkx::CsvFields record;
        while (!file.Eof() && file.ReadRecord(record))
            fields += record.size();
    }
    // Using the count keeps the compiler from dropping the reads as work without a result.
    benchmark::DoNotOptimize(fields);
    return true;
}

void BM_ConvertAgainstCsvReads(benchmark::State& state)
{
    // The conversion is the measured side and the plain reads the baseline, so the goal is a ratio
    // of at most 3.
    bench::Interleave(
        state, [] { return Convert().result_ == app::CsvConversionResult::kWritten; }, ReadTablesWithCsvReader);
}
// Manual time, because one iteration runs both sides and the library's own clock would count them
// together.
BENCHMARK(BM_ConvertAgainstCsvReads)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
