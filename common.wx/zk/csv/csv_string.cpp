/*
 * Splits a CSV record into fields and joins fields back into a line. NextRawField finds where a
 * field ends and UnmangleField turns its raw text into the value; the static methods of CsvString
 * and CsvRecordSplitter both go through this pair. The splitter may be given a record in several
 * Take calls, followed by one Finish, which cuts the list to size. SplitCsvLine does this in a
 * single step for a whole line, and CsvString's constructor builds on it.
 */
#include "zk/csv/csv_string.h"

#include <algorithm>

namespace zkx {
namespace {

// TAB is left out because it can be the separator: skipping it would swallow the empty field in
// `a\t\tb`.
constexpr std::wstring_view kFieldGap = L" \n\r";

// An empty prefix matches nowhere, so without a separator the whole line is one field. The
// position must not lie past the end of the text, or compare throws.
bool StartsWithAt(std::wstring_view text, size_t position, std::wstring_view prefix)
{
    return !prefix.empty() && text.compare(position, prefix.size(), prefix) == 0;
}

bool IsTrimmedSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

} // namespace

CsvString::CsvString() : separator_(L","), quote_(kDefaultCsvQuote) {}

// Detection uses the parameter `quote`, not quote_, which is declared after separator_ and so not
// yet initialized here. A line that shows no separator leaves separator_ empty.
CsvString::CsvString(const std::wstring& line, const std::wstring& separator, const std::wstring& quote)
    : separator_(separator.empty() ? DetectCsvSeparator(line, quote) : separator), quote_(quote)
{
    complete_ = SplitCsvLine(line, fields_, separator_, quote_);
}

CsvString::CsvString(CsvFields fields)
    : fields_(std::move(fields)), separator_(L","), quote_(kDefaultCsvQuote)
{
}

std::wstring CsvString::GetText() const
{
    return JoinCsvFields(fields_, separator_, quote_);
}

std::wstring CsvString::GetText(const std::wstring& separator, const std::wstring& quote) const
{
    return JoinCsvFields(fields_, separator, quote);
}

namespace {

// GetNextField's field as a view into the line.
std::wstring_view NextRawField(std::wstring_view line, size_t& position, std::wstring_view separator,
                               std::wstring_view quote, CsvString::FieldStart start, bool& unterminated)
{
    unterminated = false;
    SkipCsvChars(line, position, kFieldGap);
    if (position >= line.size())
        return {};
    // After a field the position stays on the separator, which is stepped over here. In `a,b,`
    // this reaches the end of the line and gives the empty last field.
    if (start == CsvString::FieldStart::kNext && StartsWithAt(line, position, separator))
        position += separator.size();
    if (position >= line.size())
        return {};

    // Nearly every file has a one-character separator: that one is compared
    // as a character, not as a string at every position.
    const auto atSeparator = [&](size_t at) {
        return separator.size() == 1 ? line[at] == separator[0] : StartsWithAt(line, at, separator);
    };
    bool inside = false;
    size_t end = position;
    for (; end < line.size(); ++end) {
        if (IsCsvQuote(line[end], quote))
            inside = !inside;
        else if (!inside && atSeparator(end))
            break;
    }
    const std::wstring_view field = line.substr(position, end - position);
    position = end;
    if (inside) {
        unterminated = true;
        return field;
    }
    SkipCsvChars(line, position, kFieldGap);
    return field;
}

// GetNextFieldUnmangled's text made from the raw field, into text.
void UnmangleField(std::wstring_view field, std::wstring_view quote, std::wstring& text)
{
    // Trimming comes first, since blanks after a closing quote would hide it from the test below.
    // White space inside the quotes is kept.
    while (!field.empty() && IsTrimmedSpace(field.back()))
        field.remove_suffix(1);
    if (!field.empty() && IsCsvQuote(field.front(), quote) && IsCsvQuote(field.back(), quote)) {
        field.remove_prefix(1);
        // A field that is a single quote character is both front and back, and is already empty
        // here.
        if (!field.empty())
            field.remove_suffix(1);
    }
    // Stripped after the quotes because the writer puts this backslash inside them, and before
    // unescaping, which would otherwise read it as the start of an escape.
    if (!field.empty() && field.front() == L'\\')
        field.remove_prefix(1);
    UnescapeCsvFieldInto(field, quote, text);
}

} // namespace

std::wstring CsvString::GetNextField(std::wstring_view line, size_t& position, std::wstring_view separator,
                                     std::wstring_view quote, FieldStart start, bool& unterminated)
{
    return std::wstring(NextRawField(line, position, separator, quote, start, unterminated));
}

// An unterminated field can keep its opening quote: `"b` comes back unchanged, with `unterminated`
// set.
std::wstring CsvString::GetNextFieldUnmangled(std::wstring_view line, size_t& position,
                                              std::wstring_view separator, std::wstring_view quote,
                                              FieldStart start, bool& unterminated)
{
    std::wstring text;
    UnmangleField(NextRawField(line, position, separator, quote, start, unterminated), quote, text);
    return text;
}

// The list is held by reference and the separator and quote as views, so all three must outlive
// the splitter.
CsvRecordSplitter::CsvRecordSplitter(CsvFields& fields, std::wstring_view separator, std::wstring_view quote)
    : fields_(fields), separator_(separator), quote_(quote)
{
}

size_t CsvRecordSplitter::Take(std::wstring_view text, size_t position, bool recordEnded)
{
    // A field's end is certain once the separator after it was seen whole,
    // or a character after the gap that follows it.
    const size_t lookahead = std::max<size_t>(separator_.size(), 1);
    while (position < text.size() && !unterminated_) {
        size_t next = position;
        bool unterminated = false;
        const std::wstring_view raw = NextRawField(
            text, next, separator_, quote_, first_ ? CsvString::FieldStart::kFirst : CsvString::FieldStart::kNext,
            unterminated);
        // With the separator `;`, the piece `ab` is not taken, since more of the field may follow;
        // `ab;` gives `ab` and answers 2, the place of the separator. An open quote also waits
        // here until the record has ended.
        if (!recordEnded && next + lookahead > text.size())
            return position;
        if (unterminated) {
            unterminated_ = true;
            return text.size();
        }
        if (count_ == fields_.size())
            fields_.emplace_back();
        // The raw field is a view into `text`, so `text` must not be the storage of a string in
        // the list.
        UnmangleField(raw, quote_, fields_[count_++]);
        // Needed for the loop to move on: in `,b` the empty first field leaves the position at 0,
        // and only the next round steps over the separator.
        first_ = false;
        position = next;
    }
    return position;
}

bool CsvRecordSplitter::Finish()
{
    fields_.resize(count_);
    return !unterminated_;
}

CsvFieldCounter::CsvFieldCounter(std::wstring_view separator, std::wstring_view quote)
    : separator_(separator.size() == 1 ? separator[0] : 0),
      quote_(quote.size() == 1 ? quote[0] : 0),
      counting_(separator.size() == 1)
{
}

void CsvFieldCounter::Take(std::wstring_view piece)
{
    any_ = any_ || !piece.empty();
    if (!counting_)
        return;
    // Kept in locals, so the loop runs in registers.
    bool inside = inside_;
    size_t separators = separators_;
    for (const wchar_t c : piece) {
        // Quotes are tested before separators, as in NextRawField, so both agree on what is
        // inside. The test for 0 keeps a null character in the text from counting as a quote when
        // there is none.
        if (c == quote_ && quote_ != 0)
            inside = !inside;
        else if (c == separator_ && !inside)
            ++separators;
    }
    inside_ = inside;
    separators_ = separators;
}

// The separator is taken by value so that a detected one can replace it and live as long as the
// splitter that views it.
bool SplitCsvLine(std::wstring_view line, CsvFields& fields, std::wstring separator, std::wstring_view quote)
{
    if (separator.empty())
        separator = DetectCsvSeparator(line, quote);
    CsvRecordSplitter splitter(fields, separator, quote);
    splitter.Take(line, 0, true);
    return splitter.Finish();
}

std::wstring JoinCsvFields(const CsvFields& fields, std::wstring_view separator, std::wstring_view quote)
{
    std::wstring line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line.append(separator);
        // The separator serves as the set of characters that force quotes. Fields are written as
        // kValue, so `12` gets no backslash in front.
        line += EncodeCsvField(fields[i], CsvFieldKind::kValue, quote, separator, i);
    }
    return line;
}

} // namespace zkx
