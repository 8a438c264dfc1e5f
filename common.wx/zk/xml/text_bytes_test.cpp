/*
 * Checks how raw bytes are classified, decoded and encoded as text. Inputs are byte literals;
 * those with zero bytes carry the s suffix, as a plain literal converted to a string would end at
 * the first zero.
 */
#include "zk/xml/text_bytes.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

using namespace std::string_literals;

TEST(TextBytes, DetectsTheEncodingOfPlainFiles)
{
    struct Case {
        std::string bytes;
        TextFileEncoding encoding;
        size_t bomSize;
    };
    // The third row shows the mark winning although \xE9 before "<" is not valid UTF-8; without a
    // mark, similar bytes mean Windows-1252.
    const Case cases[] = {
        {"\xFF\xFE<\0a\0>\0"s, TextFileEncoding::kUtf16Le, 2},
        {"\xEF\xBB\xBF<a>\xC3\xA9</a>", TextFileEncoding::kUtf8, 3},
        {"\xEF\xBB\xBF<a>\xE9</a>", TextFileEncoding::kUtf8, 3},
        {"<\0a\0>\0"s, TextFileEncoding::kUtf16Le, 0},
        {"<a>\xC3\xA9</a>", TextFileEncoding::kUtf8, 0},
        {"<a>\xE9\x80</a>", TextFileEncoding::kWindows1252, 0},
        {"", TextFileEncoding::kUtf8, 0},
    };
    for (const auto& c : cases) {
        // Starting at 99 proves that the function also writes 0 when there is no mark.
        size_t bomSize = 99;
        EXPECT_EQ(DetectTextFileEncoding(c.bytes, bomSize), c.encoding) << testing::PrintToString(c.bytes);
        EXPECT_EQ(bomSize, c.bomSize) << testing::PrintToString(c.bytes);
    }
}

TEST(TextBytes, DecodesEachEncoding)
{
    EXPECT_EQ(DecodeTextFile("\xFF\xFEz\0\xE9\0"s), L"z\u00e9");
    EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBFz\xE2\x82\xAC"), L"z\u20ac");
    EXPECT_EQ(DecodeTextFile("z\xE2\x82\xAC"), L"z\u20ac");
    EXPECT_EQ(DecodeTextFile("z\x80\x81\xE9\xFF"), L"z\u20ac\u0081\u00e9\u00ff");
}

TEST(TextBytes, Utf16SurrogatesBothWays)
{
    const std::wstring text = L"a\U0001F600\u00e9";
    const std::string bytes = EncodeUtf16Le(text);
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits give D83D, its lower ten DE00, each
    // stored low byte first.
    EXPECT_EQ(bytes, "a\0\x3D\xD8\x00\xDE\xE9\0"s);
    EXPECT_EQ(DecodeUtf16Le(bytes), text);

    // The literal is split so that "a" is not read as another hex digit of \xD8.
    EXPECT_EQ(DecodeUtf16Le("\x3D\xD8" "a\0"s), L"\uFFFDa");
    EXPECT_EQ(DecodeUtf16Le("\x00\xDE"s), L"\uFFFD");
    EXPECT_EQ(DecodeUtf16Le("a\0b"s), L"a\uFFFD");

    const std::string withNul = EncodeUtf16Le(std::wstring(100, L'a') + L'\0' + L"b");
    // 102 characters make 204 bytes, and 204 / 2 + 1 is 103.
    wchar_t out[103];
    bool sawNul = false;
    EXPECT_EQ(DecodeUtf16LeInto(withNul, out, &sawNul), 102u);
    EXPECT_TRUE(sawNul);
    // sawNul is still true from the call before, so this also shows that it gets reset.
    EXPECT_EQ(DecodeUtf16LeInto(EncodeUtf16Le(std::wstring(100, L'a')), out, &sawNul), 100u);
    EXPECT_FALSE(sawNul);
}

} // namespace
} // namespace zk
