/*
 * Checks that decoding UTF-16LE bytes straight to UTF-8 agrees with a written-out result and with
 * the two-step way through wide characters. Units turns UTF-16 literals into bytes, and raw bytes
 * are joined on where a case needs a lone surrogate or an odd length. One loop runs the table and
 * compares text and NUL flag.
 */
#include "zk/text_encoding/utf16.h"

#include "zk/text_encoding/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zk {
namespace {

using namespace std::string_literals;

// The masks fix the order at low byte first on any host: U+00E4 becomes E4 00.
std::string Units(std::u16string_view text)
{
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// UTF-16LE straight to UTF-8 gives what decoding to wide characters and
// encoding those gives, wherever the runs the decoder narrows at once begin
// and end.
TEST(Utf16ToUtf8, GivesWhatTheWideRoundGives)
{
    // Thirty-one letters put the next unit at index 31, so a surrogate pair after them takes units
    // 31 and 32 and lies across a boundary at 32.
    const std::u16string run(31, u'a');
    const struct {
        const char* what;
        std::string bytes;
        std::string utf8;
        bool nul;
    } cases[] = {
        {"ASCII", Units(u"<a b=\"1\"/>"), "<a b=\"1\"/>", false},
        {"umlauts and the ends of two- and three-byte forms", Units(u"\u00E4\u00F6\u00DF \u0080\u07FF\u0800\uFFFF"),
         "\xC3\xA4\xC3\xB6\xC3\x9F \xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF", false},
        {"a surrogate pair", Units(u"a\U0001F600b"), "a\xF0\x9F\x98\x80" "b", false},
        {"a lone high surrogate before a letter", Units(u"a") + "\x3D\xD8" + Units(u"b"), "a\xEF\xBF\xBD" "b", false},
        {"a lone high surrogate at the end", Units(u"a") + "\x3D\xD8", "a\xEF\xBF\xBD", false},
        {"a lone low surrogate", "\x00\xDE"s + Units(u"b"), "\xEF\xBF\xBD" "b", false},
        {"two high surrogates then a low", "\x3D\xD8\x3D\xD8\x00\xDE"s, "\xEF\xBF\xBD\xF0\x9F\x98\x80", false},
        {"an odd last byte", Units(u"ab") + "c", "ab\xEF\xBF\xBD", false},
        {"one byte", "c", "\xEF\xBF\xBD", false},
        {"nothing", "", "", false},
        {"a NUL", Units(u"a") + "\0\0"s + Units(u"b"), "a\0b"s, true},
        {"a NUL in a long ASCII run", Units(run) + "\0\0"s + Units(run), std::string(31, 'a') + '\0' + std::string(31, 'a'),
         true},
        {"U+0080 in a long ASCII run", Units(run + u"\u0080" + run), std::string(31, 'a') + "\xC2\x80" + std::string(31, 'a'),
         false},
        {"a pair across the end of a run", Units(run + u"\U0001F600" + run),
         std::string(31, 'a') + "\xF0\x9F\x98\x80" + std::string(31, 'a'), false},
        {"a lone high surrogate closing a run", Units(run) + "\x3D\xD8" + Units(run),
         std::string(31, 'a') + "\xEF\xBF\xBD" + std::string(31, 'a'), false},
    };
    for (const auto& c : cases) {
        // A single unit needs at most three bytes and a pair four for its two units; the last
        // three are for the U+FFFD of an odd byte. Five input bytes thus get 3 * 2 + 3 = 9.
        std::string out(3 * (c.bytes.size() / 2) + 3, '\x7F');
        // Starts as the opposite of the expected flag, so a call that leaves it unwritten fails.
        bool nul = !c.nul;
        out.resize(DecodeUtf16LeToUtf8Into(c.bytes, out.data(), &nul));
        EXPECT_EQ(out, c.utf8) << c.what;
        EXPECT_EQ(out, WideToUtf8(DecodeUtf16Le(c.bytes))) << c.what;
        EXPECT_EQ(nul, c.nul) << c.what;
    }
}

} // namespace
} // namespace zk
