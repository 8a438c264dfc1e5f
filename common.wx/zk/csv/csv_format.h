#pragma once

// The rules of the program's CSV dialect, shared by the files, the in-memory
// tables and CsvString. On the way out a field is escaped (quotes doubled,
// backslashes doubled, TAB as "\t") and enclosed in quotes when it holds a
// character that would end or change it; text fields that do not begin with
// an ASCII letter get one leading backslash, which the reader removes.

#include <string>
#include <string_view>

namespace zkx {

inline const std::wstring kDefaultCsvQuote = L"\"";

enum class CsvFieldKind {
    kValue,  // numbers and keys: written as they are
    kText,   // texts: prefixed with a backslash unless they begin with a letter
};

bool IsAsciiLetter(wchar_t c);

// Doubles the quote and backslashes and writes TAB as "\t". A result that
// would begin with a backslash (and any text field not beginning with a
// letter) gets one more in front, the one the reader strips first.
std::wstring EscapeCsvField(std::wstring_view field, std::wstring_view quote,
                            CsvFieldKind kind = CsvFieldKind::kValue);

// Encloses the escaped field in the quote when it holds a character of
// `specials`, the quote, a line feed, a carriage return or an apostrophe, or
// when it begins or ends with white space the reader would drop.
std::wstring QuoteCsvField(std::wstring_view quote, std::wstring escaped,
                           std::wstring_view specials);

// The reading side of EscapeCsvField: "\\n" gives a line feed, "\\t" a TAB,
// "\\\\" one backslash, a doubled quote one quote; other text stays.
std::wstring UnescapeCsvField(std::wstring_view field, std::wstring_view quote);
// The same into text, whose storage is reused.
void UnescapeCsvFieldInto(std::wstring_view field, std::wstring_view quote, std::wstring& text);

// Escaped and quoted for writing at position `index` of a record. An empty
// first field is written as two quotes so the record keeps it.
std::wstring EncodeCsvField(std::wstring_view field, CsvFieldKind kind, std::wstring_view quote,
                            std::wstring_view specials, size_t index);

// ",", ";" or "\t" as the line shows it, "" when it shows none.
std::wstring DetectCsvSeparator(std::wstring_view line, std::wstring_view quote);

// The same for a line that comes in pieces, so a line of megabytes need not
// be held whole to know its separator.
class CsvSeparatorDetector {
public:
    explicit CsvSeparatorDetector(std::wstring_view quote) : quote_(quote) {}

    void Take(std::wstring_view piece);
    // What the line taken shows.
    std::wstring Separator() const;

private:
    // The text before the first quote: the last character of it other than a blank.
    void TakeBeforeQuote(std::wstring_view text);
    // The text from the first quote on, until a character other than a
    // blank outside quotes decides.
    void TakeFromQuote(std::wstring_view text);

    std::wstring quote_;
    bool comma_ = false;
    bool semicolon_ = false;
    bool tab_ = false;
    bool quoteFound_ = false;
    bool quoteLookDone_ = false;
    bool insideQuotes_ = false;
    wchar_t lastBeforeQuote_ = 0;
    wchar_t afterQuote_ = 0;  // the separator the text from the first quote on shows, 0 for none
    // Text not yet known to stand before the first quote: the end of what was
    // taken, where a quote of several characters may begin.
    std::wstring pending_;
};

// Moves past a byte-order mark at the start of the line and then over every
// character of `chars`.
void SkipCsvChars(std::wstring_view line, size_t& position, std::wstring_view chars);

// An odd number of quote characters: a record that was closed before the
// text is open after it, and the other way round.
bool HasOpenCsvQuote(std::wstring_view line, std::wstring_view quote);

// The quote counts only when it is exactly one character.
inline bool IsCsvQuote(wchar_t c, std::wstring_view quote)
{
    return quote.size() == 1 && c == quote[0];
}

} // namespace zkx
