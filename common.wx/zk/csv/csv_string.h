#pragma once

#include "zk/csv/csv_format.h"

#include <string>
#include <vector>

namespace zkx {

using CsvFields = std::vector<std::wstring>;

// One CSV line split into fields with a separator and a quote, and joined
// back. A plain value: it splits in its constructor.
class CsvString {
public:
    CsvString();
    // An empty separator is detected from the line.
    CsvString(const std::wstring& line, const std::wstring& separator,
              const std::wstring& quote = kDefaultCsvQuote);
    explicit CsvString(CsvFields fields);

    const CsvFields& GetFields() const { return fields_; }
    const std::wstring& GetSeparator() const { return separator_; }
    const std::wstring& GetQuote() const { return quote_; }
    void SetSeparator(const std::wstring& separator) { separator_ = separator; }
    void SetQuote(const std::wstring& quote) { quote_ = quote; }
    void AddField(const std::wstring& field) { fields_.push_back(field); }
    // False when the line ended inside a quoted field.
    bool IsComplete() const { return complete_; }

    std::wstring GetText() const;
    std::wstring GetText(const std::wstring& separator, const std::wstring& quote) const;

    enum class FieldStart {
        kFirst,  // a separator here stands after an empty first field
        kNext,   // a separator here is the one before this field
    };
    // The raw text of the next field (quotes and escapes still in it); moves
    // the position behind it. A quote left open to the end of the line gives
    // the rest of the line and sets `unterminated`.
    static std::wstring GetNextField(std::wstring_view line, size_t& position,
                                     std::wstring_view separator, std::wstring_view quote,
                                     FieldStart start, bool& unterminated);
    // The next field as text: trailing white space trimmed, enclosing quotes,
    // the leading backslash and the escapes removed.
    static std::wstring GetNextFieldUnmangled(std::wstring_view line, size_t& position,
                                              std::wstring_view separator, std::wstring_view quote,
                                              FieldStart start, bool& unterminated);

private:
    CsvFields fields_;
    std::wstring separator_;
    std::wstring quote_;
    bool complete_ = true;
};

// Splits a line into `fields` (an empty line gives none). The separator is
// detected from the line when empty. False when the line ends inside a
// quoted field; `fields` then holds the fields before it.
bool SplitCsvLine(std::wstring_view line, CsvFields& fields, std::wstring separator,
                  std::wstring_view quote);

// Each field escaped and quoted, joined by the separator; no line end.
std::wstring JoinCsvFields(const CsvFields& fields, std::wstring_view separator,
                           std::wstring_view quote);

} // namespace zkx
