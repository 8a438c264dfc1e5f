#pragma once

#include "zk/csv/csv_file.h"
#include "zk/csv/text_file_lines.h"
#include "zk/platform/file_read.h"

#include <functional>
#include <string_view>
#include <vector>

namespace zkx {

// The CSV reader: Open loads the file's bytes and detects the separator from
// the first line when none is set; each read decodes one record piece by
// piece, joining the physical lines of a quoted field that spans line
// breaks, and splits it as it goes, so only the bytes, a piece of the record
// and its fields are held, never the whole file or a whole long line as wide
// text. Its write operations only build lines in memory, read after the
// file's; they never reach the file.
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
    // Answers where the text of the record it has not taken begins, or
    // kStopReading.
    using RecordTaker = std::function<size_t(std::wstring_view text, size_t position, bool recordEnded)>;

    bool FileRecordsLeft() const { return !file_.AtEnd(); }
    enum class RecordPass {
        kWhole,  // the record, the last time it is read
        kAgain,  // the record, to be read once more
    };
    // The file's next record handed to take piece by piece, and once more
    // with recordEnded set when it is complete; take may answer
    // kStopReading instead, and the result is then false.
    bool ReadFileRecord(const RecordTaker& take, RecordPass pass);
    // The next record split into fields, which it overwrites.
    bool SplitFileRecord(CsvFields& fields);

    bool opened_ = false;
    TextFileLines file_;
    std::wstring window_;  // the record's text not yet taken
    std::vector<std::wstring> written_;
    size_t writtenIndex_ = 0;
    std::wstring pendingLine_;
    zk::FileReadResult readResult_ = zk::FileReadResult::kRead;
};

} // namespace zkx
