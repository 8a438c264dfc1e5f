#include "zk/csv/csv_text_file.h"

#include "zk/text_encoding/utf8.h"

#include <fstream>

namespace zkx {

CsvTextFile::~CsvTextFile()
{
    DoClose();
}

bool CsvTextFile::DoOpen(TextConversion conversion)
{
    std::string bytes;
    readResult_ = zk::ReadWholeFile(zk::WideToUtf8(fileName_), bytes);
    if (readResult_ != zk::FileReadResult::kRead)
        return false;
    auto text = DecodeTextFile(bytes, conversion);
    std::string().swap(bytes);
    if (!text)
        return false;
    lines_ = SplitTextLines(*text);
    text.reset();
    pendingLine_.clear();
    readIndex_ = 0;
    if (separator_.empty() && !lines_.empty())
        separator_ = DetectCsvSeparator(lines_.front(), quote_);
    JoinContinuationLines();
    opened_ = true;
    return true;
}

void CsvTextFile::JoinContinuationLines()
{
    std::vector<std::wstring> records;
    records.reserve(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::wstring record = std::move(lines_[i]);
        bool open = HasOpenCsvQuote(record, quote_);
        while (open && i + 1 < lines_.size()) {
            ++i;
            open ^= HasOpenCsvQuote(lines_[i], quote_);
            record.append(L"\\n").append(lines_[i]);
        }
        records.push_back(std::move(record));
    }
    lines_ = std::move(records);
}

bool CsvTextFile::DoCreate()
{
    if (Exists())
        return false;
    std::ofstream file(zk::WideToUtf8(fileName_), std::ios::binary);
    if (!file)
        return false;
    lines_.clear();
    pendingLine_.clear();
    readIndex_ = 0;
    opened_ = true;
    return true;
}

bool CsvTextFile::DoClose()
{
    if (!opened_)
        return false;
    if (!pendingLine_.empty())
        EndLine();
    lines_.clear();
    readIndex_ = 0;
    opened_ = false;
    return true;
}

void CsvTextFile::Reset()
{
    lines_.clear();
    pendingLine_.clear();
    readIndex_ = 0;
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
    lines_.push_back(std::move(pendingLine_));
    pendingLine_.clear();
    fieldsInLine_ = 0;
    return true;
}

std::wstring CsvTextFile::ReadLine()
{
    if (Eof())
        return {};
    return lines_[readIndex_++];
}

bool CsvTextFile::ReadRecord(CsvFields& fields)
{
    return SplitCsvLine(ReadLine(), fields, separator_, quote_);
}

} // namespace zkx
