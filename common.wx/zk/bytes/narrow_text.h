#pragma once

#include <cstddef>
#include <cstdint>

// Helpers on narrow, NUL-terminated text for the formula parser, the
// S-record download's hexadecimal fields and a few other places. They never
// allocate and take a missing pointer wherever a text is expected: tests
// answer false, getters their default, changing operations do nothing.
// "Blank" is the C library's isspace; case is ignored as strncasecmp does.
namespace zk {

size_t TextLength(const char* text);
bool IsEmptyText(const char* text);

bool IsAsciiDigit(char c);
bool IsAsciiDigit(const char* at);
bool IsAsciiHexDigit(char c);
bool IsAsciiHexDigit(const char* at);
// The character is not NUL and is blank.
bool IsBlankAt(const char* at);

// 0 to 15 for a hexadecimal digit, above 15 for any other character.
unsigned HexDigitValue(char c);
// "0" to "9", "A" to "F".
char HexCharOf(unsigned value);
// Two upper-case digits (and a NUL when there is room).
bool ByteToHex(char* buffer, size_t size, uint8_t byte);
// 2n upper-case digits and a NUL.
bool BytesToHex(char* buffer, size_t size, const uint8_t* bytes, size_t count);

// The value of the leading hexadecimal digits, at most `limit` of them;
// 32-bit wrap, no overflow check.
uint32_t ParseHexPrefix(const char* text, size_t limit);
uint32_t ParseHexNumber(const char* text, size_t& digits);
// Up to two digits; `digits` is 0 (value 0), 1 or 2.
uint32_t ParseHexByte(const char* text, size_t& digits);
// Up to `count` bytes from pairs of digits: 0 when all were converted or a
// lone digit ended the text, i + 1 when byte i has no digit.
size_t HexTextToBytes(uint8_t* bytes, size_t count, const char* text);
bool IsHexString(const char* text);

void TrimTrailingSpaces(char* text);
void TrimSpaces(char* text);

// Appends to the NUL-terminated buffer; what does not fit is cut (false).
bool AppendBounded(char* buffer, size_t size, const char* text);
// min(count, size - 1) characters and a NUL; false when count >= size.
bool CopyBounded(char* buffer, size_t size, const char* text, size_t count);
bool CopyBounded(char* buffer, size_t size, const char* text);
// The range [begin, end); an end before the begin gives "" and false.
bool CopyBoundedRange(char* buffer, size_t size, const char* begin, const char* end);

bool ContainsChar(const char* text, char c);
bool MatchKeyword(const char* text, const char* keyword, size_t count);
// The length of the first of the words that begins the text, 0 when none.
size_t MatchPrefixWord(const char* text, const char* const* words, size_t count);
// The index of the first keyword that begins the text (and the position
// behind it), -1 when none.
int FindKeyword(const char* text, const char* const* keywords, size_t count, const char** end);

// The formula parser's steps over "|"-separated statements.
bool StartsWithSeparator(const char* text);
const char* SkipBlanks(const char* text);
const char* SkipComment(const char* text);
// Copies the name up to the next "|" (or the end), cut to the buffer;
// answers the position of that "|" (or the end).
const char* CopyToken(char* buffer, size_t size, const char* text);

// Steps over one of CR LF, LF CR, CR or LF.
const char* SkipLineBreak(const char* text);

// -1: a buffer is missing or a part does not fit; 0: no text; 1: a key and no
// separator; 2: a key and a value (both trimmed).
int SplitKeyValue(const char* text, char separator, char* key, size_t keySize, char* value, size_t valueSize);

// The class of the number that begins the text: 0 none, 1/2 an infinity
// word, 3/4 a NaN word, 5/6 digits (the even class with a leading "-"). A
// decimal separator of 0 takes the first "." or "," after the integer digits
// and hands it back. `end` gets the position behind the number.
int ClassifyNarrowNumber(const char* text, char& decimalSeparator, const char** end);

} // namespace zk
