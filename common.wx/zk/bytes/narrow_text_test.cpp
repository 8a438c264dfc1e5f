/*
 * Pins down how the narrow text helpers treat short, malformed and oversized input, one test for
 * each group of helpers. Most checks pair a return value with what the call wrote through its out
 * parameters or into the buffer, because callers need both. Inputs sit at the edges: null
 * pointers, empty texts, buffers one byte too small, and ranges that run backwards.
 */
#include "zk/bytes/narrow_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zk {
namespace {

TEST(NarrowTextTest, HexParsing)
{
    // Parsing stops at the first character that is no hex digit or at the digit limit: "1a" is 1 *
    // 16 + 10 = 26, and two digits of "ffff" give 255.
    EXPECT_EQ(ParseHexPrefix("1aZ9", 8), 26u);
    EXPECT_EQ(ParseHexPrefix("ffff", 2), 255u);
    EXPECT_EQ(ParseHexPrefix(nullptr, 2), 0u);
    EXPECT_EQ(ParseHexPrefix("100000000", 9), 0u) << "32-bit wrap";

    // Starts at a value no call below may leave behind, so a parser that forgot to store the digit
    // count would show up.
    size_t digits = 9;
    EXPECT_EQ(ParseHexByte("7", digits), 7u);
    EXPECT_EQ(digits, 1u);
    EXPECT_EQ(ParseHexByte("g1", digits), 0u);
    EXPECT_EQ(digits, 0u);
    EXPECT_EQ(ParseHexByte("A5F", digits), 0xA5u);
    EXPECT_EQ(digits, 2u);
    // The count includes the leading zero, so four digits are reported for 0xABC.
    EXPECT_EQ(ParseHexNumber("0aBcx", digits), 0xABCu);
    EXPECT_EQ(digits, 4u);

    EXPECT_FALSE(IsHexString(""));
    EXPECT_FALSE(IsHexString(nullptr));
    EXPECT_TRUE(IsHexString("0A1f"));
    EXPECT_FALSE(IsHexString("0A1g"));
}

TEST(NarrowTextTest, HexBytesBothWays)
{
    uint8_t bytes[3] = {};
    EXPECT_EQ(HexTextToBytes(bytes, 3, "0aFF10"), 0u);
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[2], 0x10);
    EXPECT_EQ(HexTextToBytes(bytes, 3, "0aZZ"), 2u) << "no digit where byte 1 begins";
    EXPECT_EQ(HexTextToBytes(bytes, 3, "0a1"), 0u) << "a lone digit ends it";
    EXPECT_EQ(HexTextToBytes(bytes, 0, "0a"), 0u);

    // Three bytes need six digits and the terminator, hence 7; the same data with a size of 6 is
    // refused below.
    char hex[7];
    const uint8_t data[] = {0x0A, 0xFF, 0x10};
    EXPECT_TRUE(BytesToHex(hex, sizeof hex, data, 3));
    EXPECT_STREQ(hex, "0AFF10");
    EXPECT_FALSE(BytesToHex(hex, 6, data, 3));
    EXPECT_FALSE(ByteToHex(hex, 1, 0xAB));
}

TEST(NarrowTextTest, BoundedCopiesAndAppends)
{
    char buffer[6] = "ab";
    EXPECT_TRUE(AppendBounded(buffer, sizeof buffer, "cd"));
    EXPECT_STREQ(buffer, "abcd");
    // Only "e" fits before the terminator in the 6 bytes, so the append reports failure but keeps
    // the part that fitted.
    EXPECT_FALSE(AppendBounded(buffer, sizeof buffer, "efg"));
    EXPECT_STREQ(buffer, "abcde");
    EXPECT_TRUE(AppendBounded(nullptr, 0, ""));
    EXPECT_FALSE(AppendBounded(nullptr, 0, "x"));

    EXPECT_TRUE(CopyBounded(buffer, sizeof buffer, "hello world", 5));
    EXPECT_STREQ(buffer, "hello");
    EXPECT_FALSE(CopyBounded(buffer, sizeof buffer, "hello world"));
    EXPECT_STREQ(buffer, "hello");
    // The end lies before the start here; the copy fails and leaves an empty string, not the old
    // "hello".
    const char* text = "range";
    EXPECT_FALSE(CopyBoundedRange(buffer, sizeof buffer, text + 3, text));
    EXPECT_STREQ(buffer, "");
}

