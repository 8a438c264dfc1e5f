/*
 * Turns a field's text into its written CSV form and back, and works out which separator a line
 * uses. On the way out EncodeCsvField escapes first and encloses second, so the enclosing quotes
 * are not doubled. Unescaping expects the enclosing quotes and the leading backslash to be gone
 * already. CsvSeparatorDetector gathers its state over Take calls made in line order, and
 * Separator judges what they left. The character sets here have to agree with what the reader in
 * csv_string.cpp skips and trims, or fields would not come back as written.
 */
#include "zk/csv/csv_format.h"

#include <algorithm>

namespace zkx {
namespace {

// The same set as IsTrimmedSpace in csv_string.cpp: a field ending in a character missing here
// would be written bare and lose it when read.
bool IsTrailingSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

// What the reader skips in front of a field.
bool IsLeadingSkipped(wchar_t c)
{
    return c == L' ' || c == L'\n' || c == L'\r' || c == 0xFEFF || c == 0xFFFE;
}

bool IsSeparatorChar(wchar_t c)
{
    return c == L',' || c == L';' || c == L'\t';
}

} // namespace

bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

std::wstring EscapeCsvField(std::wstring_view field, std::wstring_view quote, CsvFieldKind kind)
{
    const bool plain = field.find_first_of(L"\\\t") == std::wstring_view::npos
                       && (quote.empty() || field.find(quote) == std::wstring_view::npos);
    std::wstring escaped;
    escaped.reserve(field.size() + 2);
    const bool textPrefix = kind == CsvFieldKind::kText && !field.empty() && !IsAsciiLetter(field[0]);
    // A field starting with TAB is written `\\t`: the reader strips one backslash and turns the
    // remaining `\t` into TAB. Without the extra one only a plain t would be left.
    if (textPrefix || (!field.empty() && (field[0] == L'\\' || field[0] == L'\t')))
        escaped += L'\\';
    if (plain)
        return escaped.append(field);
    for (size_t i = 0; i < field.size(); ++i) {
        const wchar_t c = field[i];
        if (!quote.empty() && field.compare(i, quote.size(), quote) == 0) {
            escaped.append(quote).append(quote);
            i += quote.size() - 1;
        } else if (c == L'\\') {
            escaped += L"\\\\";
        } else if (c == L'\t') {
            escaped += L"\\t";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::wstring QuoteCsvField(std::wstring_view quote, std::wstring escaped, std::wstring_view specials)
{
    // `specials` is a set of characters, so one character of a longer separator is enough to
    // enclose the field.
    const bool enclose = (!escaped.empty() && (IsLeadingSkipped(escaped.front()) || IsTrailingSpace(escaped.back())))
                         || escaped.find_first_of(L"\n\r'") != std::wstring::npos
                         || (!specials.empty() && escaped.find_first_of(specials) != std::wstring::npos)
                         || (!quote.empty() && escaped.find(quote) != std::wstring::npos);
    if (enclose)
        escaped.insert(0, quote).append(quote);
    return escaped;
}

std::wstring UnescapeCsvField(std::wstring_view field, std::wstring_view quote)
{
    std::wstring text;
    UnescapeCsvFieldInto(field, quote, text);
    return text;
}

// `field` must not view the storage of `text`, which is cleared before the loop reads `field`.
void UnescapeCsvFieldInto(std::wstring_view field, std::wstring_view quote, std::wstring& text)
{
    if (field.find(L'\\') == std::wstring_view::npos
        && (quote.empty() || field.find(quote) == std::wstring_view::npos)) {
        text.assign(field);
        return;
    }
    text.clear();
    text.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const wchar_t c = field[i];
        // Pairs are used up from left to right, so `\\n` gives a backslash and an n, not a line
        // feed. A backslash before another character, or at the end, stays.
        if (c == L'\\' && i + 1 < field.size()) {
            const wchar_t next = field[i + 1];
            if (next == L'n' || next == L't' || next == L'\\') {
                text += next == L'n' ? L'\n' : next == L't' ? L'\t' : L'\\';
                ++i;
                continue;
            }
        } else if (!quote.empty() && field.compare(i, quote.size(), quote) == 0
                   && field.compare(i + quote.size(), quote.size(), quote) == 0) {
            text.append(quote);
            i += 2 * quote.size() - 1;
            continue;
        }
        text += c;
    }
}

std::wstring EncodeCsvField(std::wstring_view field, CsvFieldKind kind, std::wstring_view quote,
                            std::wstring_view specials, size_t index)
{
    // An empty line splits into no fields, so a lone empty field needs the two quotes to come
    // back. Later empty fields are kept by the separator before them.
    if (field.empty() && index == 0) {
        std::wstring quotes(quote);
        return quotes.append(quote);
    }
    return QuoteCsvField(quote, EscapeCsvField(field, quote, kind), specials);
}

std::wstring DetectCsvSeparator(std::wstring_view line, std::wstring_view quote)
{
    CsvSeparatorDetector detector(quote);
    detector.Take(line);
    return detector.Separator();
}

void CsvSeparatorDetector::Take(std::wstring_view piece)
{
    comma_ = comma_ || piece.find(L',') != std::wstring_view::npos;
    semicolon_ = semicolon_ || piece.find(L';') != std::wstring_view::npos;
    tab_ = tab_ || piece.find(L'\t') != std::wstring_view::npos;
    if (quote_.empty())
        return;
    if (quoteFound_) {
        TakeFromQuote(piece);
        return;
    }
    std::wstring_view text = piece;
    if (!pending_.empty()) {
        pending_.append(piece);
        text = pending_;
    }
    const size_t firstQuote = text.find(quote_);
    if (firstQuote != std::wstring_view::npos) {
        TakeBeforeQuote(text.substr(0, firstQuote));
        quoteFound_ = true;
        TakeFromQuote(text.substr(firstQuote));
        pending_.clear();
        return;
    }
    // The last quote_.size() - 1 characters may begin a quote that the next piece completes. With
    // the quote `<>`, the piece `a<` gives up `a` and keeps `<`; a one-character quote keeps
    // nothing.
    const size_t before = text.size() - std::min(text.size(), quote_.size() - 1);
    TakeBeforeQuote(text.substr(0, before));
    // The copy is made before the assignment because `text` may be a view of pending_ itself.
    pending_ = std::wstring(text.substr(before));
}

void CsvSeparatorDetector::TakeBeforeQuote(std::wstring_view text)
{
    const size_t last = text.find_last_not_of(L' ');
    if (last != std::wstring_view::npos)
        lastBeforeQuote_ = text[last];
}

void CsvSeparatorDetector::TakeFromQuote(std::wstring_view text)
{
    // The first character outside quotes other than a blank ends the look, separator or not:
    // `"x,y";z` gives the semicolon, `"x" w,v` gives nothing.
    for (size_t i = 0; i < text.size() && !quoteLookDone_; ++i) {
        const wchar_t c = text[i];
        if (IsCsvQuote(c, quote_)) {
            insideQuotes_ = !insideQuotes_;
        } else if (!insideQuotes_ && c != L' ') {
            if (IsSeparatorChar(c))
                afterQuote_ = c;
            quoteLookDone_ = true;
        }
    }
}

std::wstring CsvSeparatorDetector::Separator() const
{
    // The flags also count characters inside quotes, so the places next to a quote are asked only
    // when more than one kind was seen.
    if (comma_ + semicolon_ + tab_ == 1)
        return comma_ ? L"," : semicolon_ ? L";" : L"\t";
    if (quoteFound_) {
        if (IsSeparatorChar(lastBeforeQuote_))
            return std::wstring(1, lastBeforeQuote_);
        if (afterQuote_ != 0)
            return std::wstring(1, afterQuote_);
    }
    if (tab_)
        return L"\t";
    if (semicolon_)
        return L";";
    if (comma_)
        return L",";
    return L"";
}

void SkipCsvChars(std::wstring_view line, size_t& position, std::wstring_view chars)
{
    // A mark is skipped only at position 0; further on it is part of a field.
    if (position == 0 && !line.empty() && (line[0] == 0xFEFF || line[0] == 0xFFFE))
        position = 1;
    while (position < line.size() && chars.find(line[position]) != std::wstring_view::npos)
        ++position;
}

bool HasOpenCsvQuote(std::wstring_view line, std::wstring_view quote)
{
    if (quote.size() != 1)
        return false;
    // A doubled quote adds two and leaves the parity alone: `"a""b"` has four and is closed,
    // `a,"b` has one and is open.
    size_t count = 0;
    for (const wchar_t c : line)
        count += c == quote[0];
    return count % 2 == 1;
}

} // namespace zkx
