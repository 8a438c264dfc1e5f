/*
 * Checks the choice of encoding, the decoding of whole files and the UTF-16 conversions beneath
 * it. The central test decodes each sample twice, once by detection followed by the matching
 * decoder and once through DecodeTextFileInto, and wants the same text. Samples with embedded NULs
 * use the s suffix, since a plain literal would be cut at the first one.
 */
#include "zk/text_encoding/text_file_encoding.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"
#include "zk/text_encoding/windows_1252.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

using namespace std::string_literals;

TEST(TextFileEncoding, DetectsTheEncodingOfPlainFiles)
{
    struct Case {
        std::string bytes;
        TextFileEncoding encoding;
        size_t bomSize;
    };
    // "\xE9\x80" opens a three-byte sequence that "<" breaks off, so no whole multi-byte sequence
    // exists and Windows-1252 is chosen. In the last sample two units have no NUL, but 3 odd NULs
    // in 5 units still exceed a quarter.
    const Case cases[] = {
        {"\xFF\xFE<\0a\0>\0"s, TextFileEncoding::kUtf16Le, 2},
        {"\xEF\xBB\xBF<a>\xC3\xA9</a>", TextFileEncoding::kUtf8, 3},
        {"\xEF\xBB\xBF<a>\xE9</a>", TextFileEncoding::kUtf8, 3},
        {"<\0a\0>\0"s, TextFileEncoding::kUtf16Le, 0},
        {"<a>\xC3\xA9</a>", TextFileEncoding::kUtf8, 0},
        {"<a>\xE9\x80</a>", TextFileEncoding::kWindows1252, 0},
        {"", TextFileEncoding::kUtf8, 0},
        // One stray NUL is no evidence of UTF-16.
        {"<a>\0</a>"s, TextFileEncoding::kUtf8, 0},
        {"<a>\0\xE9</a>"s, TextFileEncoding::kWindows1252, 0},
        {std::string(999, 'x') + "\0"s, TextFileEncoding::kUtf8, 0},
        {"\x2D\x4E\x87\x65<\0a\0>\0"s, TextFileEncoding::kUtf16Le, 0},
    };
    for (const auto& c : cases) {
        // Starting at 99 shows that the call writes 0 when there is no mark.
        size_t bomSize = 99;
        EXPECT_EQ(DetectTextFileEncoding(c.bytes, bomSize), c.encoding) << testing::PrintToString(c.bytes);
        EXPECT_EQ(bomSize, c.bomSize) << testing::PrintToString(c.bytes);
    }
}

TEST(TextFileEncoding, DecodesEachEncoding)
{
    EXPECT_EQ(DecodeTextFile("\xFF\xFEz\0\xE9\0"s), L"z\u00e9");
    EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBFz\xE2\x82\xAC"), L"z\u20ac");
    EXPECT_EQ(DecodeTextFile("z\xE2\x82\xAC"), L"z\u20ac");
    // 0x80 is the euro sign in Windows-1252; 0x81 has no character there and keeps its own number.
    EXPECT_EQ(DecodeTextFile("z\x80\x81\xE9\xFF"), L"z\u20ac\u0081\u00e9\u00ff");
}

TEST(TextFileEncoding, DecodingInOnePassAgreesWithTheGuess)
{
    const std::string cases[] = {
        "plain ASCII long enough to take the fast path of the decoder, twice over",
        "\xEF\xBB\xBFmark then \xC3\xA9 and a bad \xFF byte",
        "\xFF\xFEz\0\xE9\0"s,
        "<\0a\0>\0"s,
        std::string(40, 'a') + "\xE9\x80" + std::string(40, 'b'),
        std::string(40, 'a') + "\0" + std::string(40, 'b'),
        "\xE2\x82\xAC cut \xE2\x82",
        "",
    };
    for (const std::string& bytes : cases) {
        size_t bomSize = 0;
        const TextFileEncoding encoding = DetectTextFileEncoding(bytes, bomSize);
        std::wstring expected;
        // The separate decoders do not get the mark, so it is cut off here.
        const std::string_view body = std::string_view(bytes).substr(bomSize);
        if (encoding == TextFileEncoding::kUtf16Le)
            expected = DecodeUtf16Le(body);
        else if (encoding == TextFileEncoding::kUtf8)
            expected = Utf8ToWide(body);
        else
            expected = DecodeWindows1252(body);

        // The filler is not NUL, so the closing NUL found below must have been written by the
        // decoder.
        std::wstring decoded(DecodedTextFileCapacity(bytes), L'x');
        bool sawNul = false;
        const size_t size = DecodeTextFileInto(bytes, decoded.data(), &sawNul);
        // Strictly less, since the closing NUL needs a place too; a failure ends the test before
        // decoded[size] is read.
        ASSERT_LT(size, decoded.size()) << testing::PrintToString(bytes);
        EXPECT_EQ(decoded[size], L'\0') << testing::PrintToString(bytes);
        decoded.resize(size);
        EXPECT_EQ(decoded, expected) << testing::PrintToString(bytes);
        EXPECT_EQ(sawNul, expected.find(L'\0') != std::wstring::npos) << testing::PrintToString(bytes);
        EXPECT_EQ(DecodeTextFile(bytes), expected) << testing::PrintToString(bytes);
    }
}

TEST(TextFileEncoding, Utf16SurrogatesBothWays)
{
    const std::wstring text = L"a\U0001F600\u00e9";
    const std::string bytes = EncodeUtf16Le(text);
    // U+1F600 less 0x10000 is 0xF600: the upper ten bits 0x3D give D83D, the lower ten 0x200 give
    // DE00, each stored low byte first.
    EXPECT_EQ(bytes, "a\0\x3D\xD8\x00\xDE\xE9\0"s);
    EXPECT_EQ(DecodeUtf16Le(bytes), text);

    // The literal is split because "a" is a hex digit and would be read as part of \xD8. The unit
    // after the unpaired surrogate must survive.
    EXPECT_EQ(DecodeUtf16Le("\x3D\xD8" "a\0"s), L"\uFFFDa");
    EXPECT_EQ(DecodeUtf16Le("\x00\xDE"s), L"\uFFFD");
    EXPECT_EQ(DecodeUtf16Le("a\0b"s), L"a\uFFFD");

    const std::string withNul = EncodeUtf16Le(std::wstring(100, L'a') + L'\0' + L"b");
    // 102 units plus the one place the decoder asks for beyond them. The first 64 go as a block
    // and the NUL at index 100 falls in the remainder, which is converted singly.
    wchar_t out[103];
    bool sawNul = false;
    EXPECT_EQ(DecodeUtf16LeInto(withNul, out, &sawNul), 102u);
    EXPECT_TRUE(sawNul);
    // sawNul is still true from the call before, so the decoder has to write false and not merely
    // leave it alone.
    EXPECT_EQ(DecodeUtf16LeInto(EncodeUtf16Le(std::wstring(100, L'a')), out, &sawNul), 100u);
    EXPECT_FALSE(sawNul);
}

} // namespace
} // namespace zk
