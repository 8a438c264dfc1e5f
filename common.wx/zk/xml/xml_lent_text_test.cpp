#include "zk/xml/xml_lent_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace zk {
namespace {

constexpr size_t kText = 1 << 20;
constexpr size_t kBlock = 64 * 1024;

bool Inside(const std::byte* lent, const XmlLentText& text, size_t begin, size_t end)
{
    const auto* const base = reinterpret_cast<const std::byte*>(text.Text());
    return lent >= base + begin && lent + kBlock <= base + end;
}

// The text is lent once the tree has asked for more than the parse has
// passed, over a sixteenth of the text at least; its spare room first, then
// what was passed, never what the parse still reads.
TEST(XmlLentText, LendsOnceTheTreeOutgrowsThePassedText)
{
    std::string bytes;
    bytes.reserve(kText + 2 * kBlock + 64);
    bytes.assign(kText, 'x');
    XmlLentText text(std::move(bytes));

    text.Pass(kText / 32);
    EXPECT_EQ(text.Lend(kBlock), nullptr) << "too little passed to judge";
    text.Pass(8 * kBlock);
    for (int asked = 2; asked < 8; ++asked)
        EXPECT_EQ(text.Lend(kBlock), nullptr) << "the tree took less than the text";

    std::byte* const spare = text.Lend(kBlock);
    ASSERT_NE(spare, nullptr);
    EXPECT_TRUE(Inside(spare, text, kText + 1, kText + 2 * kBlock + 64));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(spare) % alignof(void*), 0u);
    ASSERT_NE(text.Lend(kBlock), nullptr);
    std::byte* const passed = text.Lend(kBlock);
    ASSERT_NE(passed, nullptr);
    EXPECT_TRUE(Inside(passed, text, 0, 8 * kBlock));
    for (int lent = 1; lent < 8; ++lent)
        ASSERT_NE(text.Lend(kBlock), nullptr) << lent;
    EXPECT_EQ(text.Lend(kBlock), nullptr) << "nothing is lent past what was passed";

    // What was lent stays the tree's after the parse.
    text.EndParse();
    std::memset(passed, 0, kBlock);
    std::memset(spare, 0, kBlock);
}

// A text the tree took nothing of goes with the parse's end.
TEST(XmlLentText, TextTheTreeTookNothingOfGoesAtTheParsesEnd)
{
    XmlLentText text(std::string(kText, 'x'));
    text.Pass(kText / 32);
    EXPECT_EQ(text.Lend(kText), nullptr);
    text.Pass(kText / 2);
    text.EndParse();
    EXPECT_EQ(text.Lend(kBlock), nullptr);
}

} // namespace
} // namespace zk
