// The CSV reader on arbitrary file bytes: every record it returns must come
// back unchanged through the writer's encoding and the line splitter.
#include "zk/csv/csv_string.h"
#include "zk/csv/csv_text_file.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/fuzz_csv_read." + std::to_string(getpid()) + ".csv";
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    zkx::CsvTextFile reader(std::wstring(path.begin(), path.end()));
    if (!reader.Open())
        return 0;
    const std::wstring separator = reader.GetSeparator().empty() ? L"," : reader.GetSeparator();
    while (!reader.Eof()) {
        zkx::CsvFields fields;
        if (!reader.ReadRecord(fields))
            continue;
        zkx::CsvFields back;
        if (!zkx::SplitCsvLine(zkx::JoinCsvFields(fields, separator, L"\""), back, separator, L"\"")
            || back != fields)
            std::abort();
    }
    return 0;
}
