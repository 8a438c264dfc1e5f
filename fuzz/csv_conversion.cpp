// CSV parameter tables come from outside the program. Any bytes, read as
// the application, power and MMI tables, must convert or fail without a
// crash, and a failure must leave no output file behind.
#include "app/model/csv_download_conversion.h"
#include "fuzz_scratch_folder.h"
#include "fuzz_silent_services.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzSilentServices services;
    static const zk::AppServicesInstallation installation(services);
    // The input holds the three tables one after the other, split at 0x1E bytes.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t first = input.find('\x1e');
    const size_t second = first == std::string_view::npos ? first : input.find('\x1e', first + 1);
    const std::string_view application = input.substr(0, first);
    const std::string_view power =
        first == std::string_view::npos ? std::string_view() : input.substr(first + 1, second - first - 1);
    const std::string_view mmi = second == std::string_view::npos ? std::string_view() : input.substr(second + 1);

    static const FuzzScratchFolder folder("fuzz_csv_conversion");
    std::filesystem::remove(folder.Path() / "F1_X.defaultf1");
    std::filesystem::remove(folder.Path() / "F1_X.invdownload");
    WriteFile(folder.Path() / "F1_X_Appl.csv", application);
    WriteFile(folder.Path() / "F1_X_Power.csv", power);
    WriteFile(folder.Path() / "F1_X_HMI.csv", mmi);
    const app::CsvConversion conversion =
        app::ConvertCsvToDownloadFile((folder.Path() / "F1_X_Appl.csv").wstring(), L"invdownload");
    const bool written = conversion.result_ == app::CsvConversionResult::kWritten;
    if (conversion.result_ == app::CsvConversionResult::kBadNumber &&
        (std::filesystem::exists(folder.Path() / "F1_X.defaultf1") ||
         std::filesystem::exists(folder.Path() / "F1_X.invdownload")))
        std::abort();
    if (written && !std::filesystem::exists(folder.Path() / "F1_X.invdownload"))
        std::abort();
    return 0;
}
