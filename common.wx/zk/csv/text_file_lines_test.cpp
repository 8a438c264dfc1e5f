#include "zk/csv/text_file_lines.h"

#include "zk/text_encoding/utf16.h"

#include <gtest/gtest.h>

#include <vector>

namespace zkx {
namespace {

std::vector<std::wstring> LinesOf(const std::string& bytes, TextConversion conversion = TextConversion::kAuto)
{
    TextFileLines file;
    EXPECT_TRUE(file.Load(bytes, conversion));
    std::vector<std::wstring> lines;
    std::wstring line = L"stale";
    while (file.Next(line))
        lines.push_back(line);
    EXPECT_TRUE(file.AtEnd());
    EXPECT_TRUE(line.empty());
    return lines;
}

// The same lines gathered from pieces of at most `chars` characters.
std::vector<std::wstring> LinesInPiecesOf(const std::string& bytes, size_t chars)
{
    TextFileLines file;
    EXPECT_TRUE(file.Load(bytes, TextConversion::kAuto));
    std::vector<std::wstring> lines;
    while (!file.AtEnd()) {
        std::wstring line;
        while (!file.AppendLinePiece(line, chars)) {
        }
        lines.push_back(line);
    }
    return lines;
}

std::string Utf16Le(const std::wstring& text)
{
    return zk::EncodeUtf16Le(text);
}

std::string Swapped(std::string bytes)
{
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

// One line at a time must give what decoding the whole file and splitting it
// gives, in every encoding and at every kind of line end.
TEST(TextFileLinesTest, LineByLineReadsAsTheWholeFileDecoded)
{
    const std::wstring text = L"\u00e4,b\r\n\r\nc,\U0001F600\rd\n\n\re";
    const std::string cases[] = {
        "",
        "\n",
        "\r\n\r\n",
        "a\r",
        "a\r\r\nb",
        "\xFF\xFE" + Utf16Le(text),
        "\xFF\xFE" + Utf16Le(text + L"\r\n"),
        "\xFF\xFE" + Utf16Le(L"a\r\nb") + "c",           // an odd last byte
        "\xFF\xFE" + Utf16Le(L"a\r") + "c",              // and one after a line end
        "\xFF\xFE" + Utf16Le(L"a") + std::string("\x00\xD8\n\x00", 4),  // an unpaired surrogate
        "\xFF\xFE" + Utf16Le(L"a") + std::string(2, '\0') + Utf16Le(L"b\nc"),
        Utf16Le(L"no mark,x\r\ny,z\r\n"),
        "\xFE\xFF" + Swapped(Utf16Le(text)),
        "\xFE\xFF" + Swapped(Utf16Le(L"a\nb")) + "c",
        "\xEF\xBB\xBF\xC3\xA4,b\rc,d\n",
        "\xC3\xA4,b\nc,\xF0\x9F\x98\x80",
        "\xC3\xA4,\xE2\x82\nb\xFF\r\n\xE2",             // UTF-8 with bad bytes at line ends
        "\xE4,b\r\nc,d\r\n",                             // Windows-1252
    };
    for (const std::string& bytes : cases) {
        const auto whole = DecodeTextFile(bytes, TextConversion::kAuto);
        ASSERT_TRUE(whole.has_value());
        EXPECT_EQ(LinesOf(bytes), SplitTextLines(*whole)) << testing::PrintToString(bytes);
        // A piece never cuts a character, a pair or a line end apart.
        for (const size_t chars : {1, 2, 3, 5})
            EXPECT_EQ(LinesInPiecesOf(bytes, chars), SplitTextLines(*whole)) << chars << testing::PrintToString(bytes);
    }
    EXPECT_EQ(LinesOf("\xFF\xFE" + Utf16Le(text)),
              (std::vector<std::wstring>{L"\u00e4,b", L"", L"c,\U0001F600", L"d", L"", L"", L"e"}));
}

TEST(TextFileLinesTest, AFileIsReadAgainFromAPlaceItTold)
{
    for (const std::string& bytes : {std::string("\xEF\xBB\xBF" "a\nb\nc"), "\xFF\xFE" + Utf16Le(L"a\nb\nc")}) {
        TextFileLines file;
        ASSERT_TRUE(file.Load(bytes, TextConversion::kAuto));
        const TextFileLines::Place first = file.Tell();
        std::wstring line;
        ASSERT_TRUE(file.Next(line));
        const TextFileLines::Place second = file.Tell();
        while (file.Next(line)) {
        }
        file.Seek(second);
        EXPECT_TRUE(file.Next(line));
        EXPECT_EQ(line, L"b");
        file.Seek(first);
        EXPECT_TRUE(file.Next(line));
        EXPECT_EQ(line, L"a");
    }
}

TEST(TextFileLinesTest, TheLocalesEncodingIsCheckedWholeWhenLoaded)
{
    EXPECT_EQ(LinesOf("a,b\r\nc", TextConversion::kSystem), (std::vector<std::wstring>{L"a,b", L"c"}));
    // The tests run in the C locale, which has no byte above 127.
    TextFileLines file;
    EXPECT_FALSE(file.Load("a\nb\nc\xE4", TextConversion::kSystem));
    EXPECT_TRUE(file.AtEnd());
}

} // namespace
} // namespace zkx
