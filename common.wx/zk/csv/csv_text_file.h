#pragma once

#include "zk/csv/csv_file.h"
#include "zk/platform/file_read.h"

#include <vector>

namespace zkx {

// The CSV reader: Open loads and decodes the whole file, detects the
// separator from the first line when none is set and joins the physical
// lines of a record whose quoted field spans line breaks. Its write
// operations only build lines in memory; they never reach the file.
class CsvTextFile : public CsvFile {
public:
    using CsvFile::CsvFile;
    ~CsvTextFile() override;

    void Reset() override;
    bool IsOpened() const override { return opened_; }
    bool Eof() const override { return readIndex_ >= lines_.size(); }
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
    void JoinContinuationLines();

    bool opened_ = false;
    std::vector<std::wstring> lines_;
    std::wstring pendingLine_;
    size_t readIndex_ = 0;
    zk::FileReadResult readResult_ = zk::FileReadResult::kRead;
};

} // namespace zkx
