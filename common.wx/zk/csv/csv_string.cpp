#include "zk/csv/csv_string.h"

namespace zkx {
namespace {

constexpr std::wstring_view kFieldGap = L" \n\r";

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

std::wstring CsvString::GetNextField(std::wstring_view line, size_t& position, std::wstring_view separator,
                                     std::wstring_view quote, FieldStart start, bool& unterminated)
{
    unterminated = false;
    SkipCsvChars(line, position, kFieldGap);
    if (position >= line.size())
        return {};
    if (start == FieldStart::kNext && StartsWithAt(line, position, separator))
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
    std::wstring field(line.substr(position, end - position));
    position = end;
    if (inside) {
        unterminated = true;
        return field;
    }
    SkipCsvChars(line, position, kFieldGap);
    return field;
}

std::wstring CsvString::GetNextFieldUnmangled(std::wstring_view line, size_t& position,
                                              std::wstring_view separator, std::wstring_view quote,
                                              FieldStart start, bool& unterminated)
{
    std::wstring_view field;
    const std::wstring raw = GetNextField(line, position, separator, quote, start, unterminated);
    field = raw;
    while (!field.empty() && IsTrimmedSpace(field.back()))
        field.remove_suffix(1);
    if (!field.empty() && IsCsvQuote(field.front(), quote) && IsCsvQuote(field.back(), quote)) {
        field.remove_prefix(1);
        if (!field.empty())
            field.remove_suffix(1);
    }
    if (!field.empty() && field.front() == L'\\')
        field.remove_prefix(1);
    return UnescapeCsvField(field, quote);
}

bool SplitCsvLine(std::wstring_view line, CsvFields& fields, std::wstring separator, std::wstring_view quote)
{
    fields.clear();
    if (separator.empty())
        separator = DetectCsvSeparator(line, quote);
    size_t position = 0;
    auto start = CsvString::FieldStart::kFirst;
    while (position < line.size()) {
        bool unterminated = false;
        std::wstring field = CsvString::GetNextFieldUnmangled(line, position, separator, quote, start, unterminated);
        if (unterminated)
            return false;
        fields.push_back(std::move(field));
        start = CsvString::FieldStart::kNext;
    }
    return true;
}

std::wstring JoinCsvFields(const CsvFields& fields, std::wstring_view separator, std::wstring_view quote)
{
    std::wstring line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line.append(separator);
        line += EncodeCsvField(fields[i], CsvFieldKind::kValue, quote, separator, i);
    }
    return line;
}

} // namespace zkx
