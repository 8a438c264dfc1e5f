/*
 * Runs both conversions over tables of fields: full, short, empty, with control bytes and with
 * characters outside ASCII. Guard values show that neither function goes beyond the n bytes it is
 * given.
 */
#include "drives/dravik/link/ziv_field_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace ZIV {
namespace {

// A field's bytes as a string, NULs included.
std::string FieldBytes(const uint8_t* bytes, size_t n)
{
    // The length is passed because a string built from the pointer alone would end at the first
    // NUL and hide the padding.
    return std::string(reinterpret_cast<const char*>(bytes), n);
}

TEST(ZivFieldText, FieldToText)
{
    struct Case {
        std::string field;  // the whole field, NULs included
        const wchar_t* text;
    };
    // The tab in the first case has the value 9, below 32, so it is dropped and reading goes on to
    // C; only a NUL ends the text.
    const Case cases[] = {
        {std::string("AB\tC\0\0\0\0\0\0\0\0\0\0\0\0", 16), L"ABC"},
        {"0123456789ABCDEF", L"0123456789ABCDEF"},  // full: no terminator
        {std::string("ab\0cd", 5), L"ab"},
        {"Temp \xE4u\xDF\x80", L"Temp \u00e4u\u00df\u20ac"},
        {"\x01\x1F ", L" "},
        {std::string(16, '\0'), L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldToText(reinterpret_cast<const uint8_t*>(c.field.data()), c.field.size()), c.text);
    }
    const uint8_t longer[] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(FieldToText(longer, 3), L"abc") << "never past n bytes";
}

TEST(ZivFieldText, CopyToCharBuffer)
{
    struct Case {
        const wchar_t* text;
        size_t n;
        std::string bytes;
    };
    const Case cases[] = {
        {L"rpm", 8, std::string("rpm\0\0\0\0\0", 8)},
        {L"01234567", 8, "01234567"},
        {L"0123456789", 8, "01234567"},
        {L"20 \u20ac", 5, std::string("20 \x80\0", 5)},
        {L"\u00e4\u4e2d", 3, std::string("\xE4?\0", 3)},
        {L"", 2, std::string(2, '\0')},
    };
    for (const Case& c : cases) {
        // Must stay larger than the largest n in the cases, now 8, because buffer[c.n] is read as
        // the guard byte.
        uint8_t buffer[16];
        std::fill(std::begin(buffer), std::end(buffer), uint8_t{0xEE});
        CopyToCharBuffer(c.text, buffer, c.n);
        EXPECT_EQ(FieldBytes(buffer, c.n), c.bytes) << c.text;
        EXPECT_EQ(buffer[c.n], 0xEE) << "nothing written past the field";
    }
}

} // namespace
} // namespace ZIV