TEST(NarrowTextTest, KeyAndValue)
{
    char key[8], value[8];
    // The result counts the parts found: 2 with a separator, even if the value is empty, 1 for a
    // key alone, 0 for blanks, -1 when the key does not fit its buffer.
    EXPECT_EQ(SplitKeyValue(" name = value ", '=', key, sizeof key, value, sizeof value), 2);
    EXPECT_STREQ(key, "name");
    EXPECT_STREQ(value, "value");
    EXPECT_EQ(SplitKeyValue("name", '=', key, sizeof key, value, sizeof value), 1);
    EXPECT_STREQ(key, "name");
    EXPECT_EQ(SplitKeyValue("   ", '=', key, sizeof key, value, sizeof value), 0);
    EXPECT_EQ(SplitKeyValue("k=", '=', key, sizeof key, value, sizeof value), 2);
    EXPECT_STREQ(value, "");
    EXPECT_EQ(SplitKeyValue("toolongkey=1", '=', key, sizeof key, value, sizeof value), -1);
    EXPECT_EQ(SplitKeyValue("k=v", '=', nullptr, 0, value, sizeof value), -1);
}

TEST(NarrowTextTest, NumberClasses)
{
    // A separatorIn of 0 accepts "." or "," and reports the one met, while a given one is binding:
    // "3,25" with "." ends after the "3". An exponent without digits is not consumed, so "2e+"
    // uses one character.
    const struct {
        const char* text;
        char separatorIn;
        int result;
        size_t used;
        char separatorOut;
    } cases[] = {
        {"-1.5e3", 0, 6, 6, '.'},
        {"1.#INF", 0, 1, 6, '.'},
        {"-1.#IND", '.', 4, 7, '.'},
        {"nan(123)x", 0, 3, 8, 0},
        {"-Infinity", 0, 2, 9, 0},
        {"abc", 0, 0, 0, 0},
        {"3,25", 0, 5, 4, ','},
        {"3,25", '.', 5, 1, '.'},
        {".5", 0, 5, 2, '.'},
        {".", 0, 0, 0, 0},
        {"2e+", 0, 5, 1, 0},
        {"+7E-2", 0, 5, 5, 0},
    };
    for (const auto& c : cases) {
        char separator = c.separatorIn;
        const char* end = c.text;
        EXPECT_EQ(ClassifyNarrowNumber(c.text, separator, &end), c.result) << c.text;
        // For a text that is no number only the result is checked; end and separator are left
        // open.
        if (c.result != 0) {
            EXPECT_EQ(static_cast<size_t>(end - c.text), c.used) << c.text;
            EXPECT_EQ(separator, c.separatorOut) << c.text;
        }
    }
}

TEST(NarrowTextTest, FormulaStepsAndWords)
{
    const char* formula = "  push 2|sqr";
    EXPECT_FALSE(StartsWithSeparator(formula));
    const char* at = SkipBlanks(formula);
    char token[8];
    at = CopyToken(token, sizeof token, at);
    EXPECT_STREQ(token, "push 2");
    EXPECT_TRUE(StartsWithSeparator(at));
    // Skipping goes past the "|" to the next step, whereas CopyToken above stopped in front of it.
    EXPECT_STREQ(SkipComment(formula), "sqr");
    EXPECT_STREQ(SkipLineBreak("\n\rx"), "x");
    EXPECT_STREQ(SkipLineBreak("\r\rx"), "\rx");

    const char* const words[] = {"push", "pushreg", "sqr"};
    // "push" precedes "pushreg" in the list and fits first, so the length is 4, not 7; the order
    // of the words decides.
    EXPECT_EQ(MatchPrefixWord("PUSHREG 0", words, 3), 4u) << "the first word that fits wins";
    const char* end = nullptr;
    EXPECT_EQ(FindKeyword("Sqr|", words, 3, &end), 2);
    EXPECT_STREQ(end, "|");
    EXPECT_EQ(FindKeyword("cos", words, 3, &end), -1);
    EXPECT_TRUE(MatchKeyword("ABCdef", "abcx", 3));
    EXPECT_TRUE(MatchKeyword(nullptr, "x", 0));

    // Trimming works in place, so the text has to be a writable array and not a literal.
    char text[] = "  both ends \t";
    TrimSpaces(text);
    EXPECT_STREQ(text, "both ends");
    EXPECT_FALSE(IsBlankAt(""));
    EXPECT_FALSE(ContainsChar(nullptr, 'x'));
}

} // namespace
} // namespace zk
