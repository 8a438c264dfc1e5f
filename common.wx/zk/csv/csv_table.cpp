/*
 * Builds CSV text in one string and reads records back from the same string. Writing appends at
 * the end while reading moves its own position forward, so records can be read as soon as they are
 * written. A count of fields in the current line decides where separators go.
 */
#include "zk/csv/csv_table.h"

namespace zkx {

CsvTable::CsvTable() : separator_(L","), lineEnd_(L"\n"), quote_(kDefaultCsvQuote) {}

CsvTable::CsvTable(std::wstring separator, std::wstring lineEnd, std::wstring quote)
    : separator_(std::move(separator)), lineEnd_(std::move(lineEnd)), quote_(std::move(quote))
{
}

CsvTableSequential::CsvTableSequential(std::wstring text) : text_(std::move(text)) {}

CsvTableSequential::CsvTableSequential(std::wstring separator, std::wstring lineEnd, std::wstring quote)
    : CsvTable(std::move(separator), std::move(lineEnd), std::move(quote))
{
}

CsvTableSequential::CsvTableSequential(std::wstring text, std::wstring separator, std::wstring lineEnd,
                                       std::wstring quote)
    : CsvTable(std::move(separator), std::move(lineEnd), std::move(quote)), text_(std::move(text))
{
}

void CsvTableSequential::Reset()
{
    text_.clear();
    readPosition_ = 0;
    fieldsInLine_ = 0;
}

void CsvTableSequential::WriteField(const std::wstring& field)
{
    if (fieldsInLine_ > 0)
        text_ += separator_;
    // The separator and line end characters go along so that a field holding one is quoted. The
    // field's index matters too: an empty first field comes out as a pair of quotes, which keeps
    // its line from looking blank.
    text_ += EncodeCsvField(field, CsvFieldKind::kValue, quote_, separator_ + lineEnd_, fieldsInLine_);
    ++fieldsInLine_;
}

void CsvTableSequential::EndLine()
{
    text_ += lineEnd_;
    fieldsInLine_ = 0;
}

void CsvTableSequential::WriteRecord(const CsvString& record)
{
    // A line begun with WriteField is ended first, so the record never joins it.
    if (fieldsInLine_ > 0)
        EndLine();
    for (const auto& field : record.GetFields())
        WriteField(field);
    EndLine();
}

std::wstring CsvTableSequential::ReadLine()
{
    SkipCsvChars(text_, readPosition_, lineEnd_);
    if (readPosition_ >= text_.size())
        return {};
    bool unterminated = false;
    std::wstring line = CsvString::GetNextField(text_, readPosition_, lineEnd_, quote_,
                                                CsvString::FieldStart::kNext, unterminated);
    // Passing the line end now makes Eof() true right after the last line, which ReadRecord relies
    // on to leave fields untouched.
    SkipCsvChars(text_, readPosition_, lineEnd_);
    return line;
}

bool CsvTableSequential::ReadRecord(CsvFields& fields)
{
    if (Eof())
        return false;
    return SplitCsvLine(ReadLine(), fields, separator_, quote_);
}

} // namespace zkx
