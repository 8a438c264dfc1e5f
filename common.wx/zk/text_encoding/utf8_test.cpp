/*
 * Tests the conversions between UTF-8 and wide text, with weight on malformed input. Most tests
 * compare against written-out results. The block decoder is instead compared with a plain loop
 * over DecodeUtf8Character, which knows no fast paths.
 */
#include "zk/text_encoding/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, RoundTripsEveryPlane)
{
    // Holds characters of one, two, three and four bytes, then ASCII again.
    const std::wstring text = L"A\u00e4\u20ac\U0001F600z";
    const std::string utf8 = zk::WideToUtf8(text);
    EXPECT_EQ(utf8, "A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(zk::Utf8ToWide(utf8), text);
}

TEST(TextEncoding, MalformedBytesBecomeReplacementCharacters)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring expected;
    };
    // Each malformed sequence gives one U+FFFD whatever its length, so the four bytes beyond
    // U+10FFFF leave a single character. The literal is split before "b" because a hex escape
    // would take that letter as another digit.
    const Case cases[] = {
        {"stray continuation", "a\x80" "b", L"a\uFFFDb"},
        {"truncated at end", "a\xE2\x82", L"a\uFFFD"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD"},
        {"invalid lead", "\xFF" "x", L"\uFFFDx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zk::Utf8ToWide(c.bytes), c.expected) << c.name;
}

// Plain runs of every length up to and past a block, each followed by a
// character beyond ASCII, a malformed byte or a NUL: the decode, its count
// of NULs and its first malformed byte are those of one character at a time.
TEST(TextEncoding, DecodingAnswersAsOneCharacterAtATime)
{
    using namespace std::string_literals;
    // The NUL needs the s suffix; as a plain literal it would make an empty string. "\xE2\x82" is
    // cut short by whatever comes after it.
    const std::string followers[] = {"\xE2\x90\x9F", "\xC3\xA9", "\xF0\x9F\x98\x80", "\x80", "\xE2\x82", "\0"s};
    for (const auto& follower : followers) {
        for (size_t run = 0; run <= 40; ++run) {
            std::string bytes;
            // Puts NULs at 5, 16, 27 and 38, so they fall at differing places within blocks of
            // sixteen.
            for (size_t i = 0; i < run; ++i)
                bytes += i % 11 == 5 ? '\0' : static_cast<char>('a' + i % 26);
            // The second follower stands four bytes after the first, which leaves a short run
            // between them, and the closing letters let longer blocks start again.
            bytes += follower + "t\0il"s + follower + std::string(run, 'z');
            std::wstring expected;
            size_t expectedNuls = 0;
            size_t expectedMalformed = zk::kNoMalformedByte;
            for (size_t pos = 0; pos < bytes.size();) {
                const size_t start = pos;
                char32_t c = 0;
                if (!zk::DecodeUtf8Character(bytes, pos, c) && expectedMalformed == zk::kNoMalformedByte)
                    expectedMalformed = start;
                // A malformed sequence sets c to U+FFFD and so adds nothing here.
                expectedNuls += c == 0;
                expected += static_cast<wchar_t>(c);
            }
            std::wstring decoded(bytes.size(), L'\0');
            size_t nuls = 0;
            // Starts at 0 and not at kNoMalformedByte, so a decoder that left it alone would fail
            // on well-formed input.
            size_t malformed = 0;
            decoded.resize(zk::DecodeUtf8Into(bytes, decoded.data(), true, &nuls, &malformed));
            const std::string where = testing::PrintToString(bytes);
            EXPECT_EQ(decoded, expected) << where;
            EXPECT_EQ(nuls, expectedNuls) << where;
            EXPECT_EQ(malformed, expectedMalformed) << where;
        }
    }
}

TEST(TextEncoding, ValidityRejectsEveryMalformedForm)
{
    EXPECT_TRUE(zk::IsValidUtf8("plain \xC3\xA9 \xF0\x9F\x98\x80"));
    EXPECT_TRUE(zk::IsValidUtf8(""));
    // In order: a cut sequence, an overlong form, a surrogate, a value beyond U+10FFFF, a stray
    // continuation after good text and an impossible lead.
    for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\x80", "\xFF"})
        EXPECT_FALSE(zk::IsValidUtf8(bad)) << bad;
}

TEST(TextEncoding, UnencodableWideCharactersBecomeReplacementCharacters)
{
    const std::wstring text{static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000)};
    EXPECT_EQ(zk::WideToUtf8(text), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
