/*
 * Provides bounded, allocation-free helpers on NUL-terminated text, from single-character tests up
 * to splitting a key from its value. The hexadecimal parsers share one digit reader and differ in
 * the digit limit and in what they report. The copying functions meet in the CopyBounded that
 * takes a count, which ends the text with a NUL whenever the buffer has room for one. Scanning
 * functions return a position in the caller's text, so a parser can chain them, and a null text
 * passes through as null.
 */
#include "zk/bytes/narrow_text.h"

#include "zk/value/number_scan.h"
#include "zk/value/number_syntax.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <strings.h>

namespace zk {
namespace {

bool IsBlank(char c)
{
    // isspace is undefined for negative values other than EOF, which a signed char above 127 would
    // give; hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// An empty word matches every text, as zero characters are compared.
bool StartsWithNoCase(const char* text, const char* word)
{
    return strncasecmp(text, word, std::strlen(word)) == 0;
}

// Up to `limit` hexadecimal digits; the low 32 bits of the value are those
// of a 32-bit wrap.
DigitRun ReadHexDigits(const char* text, size_t limit)
{
    if (text == nullptr)
        return {};
    NumberCursor<char> cursor{text};
    // ReadDigitRun takes an int, so a limit such as the SIZE_MAX of ParseHexNumber is brought down
    // to INT_MAX.
    const int maxDigits = limit > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(limit);
    return ReadDigitRun(cursor, 16, UINT64_MAX, maxDigits);
}

} // namespace

size_t TextLength(const char* text)
{
    return text ? std::strlen(text) : 0;
}

bool IsEmptyText(const char* text)
{
    return text == nullptr || *text == '\0';
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsAsciiDigit(const char* at)
{
    return at && IsAsciiDigit(*at);
}

bool IsAsciiHexDigit(char c)
{
    return HexDigitValue(c) < 16;
}

bool IsAsciiHexDigit(const char* at)
{
    return at && IsAsciiHexDigit(*at);
}

bool IsBlankAt(const char* at)
{
    return at && *at != '\0' && IsBlank(*at);
}

unsigned HexDigitValue(char c)
{
    const unsigned digit = DigitOf(Wide(c));
    // Values of 16 and more are folded into 16, the one result that IsAsciiHexDigit has to tell
    // from a digit.
    return digit < 16 ? digit : 16;
}

char HexCharOf(unsigned value)
{
    return "0123456789ABCDEF"[value & 0xF];
}

bool ByteToHex(char* buffer, size_t size, uint8_t byte)
{
    if (buffer == nullptr || size < 2)
        return false;
    buffer[0] = HexCharOf(byte >> 4);
    buffer[1] = HexCharOf(byte & 0xF);
    // With a size of exactly 2 the digits are written without a NUL. BytesToHex relies on this and
    // adds a single NUL at the end.
    if (size > 2)
        buffer[2] = '\0';
    return true;
}

bool BytesToHex(char* buffer, size_t size, const uint8_t* bytes, size_t count)
{
    // Checked before anything is written: 3 bytes need 6 digits and a NUL, so 7.
    if (buffer == nullptr || bytes == nullptr || size < 2 * count + 1)
        return false;
    for (size_t i = 0; i < count; ++i)
        ByteToHex(buffer + 2 * i, 2, bytes[i]);
    buffer[2 * count] = '\0';
    return true;
}

uint32_t ParseHexPrefix(const char* text, size_t limit)
{
    return static_cast<uint32_t>(ReadHexDigits(text, limit).value);
}

uint32_t ParseHexNumber(const char* text, size_t& digits)
{
    const DigitRun run = ReadHexDigits(text, SIZE_MAX);
    digits = static_cast<size_t>(run.count);
    return static_cast<uint32_t>(run.value);
}

uint32_t ParseHexByte(const char* text, size_t& digits)
{
    const DigitRun run = ReadHexDigits(text, 2);
    digits = static_cast<size_t>(run.count);
    return static_cast<uint32_t>(run.value);
}

size_t HexTextToBytes(uint8_t* bytes, size_t count, const char* text)
{
    if (bytes == nullptr || text == nullptr || count == 0)
        return 0;
    for (size_t i = 0; i < count; ++i) {
        size_t digits = 0;
        const uint32_t value = ParseHexByte(text, digits);
        // i + 1 keeps a failure at byte 0 apart from the 0 for success. "12G" with a count of 3
        // stores 0x12 and returns 2.
        if (digits == 0)
            return i + 1;
        // The lone digit is not stored: "123" gives only 0x12, and the bytes from i on keep their
        // old values.
        if (digits == 1)
            return 0;
        bytes[i] = static_cast<uint8_t>(value);
        text += 2;
    }
    return 0;
}

bool IsHexString(const char* text)
{
    if (IsEmptyText(text))
        return false;
    for (; *text; ++text)
        if (!IsAsciiHexDigit(*text))
            return false;
    return true;
}

void TrimTrailingSpaces(char* text)
{
    if (text == nullptr)
        return;
    size_t length = std::strlen(text);
    while (length > 0 && IsBlank(text[length - 1]))
        --length;
    text[length] = '\0';
}

void TrimSpaces(char* text)
{
    if (text == nullptr)
        return;
    // Trailing blanks go first, so a text of blanks is already empty here; the scan below stops at
    // the NUL, which is not blank.
    TrimTrailingSpaces(text);
    size_t start = 0;
    while (IsBlank(text[start]))
        ++start;
    // The ranges overlap, so memmove is needed; the + 1 carries the NUL along.
    if (start > 0)
        std::memmove(text, text + start, std::strlen(text + start) + 1);
}

bool AppendBounded(char* buffer, size_t size, const char* text)
{
    const size_t length = TextLength(text);
    if (buffer == nullptr || size == 0)
        return length == 0;
    size_t used = strnlen(buffer, size);
    // Without a NUL inside the buffer its last character is given up for one. No room is left
    // then, and only an empty text still answers true.
    if (used == size)
        buffer[--used] = '\0';
    // A buffer of 8 holding "abcde" has room for 2 more, so appending "wxyz" gives "abcdewx" and
    // false.
    const size_t room = size - 1 - used;
    const size_t copied = length < room ? length : room;
    if (copied > 0)
        std::memcpy(buffer + used, text, copied);
    buffer[used + copied] = '\0';
    return copied == length;
}

bool CopyBounded(char* buffer, size_t size, const char* text, size_t count)
{
    if (buffer == nullptr || size == 0)
        return false;
    // At most `count` characters are looked at, so a range inside a longer text needs no NUL of
    // its own.
    size_t copied = text ? strnlen(text, count < size - 1 ? count : size - 1) : 0;
    if (copied > 0)
        std::memcpy(buffer, text, copied);
    buffer[copied] = '\0';
    // Judged by the count asked for, not by what was copied: "ab" with a count of 10 into 4 bytes
    // is copied whole, yet answers false.
    return count < size;
}

bool CopyBounded(char* buffer, size_t size, const char* text)
{
    return CopyBounded(buffer, size, text, TextLength(text));
}

bool CopyBoundedRange(char* buffer, size_t size, const char* begin, const char* end)
{
    if (begin == nullptr || end == nullptr || end < begin) {
        // Leaves an empty text, so that the caller does not read old contents after a false.
        CopyBounded(buffer, size, "", 0);
        return false;
    }
    return CopyBounded(buffer, size, begin, static_cast<size_t>(end - begin));
}

bool ContainsChar(const char* text, char c)
{
    // strchr also finds the terminator, so asking for NUL answers true for a text that is present.
    return text && std::strchr(text, c) != nullptr;
}

bool MatchKeyword(const char* text, const char* keyword, size_t count)
{
    // Zero characters match even when a pointer is missing.
    if (count == 0)
        return true;
    return text && keyword && strncasecmp(text, keyword, count) == 0;
}

size_t MatchPrefixWord(const char* text, const char* const* words, size_t count)
{
    if (text == nullptr || words == nullptr)
        return 0;
    // The first match in list order wins, not the longest: "in" before "inf" answers 2 for "info",
    // so longer words belong first.
    for (size_t i = 0; i < count; ++i)
        if (words[i] && StartsWithNoCase(text, words[i]))
            return std::strlen(words[i]);
    return 0;
}

int FindKeyword(const char* text, const char* const* keywords, size_t count, const char** end)
{
    if (text == nullptr || keywords == nullptr)
        return -1;
    for (size_t i = 0; i < count; ++i) {
        if (keywords[i] && StartsWithNoCase(text, keywords[i])) {
            // `end` is written only on a match and otherwise keeps its value.
            if (end)
                *end = text + std::strlen(keywords[i]);
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool StartsWithSeparator(const char* text)
{
    return text && *text == '|';
}

const char* SkipBlanks(const char* text)
{
    while (IsBlankAt(text))
        ++text;
    return text;
}

const char* SkipComment(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const char* bar = std::strchr(text, '|');
    // Lands behind the bar, whereas CopyToken stops on it; without a bar both stop at the NUL.
    return bar ? bar + 1 : text + std::strlen(text);
}

const char* CopyToken(char* buffer, size_t size, const char* text)
{
    if (text == nullptr) {
        CopyBounded(buffer, size, "", 0);
        return nullptr;
    }
    const char* bar = std::strchr(text, '|');
    const char* end = bar ? bar : text + std::strlen(text);
    CopyBoundedRange(buffer, size, text, end);
    // The position does not depend on the buffer, so parsing goes on behind the whole name even
    // when the copy was cut.
    return end;
}

const char* SkipLineBreak(const char* text)
{
    if (text == nullptr)
        return nullptr;
    // text[1] is read only after a CR or LF, so not past the terminator. Two equal characters are
    // two breaks, and one is skipped.
    if ((text[0] == '\r' && text[1] == '\n') || (text[0] == '\n' && text[1] == '\r'))
        return text + 2;
    if (text[0] == '\r' || text[0] == '\n')
        return text + 1;
    return text;
}

int SplitKeyValue(const char* text, char separator, char* key, size_t keySize, char* value, size_t valueSize)
{
    // Both outputs are emptied before the first return, so no result leaves old text in them.
    if (key && keySize > 0)
        key[0] = '\0';
    if (value && valueSize > 0)
        value[0] = '\0';
    if (key == nullptr || value == nullptr || keySize == 0 || valueSize == 0)
        return -1;
    const char* start = SkipBlanks(text);
    if (IsEmptyText(start))
        return 0;
    // The first separator splits: " a = b = c " with '=' gives the key "a" and the value "b = c".
    // A text that starts with the separator has an empty key.
    const char* split = std::strchr(start, separator);
    const char* keyEnd = split ? split : start + std::strlen(start);
    while (keyEnd > start && IsBlank(keyEnd[-1]))
        --keyEnd;
    if (!CopyBoundedRange(key, keySize, start, keyEnd))
        return -1;
    if (split == nullptr)
        return 1;
    const char* valueStart = SkipBlanks(split + 1);
    const char* valueEnd = valueStart + std::strlen(valueStart);
    while (valueEnd > valueStart && IsBlank(valueEnd[-1]))
        --valueEnd;
    // When the value does not fit, the key and the cut value stay in the buffers beside the -1.
    return CopyBoundedRange(value, valueSize, valueStart, valueEnd) ? 2 : -1;
}

int ClassifyNarrowNumber(const char* text, char& decimalSeparator, const char** end)
{
    const NumberTextSyntax syntax = ClassifyNumberText(decimalSeparator, text);
    // Without a number `end` keeps its value, so callers look at the class first.
    if (syntax.kind != NumberTextClass::NotANumber && end != nullptr)
        *end = text + syntax.used;
    // The cast makes the numeric values of NumberTextClass part of this function's result.
    return static_cast<int>(syntax.kind);
}

} // namespace zk
