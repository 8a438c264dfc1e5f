// The CSV conversion of three 1,000-row parameter tables into the default
// parameter file and the download file, against reading the same three files
// with the CSV reader alone. The goal is a conversion within 3x of the reads.
#include "app/model/csv_download_conversion.h"
#include "model/description_sources.h"
#include "zk/app/headless_app_services.h"
#include "zk/csv/csv_text_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRows = 1000;

class Tables {
public:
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
    static const Tables tables;
    return tables;
}

void BM_ConvertTables(benchmark::State& state)
{
    static zk::HeadlessAppServices services;
    static const zk::AppServicesInstallation installation(services);
    zkx::SetDescriptionSources({std::filesystem::path(ZK_SOURCE_RESOURCES).wstring(),
                                std::filesystem::path(ZK_SOURCE_DEVELOPER).wstring(), L""});
    const std::wstring input = TheTables().Path("B1_X_Appl.csv");
    for (auto _ : state) {
        const app::CsvConversion conversion = app::ConvertCsvToDownloadFile(input, L"invdownload");
        if (conversion.result_ != app::CsvConversionResult::kWritten)
            state.SkipWithError("the conversion failed");
    }
}
BENCHMARK(BM_ConvertTables)->Unit(benchmark::kMillisecond);

void BM_ReadTablesWithCsvReader(benchmark::State& state)
{
    for (auto _ : state) {
        size_t fields = 0;
        for (const char* name : {"B1_X_Power.csv", "B1_X_Appl.csv", "B1_X_HMI.csv"}) {
            zkx::CsvTextFile file(TheTables().Path(name), L";", L"\"");
            file.Open();
            zkx::CsvFields record;
            while (!file.Eof() && file.ReadRecord(record))
                fields += record.size();
        }
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_ReadTablesWithCsvReader)->Unit(benchmark::kMillisecond);

} // namespace
