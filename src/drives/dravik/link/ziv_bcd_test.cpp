/*
 * Checks the packed decimal conversions against fixed bytes, with most of the cases at the edges
 * where a nibble stops being a digit or a version byte starts to count as a letter. The last test
 * fills an identification record by offset and compares the whole composed text.
 */
#include "drives/dravik/link/ziv_bcd.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ZIV {
namespace {

TEST(ZivBcd, Numbers)
{
    EXPECT_EQ(BcdToNumber(0x00), 0);
    EXPECT_EQ(BcdToNumber(0x99), 99);
    EXPECT_EQ(BcdToNumber(0x9A), kBcdInvalid);
    EXPECT_EQ(BcdToNumber(0xA0), kBcdInvalid);
    const uint8_t pair[] = {0x12, 0x34};
    EXPECT_EQ(BcdPairToNumber(pair), 1234);
    const uint8_t badPair[] = {0x12, 0x3F};
    EXPECT_EQ(BcdPairToNumber(badPair), kBcdInvalid);

    std::wstring text;
    EXPECT_TRUE(BcdToChars(0x07, text));
    EXPECT_FALSE(BcdToChars(0xA5, text));
    EXPECT_FALSE(BcdToChars(0x3F, text));
    // The three calls append to one string: 07, then X5, then 3X.
    EXPECT_EQ(text, L"07X53X");
    const uint8_t bytes[] = {0x20, 0xB1, 0x26};
    text.clear();
    EXPECT_FALSE(BcdBytesToChars(bytes, 3, text));
    EXPECT_EQ(text, L"20X126") << "an invalid byte does not stop the rest";
}

TEST(ZivBcd, VersionWordsAndTexts)
{
    struct WordCase {
        uint16_t word;
        int32_t version;
    };
    // The digits 1 and 0 of 0x0310 make ten, hence 0x3000A. 0xFE99 is within the letter range but
    // its low nibble is no digit; 0xFF00 is outside it and fails on the full byte.
    const WordCase words[] = {
        {0x0305, 0x30005}, {0x0310, 0x3000A}, {0xA305, 0x30005}, {0x03A5, -1},
        {0x0380, 0x30050}, {0x9A00, -1},      {0xB799, 0x70063}, {0xFE99, -1},
        {0xFF00, -1},
    };
    for (const WordCase& c : words)
        EXPECT_EQ(DecodeVersionWord(c.word), c.version) << std::hex << c.word;

    struct TextCase {
        uint8_t bytes[2];
        const wchar_t* text;
    };
    // 0x9A and 0xFF lie outside the range 0xA0 to 0xFE and go through the plain digit path; 0xAF
    // is inside, so it keeps its letter and gets an X for the digit.
    const TextCase texts[] = {
        {{0x01, 0x23}, L"01.23"}, {{0xB2, 0x07}, L"b2.07"}, {{0xFF, 0x00}, L"XX.00"},
        {{0xAF, 0x1A}, L"aX.1X"}, {{0x9A, 0x99}, L"9X.99"}, {{0xFE, 0x00}, L"fX.00"},
    };
    for (const TextCase& c : texts)
        EXPECT_EQ(VersionText(c.bytes), c.text);

    ZivVersionRecord record;
    record.bytes[0] = 0x80;
    record.bytes[1] = 0x03;
    EXPECT_EQ(GetVersionWord(record), 0x0380) << "little-endian";
}

TEST(ZivBcd, IdentificationAndSerialNumber)
{
    ZivIdentificationRecord record;
    const uint8_t head[] = {0x12, 0x00, 0x03, 0x80, 0x00, 0x00, 0x07, 0x20, 0x26, 0x01, 0x5A};
    std::memcpy(record.bytes, head, sizeof head);
    // The tab inside the first part does not appear in the expected serial number.
    std::memcpy(record.bytes + 11, "AB\tC", 4);
    std::memcpy(record.bytes + 16, "12345678", 8);
    EXPECT_EQ(GetSerialNumberText(record), L"ABC12345678");
    EXPECT_EQ(FormatIdentificationText(record), L"SNABC12345678/3OS2026015X-07/HW12/SW03.80");
}

} // namespace
} // namespace ZIV
