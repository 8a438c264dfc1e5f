/*
 * Decodes XML references, escapes plain text, and swaps the control characters XML forbids with
 * their pictures. Decoding runs in place with a read and a write index, which works because each
 * reference is longer than the one character it becomes. Escaping goes through EscapeXml and
 * appends to a string. The two picture passes swap character for character, so they never change a
 * length.
 */
#include "zk/xml/xml_entities.h"

#include "zk/value/number_scan.h"

#include <cstdint>
#include <cwchar>

namespace zk {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

// Only A to Z in text are folded, so lower must come in lower case; a text shorter than lower is
// refused before it is read.
bool EntityStartsWithFolded(const wchar_t* text, size_t size, std::wstring_view lower)
{
    if (size < lower.size())
        return false;
    for (size_t i = 0; i < lower.size(); ++i) {
        wchar_t c = text[i];
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c + (L'a' - L'A'));
        if (c != lower[i])
            return false;
    }
    return true;
}

// Reads the reference that starts after "&#" at text[0]; answers the
// characters it takes up to and including ";", or 0 when it is not valid.
size_t ReadCharacterReference(const wchar_t* text, size_t size, char32_t& code)
{
    size_t i = 0;
    int base = 10;
    if (i < size && (text[i] == L'x' || text[i] == L'X')) {
        base = 16;
        ++i;
    }
    NumberCursor<wchar_t> cursor{text + i, text + size};
    const DigitRun run = ReadDigitRun(cursor, static_cast<unsigned>(base), kLastCodePoint);
    if (cursor.at == text + size || *cursor.at != L';')
        return 0;
    if (run.overflow || run.value == 0 || (run.value >= 0xD800 && run.value <= 0xDFFF))
        return 0;
    code = static_cast<char32_t>(run.value);
    // For "&#x41;" text starts at "x41;", so the answer is 4 and the caller moves on by 2 + 4 = 6.
    return static_cast<size_t>(cursor.at - text) + 1;
}

} // namespace

bool DecodeXmlEntities(wchar_t* text, size_t& size, size_t* badOffset)
{
    const wchar_t* first = std::wmemchr(text, L'&', size);
    if (first == nullptr)
        return true;
    size_t read = static_cast<size_t>(first - text);
    size_t write = read;
    while (read < size) {
        const wchar_t c = text[read];
        if (c != L'&') {
            text[write++] = c;
            ++read;
            continue;
        }
        const wchar_t* rest = text + read + 1;
        const size_t restSize = size - read - 1;
        if (restSize > 0 && rest[0] == L'#') {
            char32_t code = 0;
            const size_t taken = ReadCharacterReference(rest + 1, restSize - 1, code);
            if (taken == 0)
                break;
            text[write++] = static_cast<wchar_t>(code);
            read += 2 + taken;
        } else if (EntityStartsWithFolded(rest, restSize, L"amp;")) {
            // The decoded "&" is not looked at again, so "&amp;lt;" becomes "&lt;" and not "<".
            text[write++] = L'&';
            read += 5;
        } else if (EntityStartsWithFolded(rest, restSize, L"lt;")) {
            text[write++] = L'<';
            read += 4;
        } else if (EntityStartsWithFolded(rest, restSize, L"gt;")) {
            text[write++] = L'>';
            read += 4;
        } else if (EntityStartsWithFolded(rest, restSize, L"quot;")) {
            text[write++] = L'"';
            read += 6;
        } else if (EntityStartsWithFolded(rest, restSize, L"apos;")) {
            text[write++] = L'\'';
            read += 6;
        } else {
            break;
        }
    }
    // Only a break leaves read short of size, and it then stands on the bad "&": "a&lt;b&x;" gives
    // offset 6, counted in the source text. size keeps its old value, but the front of the text
    // may already be rewritten.
    if (read < size) {
        if (badOffset != nullptr)
            *badOffset = read;
        return false;
    }
    size = write;
    return true;
}

void AppendXmlEscaped(std::wstring& out, std::wstring_view text, XmlEscape where)
{
    EscapeXml(text, where, [&out](std::wstring_view piece) { out.append(piece); });
}

void PictureXmlForbiddenControls(std::wstring& text)
{
    for (wchar_t& c : text)
        c = PictureXmlForbiddenControl(c);
}

void RestoreControlPictures(wchar_t* text, size_t size)
{
    // Every character is stored back, so the loop runs on whole vectors: it
    // passes over each document read.
    for (size_t i = 0; i < size; ++i) {
        const auto control = static_cast<uint32_t>(text[i]) - static_cast<uint32_t>(kXmlControlPictures);
        // One unsigned comparison takes 1 to 31: U+241F gives 30 < 31 and is restored, U+2420
        // gives 31 and is not. U+2400 and characters below it wrap round to large numbers and
        // stay.
        const bool picture = control - 1 < static_cast<uint32_t>(kXmlFirstNonControl) - 1 && control != L'\t' &&
                             control != L'\n' && control != L'\r';
        text[i] = picture ? static_cast<wchar_t>(control) : text[i];
    }
}

} // namespace zk
