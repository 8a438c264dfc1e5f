/*
 * Checks the text and number rules behind the XY graph items by calling the free functions
 * directly, so no window or document is needed. The cases lean on the edges: malformed ids,
 * characters outside ASCII, sample counts at both ends of the range, and intervals that are
 * negative or not finite.
 */
#include "panels/model/watch_items/xy_graph_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(XYGraphRules, YMaxNamesAParameterInCNotation)
{
    struct Case {
        const wchar_t* attribute;
        bool fromParameter;
        std::optional<zkx::NativeID> id;
    };
    // 0x30005 and 196613 are one id in two notations, and the leading zero makes 010 octal, hence
    // 8. A value past 32 bits, a minus sign or trailing text yields no id, yet the attribute still
    // counts as a parameter reference. The prefix is case-sensitive.
    const Case cases[] = {
        {L"12.5", false, std::nullopt},
        {L"parameter:0x30005", true, 0x30005},
        {L"parameter:196613", true, 196613},
        {L"parameter:010", true, 8},
        {L"parameter:abc", true, std::nullopt},
        {L"parameter:", true, std::nullopt},
        {L"parameter:0x1FFFFFFFF", true, std::nullopt},
        {L"parameter:-1", true, std::nullopt},
        {L"parameter:5x", true, std::nullopt},
        {L"Parameter:5", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const panels::YMaxSource source = panels::ReadYMaxSource(c.attribute);
        EXPECT_EQ(source.fromParameter, c.fromParameter) << c.attribute;
        EXPECT_EQ(source.id, c.id) << c.attribute;
    }
}

TEST(XYGraphRules, FormulasBecomeAscii)
{
    EXPECT_EQ(panels::FormulaToAscii(L"pushreg|push 2|*"), "pushreg|push 2|*");
    EXPECT_EQ(panels::FormulaToAscii(L"pushvar \u00B5|push \u20AC1"), "pushvar _|push _1");
}

TEST(XYGraphRules, CurvePositionsRunFromMinimumToMaximum)
{
    EXPECT_EQ(panels::CurveXPositions(0.0, 10.0, 2), (std::vector<double>{0.0, 10.0}));
    // The step is (1 - 0) / (5 - 1) = 0.25, which binary doubles hold exactly, so plain equality
    // works here.
    EXPECT_EQ(panels::CurveXPositions(0.0, 1.0, 5), (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0}));
    EXPECT_TRUE(panels::CurveXPositions(0.0, 1.0, 1).empty());
    EXPECT_TRUE(panels::CurveXPositions(0.0, 1.0, 0).empty());
    // The cap is 2^20 positions; without it this count would ask for about 34 GB of doubles.
    EXPECT_EQ(panels::CurveXPositions(0.0, 1.0, 0xFFFFFFFF).size(), 1'048'576u);
}

TEST(XYGraphRules, TracesNeedAMillisecond)
{
    EXPECT_TRUE(panels::TraceIntervalUsable(0.001));
    EXPECT_TRUE(panels::TraceIntervalUsable(0.1));
    EXPECT_FALSE(panels::TraceIntervalUsable(0.0005));
    EXPECT_FALSE(panels::TraceIntervalUsable(-1.0));
    EXPECT_FALSE(panels::TraceIntervalUsable(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(panels::TraceIntervalUsable(std::numeric_limits<double>::infinity()));
}

} // namespace
