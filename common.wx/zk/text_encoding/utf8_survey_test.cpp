#include "zk/text_encoding/utf8_survey.h"

#include <gtest/gtest.h>

#include <string>

namespace zk {
namespace {

using namespace std::string_literals;

constexpr size_t kNone = std::string_view::npos;

// The cases hold characters of every length, past a block of sixteen plain
// bytes and at the very end, where a piece may cut them.
const struct {
    std::string bytes;
    size_t firstNul;
    size_t firstMalformed;
} kCases[] = {
    {"plain bytes, longer than one block of sixteen", kNone, kNoMalformedByte},
    {"abcdefghijklmnopq\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", kNone, kNoMalformedByte},
    {"\xF0\x9F\x98\x80", kNone, kNoMalformedByte},
    {"ab\0cd\0ef"s, 2, kNoMalformedByte},
    {"\xE2\x82\xAC\0"s, 3, kNoMalformedByte},
    {"ab\xE2\x82", kNone, 2},
    {"abcdefghijklmnopqrs\xE2\x82x\xC0\xAF", kNone, 19},
    {"\xC0\xAF plain after an overlong form", kNone, 0},
    {"\xED\xA0\x80 a surrogate", kNone, 0},
    {"ok\xFF\0\xE2\x82\xAC"s, 3, 2},
};

TEST(Utf8Survey, OneLookFindsTheFirstNulAndTheFirstMalformedByte)
{
    for (const auto& c : kCases) {
        const Utf8Survey survey = SurveyUtf8(c.bytes);
        EXPECT_EQ(survey.FirstNul(), c.firstNul) << testing::PrintToString(c.bytes);
        EXPECT_EQ(survey.FirstMalformed(), c.firstMalformed) << testing::PrintToString(c.bytes);
    }
}

// Wherever two pieces end, in a character or right after one, the answer is
// that of one look at all the bytes.
TEST(Utf8Survey, PiecesAnswerAsOneLook)
{
    for (const auto& c : kCases) {
        const std::string_view bytes = c.bytes;
        for (size_t first = 0; first <= bytes.size(); ++first) {
            for (size_t second = first; second <= bytes.size(); ++second) {
                Utf8Survey survey;
                survey.Look(bytes.substr(0, first), false);
                survey.Look(bytes.substr(0, second), false);
                survey.Look(bytes, true);
                const std::string where = testing::PrintToString(c.bytes) + " cut at " + std::to_string(first) +
                                          " and " + std::to_string(second);
                EXPECT_EQ(survey.FirstNul(), c.firstNul) << where;
                EXPECT_EQ(survey.FirstMalformed(), c.firstMalformed) << where;
            }
        }
    }
}

} // namespace
} // namespace zk
