/*
 * Checks the Windows-1252 encoder against fixed results and then sends all 256 byte values through
 * decoder and encoder, where none may change or count as unencodable.
 */
#include "zk/text_encoding/windows_1252.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(Windows1252, EncodesWhatItCanAndCountsTheRest)
{
    struct Case {
        const wchar_t* text;
        std::string bytes;
        size_t unencodable;
    };
    // U+0080 cannot be encoded, as byte 0x80 stands for the euro sign, while U+0081 keeps its own
    // value because that byte is undefined in the code page.
    const Case cases[] = {
        {L"plain ASCII", "plain ASCII", 0},
        {L"\u00e4\u00f6\u00fc\u00df \u00ff", "\xE4\xF6\xFC\xDF \xFF", 0},
        {L"\u20ac \u2122 \u0178 \u201c\u201d", "\x80 \x99 \x9F \x93\x94", 0},
        {L"undefined kept \u0081\u008d\u008f\u0090\u009d", "undefined kept \x81\x8D\x8F\x90\x9D", 0},
        {L"\u0100 \u4e2d \U0001F600 \u0080", "? ? ? ?", 4},
        {L"", "", 0},
    };
    for (const auto& c : cases) {
        // A start value no case expects, so an unwritten count shows.
        size_t unencodable = 99;
        EXPECT_EQ(EncodeWindows1252(c.text, &unencodable), c.bytes) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(unencodable, c.unencodable) << testing::PrintToString(std::wstring(c.text));
    }
    // The lengths are given because the NUL would otherwise end both literals after "a".
    EXPECT_EQ(EncodeWindows1252(std::wstring(L"a\0b", 3)), std::string("a\0b", 3));
}

TEST(Windows1252, EveryByteRoundTrips)
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    size_t unencodable = 99;
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(bytes), &unencodable), bytes);
    EXPECT_EQ(unencodable, 0u);
}

} // namespace
} // namespace zk
