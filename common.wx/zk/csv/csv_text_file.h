#pragma once

#include "zk/csv/csv_file.h"
#include "zk/csv/text_file_lines.h"
#include "zk/platform/file_read.h"

#include <vector>

namespace zkx {

// The CSV reader: Open loads the file's bytes and detects the separator from
// the first line when none is set; each read decodes one record, joining the
// physical lines of a quoted field that spans line breaks, so only the bytes
// and the record at hand are held, never the whole file as wide text. Its
// write operations only build lines in memory, read after the file's; they
// never reach the file.
class CsvTextFile : public CsvFile {
public:
    using CsvFile::CsvFile;
    ~CsvTextFile() override;

    void Reset() override;
    bool IsOpened() const override { return opened_; }
    bool Eof() const override { return !FileRecordsLeft() && writtenIndex_ >= written_.size(); }
    bool EndLine() override;
    // True also at the end (with no fields); false for a record whose quoted
    // field is never closed before the end of the file.
    bool ReadRecord(CsvFields& fields) override;
    std::wstring ReadLine() override;
    // Why the last Open could not read the file (kRead when it could).
    zk::FileReadResult ReadResult() const { return readResult_; }

protected:
    bool WriteEncodedField(const std::wstring& encoded) override;
    bool DoOpen(TextConversion conversion) override;
    bool DoCreate() override;
    bool DoClose() override;

private:
    bool FileRecordsLeft() const { return lineReady_ || !file_.AtEnd(); }
    // The file's next record into record_.
    void NextFileRecord();

    bool opened_ = false;
    TextFileLines file_;
    std::wstring record_;
    std::wstring continuation_;
    bool lineReady_ = false;  // record_ holds the first line, not yet read
    std::vector<std::wstring> written_;
    size_t writtenIndex_ = 0;
    std::wstring pendingLine_;
    zk::FileReadResult readResult_ = zk::FileReadResult::kRead;
};

} // namespace zkx
