/*
 * Reads a description table record by record and carries on past bad lines. Open has to succeed
 * first, since it also consumes the header record. NextIndexed filters what Next delivers, and
 * both add their problem texts to one list, which ShowErrors puts into a single box.
 */
#include "model/description_table_file.h"

#include "zk/format/number_parsing.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/library_texts.h"

namespace zkx {

namespace read_file = texts::read_language_file;

DescriptionTableFile::DescriptionTableFile(const std::wstring& path) : path_(path), file_(path) {}

bool DescriptionTableFile::Open(zk::WindowHandle parent, bool reportMissing)
{
    if (!file_.Exists()) {
        if (reportMissing)
            zk::ShowMessageBox(parent, read_file::ErrorFileNotFound.Format1(path_), nullptr,
                               zk::message_style::kError);
        return false;
    }
    if (!file_.Open(TextConversion::kAuto)) {
        zk::ShowMessageBox(parent, texts::application::E1003.Format1(path_), nullptr, zk::message_style::kError);
        return false;
    }
    CsvFields header;
    file_.ReadRecord(header);
    return true;
}

bool DescriptionTableFile::Next(CsvFields& fields, size_t& line)
{
    if (file_.Eof()) {
        fields.clear();
        return false;
    }
    // The reader writes over the strings already in fields, so they are
    // kept from record to record rather than freed and made again.
    const bool complete = file_.ReadRecord(fields);
    line = ++line_;
    if (!complete) {
        errors_.push_back(read_file::ErrorFields.Format1(LineText(line)));
        fields.clear();
    }
    // Still true after a bad record: false means only the end of the file, so callers must check
    // for empty fields.
    return true;
}

bool DescriptionTableFile::NextIndexed(CsvFields& fields, size_t& line, size_t minFields, size_t indexColumn,
                                       uint16_t& index)
{
    while (Next(fields, line)) {
        // Next has already reported a record it could not split, so a message here would repeat
        // it.
        if (fields.empty())
            continue;
        if (fields.size() < minFields) {
            errors_.push_back(read_file::ErrorFields.Format1(LineText(line)));
            continue;
        }
        bool bad = false;
        // indexColumn must be below minFields, because the size check above is all that guards
        // this access.
        index = zk::ParseUInt16(fields[indexColumn], &bad);
        if (!bad)
            return true;
        errors_.push_back(read_file::ErrorFileFormat.Format1(LineText(line)));
    }
    return false;
}

void DescriptionTableFile::ShowErrors(zk::WindowHandle parent) const
{
    if (!errors_.empty())
        zk::ShowMessageBox(parent, read_file::ErrorFile.Format1(path_), &errors_, zk::message_style::kError);
}

std::wstring LineText(size_t line)
{
    return std::to_wstring(line);
}

} // namespace zkx
