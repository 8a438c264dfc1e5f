// Separator detection and line splitting on arbitrary lines: the separator is
// one the dialect knows, and the fields survive a join and a split.
#include "zk/csv/csv_string.h"
#include "zk/text_encoding/utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring line = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::wstring separator = zkx::DetectCsvSeparator(line, L"\"");
    if (separator != L"," && separator != L";" && separator != L"\t" && !separator.empty())
        std::abort();
    const zkx::CsvString record(line, separator.empty() ? L"," : separator);
    zkx::CsvFields back;
    if (!zkx::SplitCsvLine(record.GetText(), back, record.GetSeparator(), record.GetQuote())
        || back != record.GetFields())
        std::abort();
    return 0;
}
