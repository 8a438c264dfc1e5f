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

// A record split as its text arrives in pieces, so a record of megabytes
// need never be held whole: a field is taken once the text after it shows
// where it ends, and the text before it may then go. The strings already in
// fields are written over, so a reader that passes the same list record
// after record does not allocate for every field.
class CsvRecordSplitter {
public:
    CsvRecordSplitter(CsvFields& fields, std::wstring_view separator, std::wstring_view quote);

    // Takes the fields of the record's text from position on whose end is
    // certain: all of them when the record ends with text. Answers where the
    // text not taken begins, to be given again with what follows it. The
    // character at position 0 of text must be the record's first (a
    // byte-order mark there is skipped) when position is 0.
    size_t Take(std::wstring_view text, size_t position, bool recordEnded);
    // Cuts fields to the fields taken; false when the record ended inside a
    // quoted field, whose text is then dropped.
    bool Finish();

private:
    CsvFields& fields_;
    std::wstring_view separator_;
    std::wstring_view quote_;
    size_t count_ = 0;
    bool first_ = true;
    bool unterminated_ = false;
};

// How many fields a record has, counted as its text comes in pieces, so a
// reader can make their list at its size before it splits them: a
// separator outside quotes ends one. Exact for a separator of one
// character; none are counted for a longer one.
class CsvFieldCounter {
public:
    CsvFieldCounter(std::wstring_view separator, std::wstring_view quote);

    void Take(std::wstring_view piece);
    size_t Count() const { return any_ ? separators_ + 1 : 0; }

private:
    wchar_t separator_ = 0;
    wchar_t quote_ = 0;  // 0 for none
    bool counting_ = false;
    bool inside_ = false;
    bool any_ = false;
    size_t separators_ = 0;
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
