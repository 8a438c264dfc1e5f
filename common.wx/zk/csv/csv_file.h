#pragma once

#include "zk/csv/csv_string.h"
#include "zk/csv/text_file_decoding.h"

#include <string>

namespace zkx {

// A CSV file of the program's dialect. The writer (CsvFileSequential) saves
// UTF-16LE with a byte-order mark and CR LF line ends; the reader
// (CsvTextFile) decodes the file one record at a time.
class CsvFile {
public:
    CsvFile();
    explicit CsvFile(std::wstring fileName);
    CsvFile(std::wstring separator, std::wstring quote);
    CsvFile(std::wstring fileName, std::wstring separator, std::wstring quote);
    virtual ~CsvFile() = default;
    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;

    bool Open(TextConversion conversion = TextConversion::kAuto);
    bool Open(const std::wstring& fileName, TextConversion conversion);
    bool Create(const std::wstring& fileName);
    bool Close();

    // Empty: the reader detects the separator from the first line.
    void SetSeparator(const std::wstring& separator) { separator_ = separator; }
    void SetQuote(const std::wstring& quote) { quote_ = quote; }
    const std::wstring& GetSeparator() const { return separator_; }
    const std::wstring& GetFileName() const { return fileName_; }

    // A text that does not begin with an ASCII letter gets the backslash
    // prefix, so a text of digits never reads back as a number.
    bool WriteField(const std::wstring& field);
    bool WriteTextField(const std::wstring& text);

    virtual void Reset() = 0;
    virtual bool Exists() const;
    virtual bool IsOpened() const = 0;
    virtual bool Eof() const = 0;
    virtual bool EndLine() = 0;
    virtual bool ReadRecord(CsvFields& fields) = 0;
    virtual std::wstring ReadLine() = 0;

protected:
    virtual bool WriteEncodedField(const std::wstring& encoded) = 0;
    virtual bool DoOpen(TextConversion conversion) = 0;
    virtual bool DoCreate() = 0;
    virtual bool DoClose() = 0;

    std::wstring fileName_;
    std::wstring separator_;
    std::wstring quote_;
    size_t fieldsInLine_ = 0;  // set back by EndLine

private:
    std::wstring QuotedSpecials() const;
};

} // namespace zkx
