#pragma once

#include "zk/csv/csv_string.h"

#include <string>

namespace zkx {

// CSV text built and read in memory, as the oscilloscope export assembles it.
class CsvTable {
public:
    CsvTable();
    CsvTable(std::wstring separator, std::wstring lineEnd, std::wstring quote);
    virtual ~CsvTable() = default;

    virtual void Reset() = 0;
    virtual void WriteField(const std::wstring& field) = 0;
    virtual void EndLine() = 0;
    virtual void WriteRecord(const CsvString& record) = 0;
    virtual const std::wstring& GetText() const = 0;
    // False at the end of the text (fields untouched) and for a record whose
    // quoted field is never closed.
    virtual bool ReadRecord(CsvFields& fields) = 0;
    // The next raw line (quotes kept); empty lines are skipped.
    virtual std::wstring ReadLine() = 0;

    void SetSeparator(const std::wstring& separator) { separator_ = separator; }
    void SetQuote(const std::wstring& quote) { quote_ = quote; }
    void SetLineEnd(const std::wstring& lineEnd) { lineEnd_ = lineEnd; }

protected:
    std::wstring separator_;
    std::wstring lineEnd_;
    std::wstring quote_;
};

class CsvTableSequential : public CsvTable {
public:
    CsvTableSequential() = default;
    explicit CsvTableSequential(std::wstring text);
    CsvTableSequential(std::wstring separator, std::wstring lineEnd, std::wstring quote);
    CsvTableSequential(std::wstring text, std::wstring separator, std::wstring lineEnd, std::wstring quote);

    // Empties the text; reading starts again at its beginning.
    void Reset() override;
    void WriteField(const std::wstring& field) override;
    void EndLine() override;
    void WriteRecord(const CsvString& record) override;
    const std::wstring& GetText() const override { return text_; }
    bool ReadRecord(CsvFields& fields) override;
    std::wstring ReadLine() override;

    bool Eof() const { return readPosition_ >= text_.size(); }

private:
    std::wstring text_;
    size_t readPosition_ = 0;
    size_t fieldsInLine_ = 0;
};

} // namespace zkx
