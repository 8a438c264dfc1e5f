#pragma once

// The baseline of the description-table benchmarks: every record of the
// tables read with the CSV reader alone, nothing done with it.

#include "zk/csv/csv_text_file.h"

#include <span>
#include <string>

namespace zkbench {

inline size_t ReadCsvTableFields(const std::wstring& folder, std::span<const std::wstring> names)
{
    size_t fields = 0;
    for (const std::wstring& name : names) {
        zkx::CsvTextFile file(folder + L"/" + name);
        file.Open(zkx::TextConversion::kAuto);
        zkx::CsvFields record;
        while (!file.Eof()) {
            file.ReadRecord(record);
            fields += record.size();
        }
    }
    return fields;
}

} // namespace zkbench
