/*
 * Checks the step tables, searches and time-axis arithmetic against values worked out by hand.
 * Most tests run a small table of cases through one function, so a new edge case is one more row.
 * Expected search results are table positions, so inserting a step into a table shifts the numbers
 * expected here. The functions under test keep no state, and the tests can run in any order.
 */
#include "scope/model/internal_scope_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace scope {
namespace {

// Stands in for the text after the unit prefix. The functions take it as a parameter, so the tests
// choose it freely as long as units are built with the same one.
const std::wstring kDiv = L"div";

// Builds the full unit as GetTimeScaleSeconds compares it, so step 14 gives "min/div".
std::wstring UnitOfStep(int step)
{
    return InternalTimeSteps()[static_cast<std::size_t>(step)].prefix + kDiv;
}

TEST(InternalScopeSteps, TablesHoldTheStepsInRisingOrder)
{
    ASSERT_EQ(InternalTimeSteps().size(), 27u);
    ASSERT_EQ(PrescalerSteps().size(), 13u);
    ASSERT_EQ(ThresholdSteps().size(), 15u);
    // Starts at 1 because each entry is compared with the one before it. The round trip through
    // the shown value thus begins with the second step.
    for (std::size_t i = 1; i < InternalTimeSteps().size(); ++i) {
        const InternalTimeStep& step = InternalTimeSteps()[i];
        EXPECT_GT(step.seconds, InternalTimeSteps()[i - 1].seconds) << i;
        // The value shown in its unit is the step's seconds.
        EXPECT_NEAR(GetTimeScaleSeconds(step.shown, UnitOfStep(static_cast<int>(i)), kDiv), step.seconds,
                    step.seconds * 1e-12)
            << i;
    }
}

TEST(InternalScopeSteps, TimeScaleSecondsReadTheUnitAsAWholeString)
{
    // The last three rows miss an exact match, through a missing "/div" or a trailing space, so 3
    // "ms" is read as 3 seconds.
    const struct {
        double value;
        std::wstring unit;
        double seconds;
    } cases[] = {
        {250, L"ms/div", 0.25}, {2, L"min/div", 120}, {1, L"h/div", 3600}, {0.5, L"d/div", 43200},
        {0.2, L"s/div", 0.2},   {0.2, L"s", 0.2},     {3, L"ms", 3},       {3, L"ms/div ", 3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GetTimeScaleSeconds(c.value, c.unit, kDiv), c.seconds) << c.value;
}

TEST(InternalScopeSteps, SearchesStepOverTheGapsAndStopAtTheEnds)
{
    // Function pointers let the six searches share one table. The first rows cross a change of
    // unit, where the shown number falls although the time rises: 2 s is followed by 0.1 min,
    // which is 6 s.
    const struct {
        const char* what;
        int (*search)(double);
        double from;
        int step;
    } cases[] = {
        {"2 s up is 0.1 min", &GetTimeScaleIndexUp, 2, 14},
        {"3 min up is 0.1 h", &GetTimeScaleIndexUp, 180, 20},
        {"6 s down is 2 s", &GetTimeScaleIndexDown, 6, 13},
        {"0.1 h down is 3 min", &GetTimeScaleIndexDown, 360, 19},
        {"plain 0.2 s up", &GetTimeScaleIndexUp, 0.2, 11},
        {"above the top up", &GetTimeScaleIndexUp, 1e6, 26},
        {"below the bottom down", &GetTimeScaleIndexDown, 1e-6, 0},
        {"prescaler 4096 up stays", &GetPrescalerIndexUp, 4096, 12},
        {"prescaler 1 down stays", &GetPrescalerIndexDown, 1, 0},
        {"prescaler 3 up", &GetPrescalerIndexUp, 3, 2},
        {"prescaler 3 down", &GetPrescalerIndexDown, 3, 1},
        {"prescaler 0 up", &GetPrescalerIndexUp, 0, 0},
        {"threshold 0.1 up", &GetThresholdIndexUp, 0.1, 0},
        {"threshold 0.1 down", &GetThresholdIndexDown, 0.1, 0},
        {"threshold 10000 up stays", &GetThresholdIndexUp, 10000, 14},
        {"threshold 7 down", &GetThresholdIndexDown, 7, 4},
        // Within the tolerance a value counts as its step.
        {"1.0005 up is 2", &GetPrescalerIndexUp, 1.0005, 1},
        {"1.9995 down is 1", &GetPrescalerIndexDown, 1.9995, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.search(c.from), c.step) << c.what;
}

TEST(InternalScopeSteps, TypedTimeScalesSnapOnlyOutsideTheSteps)
{
    // The result is a step index, so 0 here means the first step and not zero seconds.
    EXPECT_EQ(CorrectTypedTimeScale(0), 0);
    EXPECT_EQ(CorrectTypedTimeScale(GetTimeScaleSeconds(0, L"ms/div", kDiv)), 0);
    EXPECT_EQ(CorrectTypedTimeScale(50000), 26);
    EXPECT_EQ(CorrectTypedTimeScale(GetTimeScaleSeconds(250, L"ms/div", kDiv)), std::nullopt);
    // 5 s lies between the steps 2 s and 6 s and is kept without rounding to either.
    EXPECT_EQ(CorrectTypedTimeScale(5), std::nullopt);
}

TEST(InternalScopeSteps, ChannelScalesFollowOneTwoFive)
{
    // The pairs are not always inverse: from 3 the neighbours are 5 and 2, and neither leads back
    // to 3. Zero and negative values give 1 in both directions.
    const struct {
        double from;
        double larger;
        double smaller;
    } cases[] = {
        {1, 2, 0.5}, {2, 5, 1}, {5, 10, 2}, {0.5, 1, 0.2}, {10, 20, 5}, {3, 5, 2}, {0, 1, 1}, {-4, 1, 1},
    };
    for (const auto& c : cases) {
        // A small tolerance is needed because the results pass through log10, pow and a
        // multiplication.
        EXPECT_NEAR(NextLargerScale(c.from), c.larger, 1e-12) << c.from;
        EXPECT_NEAR(NextSmallerScale(c.from), c.smaller, 1e-12) << c.from;
    }
    EXPECT_EQ(NextLargerScale(std::numeric_limits<double>::quiet_NaN()), 1.0);
}

TEST(InternalScopeSteps, OffsetStaysBetweenTheRecordingsEndAndZero)
{
    const InternalTimeAxis axis{10, 2.0, 0.0};
    // 0.1 s per division shows 1 s of 2: the offset ranges over -10..0.
    const struct {
        double offset;
        double seconds;
        // At 0.5 s per division the 2 s fill 4 of 10 divisions, and at 0.2 s exactly 10. Nothing
        // is left to scroll, so -3 becomes 0 in both rows.
        double clamped;
    } cases[] = {
        {3, 0.1, 0}, {-4, 0.1, -4}, {-25, 0.1, -10}, {-3, 0.5, 0}, {-3, 0.2, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ClampTimeOffset(c.offset, axis, c.seconds), c.clamped) << c.offset << " " << c.seconds;
}

TEST(InternalScopeSteps, ViewKeepsTheEndTheStartOrTheCentre)
{
    const InternalTimeAxis axis{10, 2.0, 0.0};
    // The window showed the end (1 s .. 2 s); at 0.05 s per division the end stays right.
    EXPECT_DOUBLE_EQ(KeepVisibleWindow(1.0, 2.0, axis, 0.05), 10 - 40);
    // It showed the start.
    EXPECT_DOUBLE_EQ(KeepVisibleWindow(0.0, 1.0, axis, 0.05), 0);
    // It showed the middle (0.5 .. 1.5): the centre 1.0 stays at division 5.
    EXPECT_DOUBLE_EQ(KeepVisibleWindow(0.5, 1.5, axis, 0.05), 5 - 20);
}

TEST(InternalScopeSteps, FitChoosesTheFirstStepWhoseTenDivisionsHoldTheDuration)
{
    const struct {
        double duration;
        // 0.2 s fills ten divisions of step 7 exactly, while 0.21 s needs step 8. 1e9 s fits no
        // step and gets the last one, and 0.0010005 s passes step 0 only through the tolerance.
        int step;
    } cases[] = {
        {0.1999, 7}, {0.2, 7}, {0.21, 8}, {0, 0}, {1e9, 26}, {0.0010005, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitTimeScaleStep(c.duration), c.step) << c.duration;
}

TEST(InternalScopeSteps, TriggersAndSignals)
{
    ASSERT_EQ(TriggerSources().size(), 7u);
    EXPECT_FALSE(TriggerSourceAt(0).usesThreshold);
    EXPECT_FALSE(TriggerSourceAt(1).usesThreshold);
    EXPECT_TRUE(TriggerSourceAt(5).usesThreshold);
    EXPECT_EQ(std::wstring(TriggerSourceAt(5).unit), L"");
    EXPECT_EQ(std::wstring(TriggerSourceAt(4).unit), L"Hz");
    // An index past the table must give entry 0 instead of reading beyond the array.
    EXPECT_EQ(std::wstring(TriggerSourceAt(99).text), L"FreeRun");

    ASSERT_EQ(InternalSignals().size(), 34u);
    EXPECT_EQ(InternalSignals()[9].id, 26 << 16 | 9);
    EXPECT_EQ(std::wstring(InternalSignals()[9].name), L"motor_current");
    EXPECT_EQ(InternalSignals()[33].id, kInternalSignalOff);
    EXPECT_EQ(InternalSignals()[33].precision, 0);
    EXPECT_EQ(InternalSignalIndexOf(26 << 16 | 8), 8);
    // The off entry is found by its id like a signal, and its id happens to equal its position.
    EXPECT_EQ(InternalSignalIndexOf(33), 33);
    // The ids a Dravik document once asked for are not in the list.
    EXPECT_EQ(InternalSignalIndexOf(0x60068), std::nullopt);
}

} // namespace

} // namespace scope
