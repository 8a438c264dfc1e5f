#pragma once

#include "zk/csv/csv_file.h"
#include "zk/platform/atomic_file.h"

namespace zkx {

// The CSV writer. The file is saved whole on Close (or destruction): until
// then the old file stays as it was, and a write that failed anywhere,
// byte-order mark included, makes Close fail and keeps the old file.
class CsvFileSequential : public CsvFile {
public:
    using CsvFile::CsvFile;
    ~CsvFileSequential() override;

    // Starts the file over: only the byte-order mark remains.
    void Reset() override;
    bool IsOpened() const override { return file_.IsOpen(); }
    // A writer is always at its end and never reads.
    bool Eof() const override { return true; }
    bool EndLine() override;
    bool ReadRecord(CsvFields&) override { return false; }
    std::wstring ReadLine() override { return {}; }

    // The text as it is, no escapes or quotes; the start-of-line state stays,
    // so a block of ready-made lines can close the file.
    bool WriteRawField(const std::wstring& text);
    bool WriteRecord(const CsvString& record);

    // The system error code of the first failure, 0 when none.
    int Error() const { return file_.Error(); }

protected:
    bool WriteEncodedField(const std::wstring& encoded) override;
    bool DoOpen(TextConversion) override { return false; }
    bool DoCreate() override;
    bool DoClose() override;

private:
    bool WriteText(std::wstring_view text);

    zk::AtomicFile file_;
    bool startOfLine_ = true;
    std::string scratch_;  // the UTF-16 bytes of one write
};

} // namespace zkx
