#include "zk/csv/csv_file.h"

#include "zk/text_encoding/utf8.h"

#include <filesystem>

namespace zkx {

CsvFile::CsvFile() : quote_(kDefaultCsvQuote) {}

CsvFile::CsvFile(std::wstring fileName) : fileName_(std::move(fileName)), quote_(kDefaultCsvQuote) {}

CsvFile::CsvFile(std::wstring separator, std::wstring quote)
    : separator_(std::move(separator)), quote_(std::move(quote))
{
}

CsvFile::CsvFile(std::wstring fileName, std::wstring separator, std::wstring quote)
    : fileName_(std::move(fileName)), separator_(std::move(separator)), quote_(std::move(quote))
{
}

bool CsvFile::Open(TextConversion conversion)
{
    DoClose();
    return DoOpen(conversion);
}

bool CsvFile::Open(const std::wstring& fileName, TextConversion conversion)
{
    fileName_ = fileName;
    return Open(conversion);
}

bool CsvFile::Create(const std::wstring& fileName)
{
    fileName_ = fileName;
    DoClose();
    return DoCreate();
}

bool CsvFile::Close()
{
    return DoClose();
}

// A field holding any separator the reader may detect is quoted, not only one
// holding the file's own: the first line decides the separator on reading.
std::wstring CsvFile::QuotedSpecials() const
{
    return separator_ + L",;\t";
}

bool CsvFile::WriteField(const std::wstring& field)
{
    const size_t index = fieldsInLine_++;
    return WriteEncodedField(EncodeCsvField(field, CsvFieldKind::kValue, quote_, QuotedSpecials(), index));
}

bool CsvFile::WriteTextField(const std::wstring& text)
{
    const size_t index = fieldsInLine_++;
    return WriteEncodedField(EncodeCsvField(text, CsvFieldKind::kText, quote_, QuotedSpecials(), index));
}

bool CsvFile::Exists() const
{
    // One look at the file answers both questions.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(zk::WideToUtf8(fileName_), error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

} // namespace zkx
