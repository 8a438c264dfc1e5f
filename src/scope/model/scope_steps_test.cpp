/*
 * Checks the oscilloscope's decisions with GoogleTest, without a window. The first half feeds
 * plain numbers, mostly as tables of cases, to the step, fit, conversion and correction functions
 * and includes zero, infinity and values that are not numbers. The second half checks what each
 * recording state shows and how the view follows the newest sample. Those follow tests fill a raw
 * data object through a ScopeData, flush it, and then let the follow functions read the newest
 * sample and move the time offset through a setter that clamps it.
 */
#include "model/document_notification_ids.h"
#include "scope/model/scope_follow.h"
#include "scope/model/scope_panel_texts.h"
#include "scope/model/scope_state_display.h"
#include "scope/model/scope_steps.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace scope {
namespace {

// A NaN compares unequal to everything, itself included, so no test can expect it as a result; the
// tests expect the value a function falls back to.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// At a 0.02 s interval this holds (393216 - 1) * 0.02 = 7864.3 s, so 2 h fits and 4 d does not.
// For 4 d, 0.5 s needs 691201 samples and 1 s needs 345601, which makes 1 s the first fit.
constexpr uint32_t kCapacity = 393216;

// Joins value and unit, so a step with the right length but another unit still fails. to_wstring
// writes six decimals, hence expected texts such as "2.000000 s/", and the unit ends before the
// "div" text.
std::wstring Shown(const ScopeStep& step)
{
    return std::to_wstring(step.shown) + L" " + step.unit;
}

TEST(ScopeScaleSeries, StepsUpAndDownAlongHalfOneTwoFiveTen)
{
    // A value between two steps goes to its neighbours: 3 gives 5 upwards and 2 downwards. 1e-320
    // is positive but falls back to 1, while 1e-300 still steps normally.
    struct Case {
        double value;
        double up;
        double down;
    };
    const Case cases[] = {
        {1, 2, 0.5},     {2, 5, 1},     {5, 10, 2},       {10, 20, 5},   {0.5, 1, 0.2},
        {3, 5, 2},       {0.02, 0.05, 0.01}, {0.05, 0.1, 0.02}, {0.2, 0.5, 0.1}, {1000, 2000, 500},
        {0, 1, 1},       {-3, 1, 1},    {kNaN, 1, 1},       {1e-320, 1, 1}, {1e-300, 2e-300, 5e-301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // EXPECT_DOUBLE_EQ allows a difference of four units in the last place, which the extreme
        // powers of ten may need.
        EXPECT_DOUBLE_EQ(NextScaleStep(c.value), c.up);
        EXPECT_DOUBLE_EQ(PreviousScaleStep(c.value), c.down);
    }
    // Walking the series lands on exact decimals, never beside them.
    double v = 1;
    // Each result is the next input, so a rounding error would be carried along; the comparison is
    // therefore exact, unlike in the table above.
    for (double expected : {2.0, 5.0, 10.0, 20.0}) {
        v = NextScaleStep(v);
        EXPECT_EQ(v, expected);
    }
    // The fitting loops end when a step changes nothing, so they depend on infinity coming back as
    // itself.
    EXPECT_EQ(NextScaleStep(kInf), kInf) << "a value that cannot grow stays";
}

TEST(ScopeUnits, FieldsConvertToSeconds)
{
    const std::wstring div = L"div";
    EXPECT_DOUBLE_EQ(TimeScaleSeconds(5, L"ms/div", div), 0.005);
    EXPECT_DOUBLE_EQ(TimeScaleSeconds(0.1, L"min/div", div), 6);
    EXPECT_DOUBLE_EQ(TimeScaleSeconds(0.5, L"h/div", div), 1800);
    EXPECT_DOUBLE_EQ(TimeScaleSeconds(0.5, L"d/div", div), 43200);
    EXPECT_DOUBLE_EQ(TimeScaleSeconds(2, L"s/div", div), 2);
    // The unit must match with upper and lower case. A text that matches no unit counts as
    // seconds, so the 2 stays 2 instead of becoming 120.
    EXPECT_DOUBLE_EQ(TimeScaleSeconds(2, L"min/Div", div), 2) << "another div text is no minute";
    EXPECT_DOUBLE_EQ(DurationSeconds(2, L"min"), 120);
    EXPECT_DOUBLE_EQ(DurationSeconds(1, L"h"), 3600);
    EXPECT_DOUBLE_EQ(DurationSeconds(4, L"d"), 345600);
    EXPECT_DOUBLE_EQ(DurationSeconds(500, L"ms"), 0.5);
    EXPECT_DOUBLE_EQ(DurationSeconds(7, L"s"), 7);
}

TEST(ScopeTimeSteps, SpinButtonsWalkTheTable)
{
    EXPECT_EQ(kTimeScaleSteps[1].seconds, 0.01) << "no 0.002 or 0.005 step";
    struct Case {
        const char* what;
        std::size_t index;
        std::wstring shown;
    };
    // At a 1 s interval the way down ends at 2 s, and a typed 1 s, already below that, is moved up
    // to it. At 0.02 s five intervals are 0.1 s, so 60 s is free to step down to 30 s, shown as
    // 0.5 min.
    const Case cases[] = {
        {"1 s up", NextTimeScaleIndex(1), L"2.000000 s/"},
        {"2 s up", NextTimeScaleIndex(2), L"0.100000 min/"},
        {"0.5 d up stays", NextTimeScaleIndex(43200), L"0.500000 d/"},
        {"beyond 0.5 d up", NextTimeScaleIndex(1e9), L"0.500000 d/"},
        {"2 s down at 1 s interval stays", PreviousTimeScaleIndex(2, 1), L"2.000000 s/"},
        {"typed 1 s down at 1 s interval", PreviousTimeScaleIndex(1, 1), L"2.000000 s/"},
        {"60 s down at 0.02 s", PreviousTimeScaleIndex(60, 0.02), L"0.500000 min/"},
        {"0.01 s down", PreviousTimeScaleIndex(0.01, 0.0001), L"0.001000 s/"},
        {"below the table down", PreviousTimeScaleIndex(0.0001, 0.02), L"0.001000 s/"},
        {"not a number up", NextTimeScaleIndex(kNaN), L"0.500000 d/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(kTimeScaleSteps[c.index]), c.shown) << c.what;
}

TEST(ScopeDurationSteps, SpinButtonsWalkTheTable)
{
    EXPECT_EQ(kDurationSteps[NextDurationIndex(1)].seconds, 2);
    // No step lies between 20 s and 60 s, so this and the step down from 60 s below must undo each
    // other.
    EXPECT_EQ(kDurationSteps[NextDurationIndex(20)].seconds, 60);
    EXPECT_EQ(kDurationSteps[NextDurationIndex(345600)].seconds, 345600) << "4 d up stays";
    EXPECT_EQ(kDurationSteps[PreviousDurationIndex(1)].seconds, 1) << "1 s down stays";
    EXPECT_EQ(kDurationSteps[PreviousDurationIndex(60)].seconds, 20);
    EXPECT_EQ(kDurationSteps[PreviousDurationIndex(0.2)].seconds, 1);
    // A value that is not a number goes to the shortest duration on the way down, whereas the time
    // scale's way up sends it to the longest step.
    EXPECT_EQ(kDurationSteps[PreviousDurationIndex(kNaN)].seconds, 1);
}

TEST(ScopeSampleCount, DurationOverIntervalPlusOne)
{
    // 60 / 0.02 + 1 = 3001, the one being the sample at time 0. The sum is truncated, so a
    // quotient slightly under 3000 would cost a sample.
    EXPECT_EQ(GetSampleCountSetting(60, 0.02), 3001u);
    EXPECT_EQ(GetSampleCountSetting(1, 0.02), 51u);
    EXPECT_EQ(GetSampleCountSetting(2, 0.02), 101u);
    EXPECT_EQ(GetSampleCountSetting(60, 0), std::numeric_limits<uint32_t>::max()) << "an interval of 0";
    EXPECT_EQ(GetSampleCountSetting(kNaN, 1), std::numeric_limits<uint32_t>::max());
    // -5 / 1 + 1 is -4. Converting a negative double to an unsigned type is undefined in C++, so
    // the limit has to be applied before the conversion.
    EXPECT_EQ(GetSampleCountSetting(-5, 1), 0u);
    EXPECT_EQ(texts::Samples.Format1(L"    0"), L"    0 Samples");
}

TEST(ScopeFit, IntervalRisesAndDurationShortensUntilTheSamplesFit)
{
    // 4 d at 0.02 s: 0.05, 0.1, 0.2, 0.5 do not fit, 1 s does.
    EXPECT_EQ(RaiseIntervalToFit(0.02, 345600, kCapacity), 1.0);
    EXPECT_EQ(RaiseIntervalToFit(0.02, 60, kCapacity), 0.02) << "fits already";
    // An interval of 0 gives the largest count, which does not fit; the series then goes from 0 to
    // 1, and 345601 samples fit.
    EXPECT_EQ(RaiseIntervalToFit(0, 345600, kCapacity), 1.0) << "a stored 0 ends";
    // With a capacity of 0 even the single sample counted at an infinite interval is too many, and
    // the next step is infinity again.
    EXPECT_TRUE(std::isinf(RaiseIntervalToFit(kInf, 345600, 0))) << "nothing changes, the loop ends";
    // The count for NaN is the largest one, so the interval is raised once, to 1 s, where 60 s
    // needs just 61 samples.
    EXPECT_EQ(RaiseIntervalToFit(kNaN, 60, kCapacity), 1.0);

    const auto shortened = ShortenDurationToFit(345600, 0.02, kCapacity);
    ASSERT_TRUE(shortened.has_value());
    EXPECT_EQ(shortened->seconds, 7200) << "2 h at 0.02 s is 360001 samples";
    EXPECT_FALSE(ShortenDurationToFit(60, 0.02, kCapacity).has_value());
    // Even 1 s needs 51 samples here, more than the capacity of 10. A returned step therefore does
    // not prove that the samples fit; it can also be the shortest one there is.
    const auto smallest = ShortenDurationToFit(60, 0.02, 10);
    ASSERT_TRUE(smallest.has_value());
    EXPECT_EQ(smallest->seconds, 1) << "ends at the smallest step";
    // With an interval of 0 every step counts as the largest number of samples, so none fits.
    // Either no step or the 1 s step passes this check.
    EXPECT_FALSE(ShortenDurationToFit(60, 0, kCapacity).has_value() &&
                 ShortenDurationToFit(60, 0, kCapacity)->seconds != 1);
}

TEST(ScopeTimePosition, ClampKeepsTheRecordingOnScreen)
{
    // Positions are in divisions and run from 0 downwards: at 1 s per division, -40 shows 40 s to
    // 50 s and -90 shows the last ten seconds, 90 s to 100 s.
    struct Case {
        double position;
        double expected;
    };
    // 100 s, tolerance 0.05 s, 1 s per division: never above 0, never below -90.
    const Case cases[] = {{5, 0}, {0, 0}, {-40, -40}, {-90, -90}, {-91, -90}, {-1e12, -90}, {kNaN, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ClampTimePosition(c.position, 10, 100, 0.05, 1), c.expected) << c.position;
    // 5 s fill five of the ten divisions, so the end is in view from the start and there is
    // nowhere to move.
    EXPECT_EQ(ClampTimePosition(-3, 10, 5, 0.05, 1), 0) << "a short recording stays at 0";
    // A scale of 0 cannot be divided by to turn the duration into divisions, so the position falls
    // back to 0.
    EXPECT_EQ(ClampTimePosition(-3, 10, 100, 0.05, 0), 0) << "no time scale";
}

TEST(ScopeTimePosition, ViewKeptAfterTheTimeScaleChanged)
{
    // The edges are times in seconds, the expected position is in divisions. At 2 s per division
    // the end, 100 s, is division 50 and must sit at the right edge: 10 - 50 = -40. The centre of
    // 20 s to 40 s is 30 s, division 15, and must sit in the middle: 5 - 15 = -10.
    struct Case {
        const char* what;
        double left;
        double right;
        double expected;
    };
    // Duration 100 s, the new scale 2 s per division.
    const Case cases[] = {
        {"right edge stays", 50, 100, 10 - 50},
        {"start stays", 0, 20, 0},
        {"centre stays", 20, 40, 5 - 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepViewAfterTimeScaleChange(c.left, c.right, 100, 2, 10), c.expected) << c.what;
}

TEST(ScopeTimeScale, FitToDurationAndFieldValues)
{
    // Ten times 6 s is exactly 60 s, so covering the duration with nothing to spare is enough. The
    // step before, 2 s, covers 20 s.
    EXPECT_EQ(Shown(FitTimeScaleToDuration(60)), L"0.100000 min/") << "60 s: 0.1 min per division";
    EXPECT_EQ(Shown(FitTimeScaleToDuration(2)), L"0.200000 s/");
    EXPECT_EQ(Shown(FitTimeScaleToDuration(345600)), L"0.500000 d/");
    EXPECT_EQ(Shown(FitTimeScaleToDuration(kNaN)), L"0.500000 d/");

    struct Case {
        double seconds;
        double value;
        std::wstring unit;
    };
    // 59.5 s counts as 60 whole seconds and so becomes 1 min. Minutes are rounded up: 61 s is 1.02
    // min and gives 1.1, 601 s is 10.02 min and gives 11.
    const Case cases[] = {{59, 59, L"s"}, {59.5, 1, L"min"}, {61, 1.1, L"min"}, {601, 11, L"min"},
                          {120, 2, L"min"}};
    for (const Case& c : cases) {
        const FieldValue field = DurationFieldValue(c.seconds);
        EXPECT_DOUBLE_EQ(field.value, c.value) << c.seconds;
        EXPECT_EQ(field.unit, c.unit) << c.seconds;
    }
}

TEST(ScopeCorrections, TypedAndRestoredValuesStayInBounds)
{
    struct Case {
        const char* what;
        double got;
        double expected;
    };
    // The minimum belongs to the caller, so the same 0.5 s is raised to 1.0 with one minimum and
    // kept with the other. The minimum also replaces a value that is not a number.
    const Case intervals[] = {
        {"interval 0", CorrectInterval(0, 0.02), 0.02},
        {"interval not a number", CorrectInterval(kNaN, 1.0), 1.0},
        {"interval huge", CorrectInterval(1e300, 0.02), 30},
        {"interval below the Solvane minimum", CorrectInterval(0.5, 1.0), 1.0},
        {"interval in bounds", CorrectInterval(0.5, 0.02), 0.5},
    };
    for (const Case& c : intervals)
        EXPECT_EQ(c.got, c.expected) << c.what;

    struct FieldCase {
        const char* what;
        std::optional<FieldValue> got;
        double value;
        std::wstring unit;
    };
    // The expected pairs are field contents, not seconds: infinity becomes 4 d, the longest
    // duration. The default duration appears as 60 s, not as 1 min, and the default time scale as
    // 1 min.
    const FieldCase fields[] = {
        {"duration 0", CorrectDuration(0), 1, L"s"},
        {"duration infinite", CorrectDuration(kInf), 4, L"d"},
        {"duration not a number", CorrectDuration(kNaN), 60, L"s"},
        {"time scale typed 0", CorrectTimeScale(0), 0.001, L"s/"},
        {"time scale huge", CorrectTimeScale(1e9), 0.5, L"d/"},
        {"time scale not a number", CorrectTimeScale(kNaN), 1, L"min/"},
    };
    for (const FieldCase& c : fields) {
        // ASSERT_TRUE leaves the test here, because reading through an empty optional in the next
        // lines would be undefined.
        ASSERT_TRUE(c.got.has_value()) << c.what;
        EXPECT_EQ(c.got->value, c.value) << c.what;
        EXPECT_EQ(c.got->unit, c.unit) << c.what;
    }
    // The limits themselves are in bounds, so they give no replacement value.
    EXPECT_FALSE(CorrectDuration(345600).has_value());
    EXPECT_FALSE(CorrectDuration(1).has_value());
    EXPECT_FALSE(CorrectTimeScale(0.001).has_value());
    EXPECT_FALSE(CorrectTimeScale(43200).has_value());
}

TEST(ScopeCommandTimes, RoundedToTheNearestMillisecond)
{
    EXPECT_EQ(ToMilliseconds(2.01), 2010u) << "truncation would send 2009";
    EXPECT_EQ(ToMilliseconds(60), 60000u);
    EXPECT_EQ(ToMilliseconds(0.02), 20u);
    EXPECT_EQ(ToMilliseconds(0.0004), 0u);
    EXPECT_EQ(ToMilliseconds(kNaN), 0u);
    EXPECT_EQ(ToMilliseconds(-1), 0u);
    // A uint32_t holds up to 4294967295 ms, about 49.7 days; 1e12 s is far beyond that and takes
    // the largest value instead of wrapping round.
    EXPECT_EQ(ToMilliseconds(1e12), std::numeric_limits<uint32_t>::max());
}

TEST(ScopeSettingsKeys, TypeNameNeverOpensASubgroup)
{
    EXPECT_EQ(SettingsKeyPrefix(L"SV 2.2/400"), L"SV 2.2_400");
    // Each slash is replaced on its own, also at the ends and when doubled, so the length stays
    // the same. Spaces and dots are kept, as the case above shows.
    EXPECT_EQ(SettingsKeyPrefix(L"/a//b/"), L"_a__b_");
    EXPECT_EQ(SettingsKeyPrefix(L""), L"");
}

TEST(ScopeStateDisplay, EachStateShowsItsControlsButtonAndCommand)
{
    struct Case {
        int32_t state;
        bool acquisition;
        bool time;
        bool options;
        bool button;
        std::wstring label;
        ScopeButtonCommand command;
        bool follow;
        bool known;
    };
    // States 2 and 3 differ only in whether the newest sample is followed. Numbers outside 0 to 4
    // show the same as state 0 but are reported as not known.
    const Case cases[] = {
        {0, false, false, false, false, L"", ScopeButtonCommand::kNone, false, true},
        {1, true, false, true, true, L"&Start", ScopeButtonCommand::kStart, false, true},
        {2, false, true, false, true, L"&Stop", ScopeButtonCommand::kStop, false, true},
        {3, false, true, false, true, L"&Stop", ScopeButtonCommand::kStop, true, true},
        {4, false, true, false, true, L"&Reset", ScopeButtonCommand::kReset, false, true},
        {5, false, false, false, false, L"", ScopeButtonCommand::kNone, false, false},
        {-1, false, false, false, false, L"", ScopeButtonCommand::kNone, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const ScopeStateDisplay d = UpdateStateDisplay(c.state);
        EXPECT_EQ(d.acquisitionControls, c.acquisition);
        EXPECT_EQ(d.timeControls, c.time);
        EXPECT_EQ(d.optionBoxes, c.options);
        EXPECT_EQ(d.button, c.button);
        // The label is a null pointer in states without a button, so it is tested before its text
        // is read; both tips must be null in just the same states.
        EXPECT_EQ(d.buttonLabel ? d.buttonLabel->GetText() : L"", c.label);
        EXPECT_EQ(d.buttonTip == nullptr, c.label.empty());
        EXPECT_EQ(d.samplesTip == nullptr, c.label.empty());
        EXPECT_EQ(d.command, c.command);
        EXPECT_EQ(d.follow, c.follow);
        EXPECT_EQ(d.known, c.known);
    }
    // Compares addresses, so the tip must be that very text object, whatever its wording is.
    EXPECT_EQ(UpdateStateDisplay(1).samplesTip, &texts::HelpSamplesNew);
    EXPECT_EQ(UpdateStateDisplay(4).buttonTip, &texts::HelpButtonNew);
    // The state entered comes first, the state left second. Arriving in 4 from 3 fits the time
    // scale, arriving there from 0 does not.
    EXPECT_TRUE(FitsTimeScaleOnEntering(4, 3));
    EXPECT_FALSE(FitsTimeScaleOnEntering(4, 0)) << "a data set found ended keeps its view";
    EXPECT_FALSE(FitsTimeScaleOnEntering(3, 2));
}

// Only a change of scaling or limits, and only before a recording starts,
// puts the signals' sample scaling in again.
TEST(ScopeStateDisplay, ScalingNoticesReachTheSignalsOnlyBeforeARecording)
{
    // Walks the states as plain integers, so it relies on the enumerators from off to data
    // available being consecutive.
    for (int32_t state = zkx::ScopeData::eScopeOff; state <= zkx::ScopeData::eScopeDataAvailable; ++state) {
        EXPECT_EQ(ReappliesSignalsOnNotice(zkx::document_notification::kScalingOrLimits, state),
                  state == zkx::ScopeData::eScopeWaitForMotor)
            << state;
        EXPECT_FALSE(ReappliesSignalsOnNotice(zkx::document_notification::kInternalScopeState, state)) << state;
    }
}

// A data set of one channel at 1 s per division whose newest sample is at
// the given second.
class ScopeFollowTest : public testing::Test {
protected:
    // Offset 0 at 1 s per division puts 0 s to 10 s in view of a 100 s recording; the positions
    // the tests expect are worked out from this.
    ScopeFollowTest()
    {
        data_.SetChannelID(0, 7);
        data_.SetDuration(100);
        data_.SetDurationTolerance(0.05);
        data_.SetTimePerDiv(1);
        data_.SetTimeOffset(0);
    }

    // Adds one sample per second, both ends included, so 35 gives 36 samples, the value of each
    // being its second.
    void AddSamplesUpTo(int seconds)
    {
        for (int s = 0; s <= seconds; ++s) {
            double value = s;
            // Time stamps count 10000000 to the second. The second is widened to 64 bits before
            // multiplying, as a 32-bit int would overflow from 215 s on.
            data_.AddSampleAt(std::span<double>(&value, 1), int64_t{s} * 10000000);
        }
        raw_.Flush(false);
    }

    SetTimePosition Setter()
    {
        // The scale and duration are read when the setter is called, not when it is made, so a
        // later SetTimePerDiv counts. It captures the fixture and must not outlive it.
        return [this](double position) {
            data_.SetTimeOffset(ClampTimePosition(position, data_.GetDivisionsX(), data_.GetDuration(),
                                                  data_.GetDurationTolerance(), data_.GetTimePerDiv()));
        };
    }

    // Must stay declared before data_, which is built from it: members are constructed in this
    // order and destroyed in reverse.
    zk::ScopeRawData raw_{1000, 1, true};
    zkx::ScopeData data_{raw_};
};

TEST_F(ScopeFollowTest, NewestSampleComesIntoViewByWholeDivisions)
{
    AddSamplesUpTo(35);
    ASSERT_DOUBLE_EQ(data_.GetLastSampleTime(), 35);
    // 35 s is division 35; with ten divisions in view, 10 - 35 = -25 puts it at the right edge.
    FollowLatestSample(data_, Setter());
    EXPECT_EQ(data_.GetTimeOffset(), -25) << "35 s at the right edge";

    // A view far beyond the newest sample comes back.
    data_.SetTimeOffset(-90);
    FollowLatestSample(data_, Setter());
    EXPECT_EQ(data_.GetTimeOffset(), -26) << "35 s in the last division";

    // Zoomed in after the step down: back to the newest sample.
    data_.SetTimePerDiv(0.1);
    // At 0.1 s per division this shows 90 s to 91 s, far beyond the newest sample at 35 s.
    data_.SetTimeOffset(-900);
    FollowLatestSampleBack(data_, Setter());
    EXPECT_LE(data_.GetTimeLastDivision(), 35 + 1e-9);
    EXPECT_GE(data_.GetTimeRight() + data_.GetDurationTolerance(), 35);
    // 10 - 35 / 0.1 = -340 would put 35 s at the right edge, while at -339 the view would end at
    // 34.9 s. Bounds are checked instead of one position because 0.1 has no exact binary form.
    EXPECT_LT(data_.GetTimeOffset(), -339);
}

TEST_F(ScopeFollowTest, EarlySamplesKeepTheStartInView)
{
    AddSamplesUpTo(3);
    FollowLatestSample(data_, Setter());
    EXPECT_EQ(data_.GetTimeOffset(), 0);
    const double before = data_.GetTimeOffset();
    FollowLatestSampleBack(data_, Setter());
    EXPECT_EQ(data_.GetTimeOffset(), before) << "nothing to move back";
}

// The spin buttons of the time position: stepping back stops following; stepping
// forward to the newest sample of a running recording follows it again when
// the recording rolls.
TEST_F(ScopeFollowTest, StepsAlongTheAxisDecideWhetherTheNewestSampleIsFollowed)
{
    struct Case {
        const char* what;
        zkx::ScopeData::ScopeState state;
        bool roll;
        int newest;
        bool before;
        bool after;
    };
    // Ten seconds are in view, so 5 s is visible and 35 s is not. With the newest sample out of
    // view the setting stays as it was; with it in view, following depends on rolling, and without
    // rolling it is even switched off.
    const Case cases[] = {
        {"newest in view, rolling", zkx::ScopeData::eScopeRunning, true, 5, false, true},
        {"newest in view, not rolling", zkx::ScopeData::eScopeRunning, false, 5, true, false},
        {"newest beyond the right edge", zkx::ScopeData::eScopeRunning, true, 35, false, false},
        {"newest beyond the right edge, followed", zkx::ScopeData::eScopeRunning, true, 35, true, true},
        {"recording ended", zkx::ScopeData::eScopePaused, true, 5, false, false},
    };
    for (const Case& c : cases) {
        // Every case gets its own data, so samples and state of one case cannot reach the next.
        zk::ScopeRawData raw{1000, 1, true};
        zkx::ScopeData data{raw};
        data.SetChannelID(0, 7);
        data.SetDuration(100);
        data.SetTimePerDiv(1);
        data.SetRollMode(c.roll);
        for (int s = 0; s <= c.newest; ++s) {
            double value = s;
            data.AddSampleAt(std::span<double>(&value, 1), int64_t{s} * 10000000);
        }
        raw.Flush(false);
        data.SetState(c.state);
        // Confirms the roll mode the case asks for is in effect, since the expected result depends
        // on it.
        ASSERT_EQ(data.GetRollMode(), c.roll) << c.what;

        ScopeFollowing following;
        if (c.before)
            following.Start();
        following.MovedTowardsNewest(data);
        EXPECT_EQ(following.IsOn(), c.after) << c.what;
        following.MovedTowardsStart();
        EXPECT_FALSE(following.IsOn()) << c.what;
    }
}

TEST_F(ScopeFollowTest, ZoomingInKeepsTheNewestSampleOnlyWhileFollowingARunningRecording)
{
    AddSamplesUpTo(35);
    data_.SetTimePerDiv(0.1);
    data_.SetState(zkx::ScopeData::eScopeRunning);
    data_.SetTimeOffset(-900);
    ScopeFollowing following;
    following.KeepNewestAfterZoomIn(data_, Setter());
    EXPECT_EQ(data_.GetTimeOffset(), -900) << "not followed: the view stays";

    following.Start();
    following.KeepNewestAfterZoomIn(data_, Setter());
    EXPECT_LT(data_.GetTimeOffset(), -339) << "the newest sample comes back into view";
    EXPECT_GE(data_.GetTimeRight() + data_.GetDurationTolerance(), 35);

    // The call before moved the view, so it is put back first. Following is still on here, which
    // leaves the ended recording as the reason the view stays.
    data_.SetTimeOffset(-900);
    data_.SetState(zkx::ScopeData::eScopePaused);
    following.KeepNewestAfterZoomIn(data_, Setter());
    EXPECT_EQ(data_.GetTimeOffset(), -900) << "an ended recording: the view stays";
}

// Zooming out ends where the ten divisions, with the tolerance, hold the
// whole recording of 100 s.
TEST_F(ScopeFollowTest, TheWholeRecordingIsInViewOnceTenDivisionsHoldIt)
{
    // The border lies between two cases: 10 * 9.99 + 0.05 = 99.95 s falls short of 100 s, while 10
    // * 9.996 + 0.05 = 100.01 s reaches it.
    const struct {
        double timePerDivision;
        bool whole;
    } cases[] = {{1, false}, {9.99, false}, {9.996, true}, {10, true}, {20, true}};
    for (const auto& c : cases) {
        data_.SetTimePerDiv(c.timePerDivision);
        EXPECT_EQ(ShowsWholeRecording(data_), c.whole) << c.timePerDivision;
    }
}

} // namespace

} // namespace scope
