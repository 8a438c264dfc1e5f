#include "zk/csv/csv_text_file.h"

#include "zk/text_encoding/utf8.h"

#include <fstream>

namespace zkx {
namespace {

constexpr size_t kKeptRecordCapacity = size_t{1} << 16;

} // namespace

CsvTextFile::~CsvTextFile()
{
    DoClose();
}

bool CsvTextFile::DoOpen(TextConversion conversion)
{
    std::string bytes;
    readResult_ = zk::ReadWholeFile(zk::WideToUtf8(fileName_), bytes);
    if (readResult_ != zk::FileReadResult::kRead || !file_.Load(std::move(bytes), conversion))
        return false;
    written_.clear();
    writtenIndex_ = 0;
    pendingLine_.clear();
    lineReady_ = file_.Next(record_);
    if (separator_.empty() && lineReady_)
        separator_ = DetectCsvSeparator(record_, quote_);
    opened_ = true;
    return true;
}

// A line with an open quote goes on in the next, joined by an escaped line
// feed; the last line stays as it is. The file's bytes go with its last
// record, before that record is split.
void CsvTextFile::NextFileRecord()
{
    if (!lineReady_)
        file_.Next(record_);
    lineReady_ = false;
    bool open = HasOpenCsvQuote(record_, quote_);
    while (open && file_.Next(continuation_)) {
        open ^= HasOpenCsvQuote(continuation_, quote_);
        record_.append(L"\\n").append(continuation_);
    }
    if (file_.AtEnd())
        file_.Clear();
}

bool CsvTextFile::DoCreate()
{
    if (Exists())
        return false;
    std::ofstream file(zk::WideToUtf8(fileName_), std::ios::binary);
    if (!file)
        return false;
    Reset();
    opened_ = true;
    return true;
}

bool CsvTextFile::DoClose()
{
    if (!opened_)
        return false;
    if (!pendingLine_.empty())
        EndLine();
    Reset();
    opened_ = false;
    return true;
}

void CsvTextFile::Reset()
{
    file_.Clear();
    lineReady_ = false;
    std::wstring().swap(record_);
    std::wstring().swap(continuation_);
    written_.clear();
    writtenIndex_ = 0;
    pendingLine_.clear();
}

bool CsvTextFile::WriteEncodedField(const std::wstring& encoded)
{
    if (!pendingLine_.empty())
        pendingLine_ += separator_;
    pendingLine_ += encoded;
    return true;
}

bool CsvTextFile::EndLine()
{
    written_.push_back(std::move(pendingLine_));
    pendingLine_.clear();
    fieldsInLine_ = 0;
    return true;
}

std::wstring CsvTextFile::ReadLine()
{
    if (FileRecordsLeft()) {
        NextFileRecord();
        return record_;
    }
    if (writtenIndex_ < written_.size())
        return written_[writtenIndex_++];
    return {};
}

bool CsvTextFile::ReadRecord(CsvFields& fields)
{
    if (!FileRecordsLeft())
        return SplitCsvLine(ReadLine(), fields, separator_, quote_);
    NextFileRecord();
    const bool complete = SplitCsvLine(record_, fields, separator_, quote_);
    // A record of megabytes is not kept once its fields are out.
    if (record_.capacity() > kKeptRecordCapacity)
        std::wstring().swap(record_);
    return complete;
}

} // namespace zkx
