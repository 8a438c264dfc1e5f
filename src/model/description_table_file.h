#pragma once

#include "zk/app/app_services.h"
#include "zk/csv/csv_text_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zkx {

// One description table read record by record after its header line, with
// the problems of its lines collected and shown together at the end.
class DescriptionTableFile {
public:
    explicit DescriptionTableFile(const std::wstring& path);

    // Shows E10102 for a missing file (unless reportMissing is false) and
    // E1003 for one that does not open; false in both cases.
    bool Open(zk::WindowHandle parent, bool reportMissing = true);
    // The next record and its file line number (the header is line 1);
    // false at the end. A record that cannot be split has already been
    // reported with E10103 and comes back without fields.
    bool Next(CsvFields& fields, size_t& line);
    // The next record with at least minFields fields and a 16-bit number in
    // indexColumn; records without fields are skipped, the others reported
    // (E10103, E10106). False at the end.
    bool NextIndexed(CsvFields& fields, size_t& line, size_t minFields, size_t indexColumn, uint16_t& index);

    void AddError(std::wstring error) { errors_.push_back(std::move(error)); }
    std::vector<std::wstring>& Errors() { return errors_; }
    const std::wstring& GetPath() const { return path_; }
    // One box, "Errors in file '<path>':" with the lines below, when any.
    void ShowErrors(zk::WindowHandle parent) const;

private:
    std::wstring path_;
    CsvTextFile file_;
    size_t line_ = 1;
    std::vector<std::wstring> errors_;
};

// The line numbers of the readers' messages.
std::wstring LineText(size_t line);

} // namespace zkx
