/*
 * Runs a Dravik test document through the rules that follow a changed value and through formulas
 * compiled from text, then checks which properties of other parameters moved. Values are planted
 * in the document first, and the rule run comes second because it works from what is stored.
 * Recorders for services, shell, writes and the link thread show whether a rule stayed local or
 * reached the drive. Formula tests also have to compile before a run, since formula text alone
 * changes nothing.
 */
#include "drives/dravik/document/dravik_document_core.h"

#include "drives/dravik/document/dravik_document_test_support.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "support/recording_app_services.h"
#include "zk/property/value_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using zkx::NativeID;
using zktest::TestDravikDocument;

// Each test starts with a fresh document holding just the values it puts there, so a parameter
// that turns up without a Put was created by a rule.
class DependentParametersTest : public ::testing::Test {
protected:
    // A missing property yields NAN, which compares unequal to every number, so EXPECT_EQ on it
    // fails instead of matching a plausible default such as 0.
    double Get(NativeID id, const wchar_t* key) const { return document.Values().GetDouble(id, key, NAN); }
    // A value that came from the drive: stored clean, then its rules run.
    void Read(NativeID id, const zk::VariantValue& value)
    {
        // The order matters: the rules read the stored value, and one still marked as a local edit
        // would be passed over as unsettled.
        document.Put(id, L"value", value);
        document.Features().UpdateDependentParameters(id);
    }

    // Members are built from top to bottom and destroyed in reverse. The installation is given
    // services and the document is given shell, so each must be declared after the object it
    // refers to.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::RecordingDocumentShell shell;
    TestDravikDocument document{shell};
};

TEST_F(DependentParametersTest, SetpointLimitsMoveOnlyWithSettledValues)
{
    // Putting 0xD005D makes it the setpoint that receives the limits, because GetSetpointId
    // prefers the remote id when the vector holds it.
    document.Put(0xD005D, L"value", 0.0);
    // Stored without running the rules, so no limits exist yet and the NAN check below can tell
    // whether the local edit created them.
    document.Put(0x20001, L"value", 30.0);
    // A local edit waiting to be sent moves nothing.
    ASSERT_EQ(document.Editing().SetParameterValue(0x20001, L"value", 40.0, false, nullptr, -1), 0);
    EXPECT_TRUE(std::isnan(Get(0xD005D, L"limit_hi")));
    // The drive confirms it.
    document.GetParameters()->Mark(0x20001, L"value");
    // The value is still 40, but it is now settled, so the same rule gives the limits -40 and 40.
    document.Features().UpdateDependentParameters(0x20001);
    EXPECT_EQ(Get(0xD005D, L"limit_lo"), -40.0);
    EXPECT_EQ(Get(0xD005D, L"limit_hi"), 40.0);

    // A maximum frequency of 0 gives no usable range, so the limits fall back to -50 and 50 rather
    // than collapsing to zero.
    Read(0x20001, 0.0);
    EXPECT_EQ(Get(0xD005D, L"limit_lo"), -50.0);
    EXPECT_EQ(Get(0xD005D, L"limit_hi"), 50.0);
    EXPECT_TRUE(document.writes.empty());
}

TEST_F(DependentParametersTest, SetpointValueIsClampedAndTheLocalScaleFollows)
{
    // With 0xD005D absent the rules work on the local setpoint 0xD005B. Its 80 lies above the new
    // maximum of 25 and is pulled down to it, and the scale of 0x60049 takes the same -25 to 25.
    document.Put(0xD005B, L"value", 80.0);
    document.Put(0x60049, L"value", 0.0);
    Read(0x20001, 25.0);
    EXPECT_EQ(Get(0xD005B, L"value"), 25.0);
    EXPECT_EQ(Get(0x60049, L"scale_lo"), -25.0);
    EXPECT_EQ(Get(0x60049, L"scale_hi"), 25.0);
    // The minimum frequency sets a band around zero, stored as two properties of opposite sign: 3
    // gives -3 and 3.
    Read(0x20000, 3.0);
    EXPECT_EQ(Get(0xD005B, L"min value neg"), -3.0);
    EXPECT_EQ(Get(0xD005B, L"min value pos"), 3.0);
}

TEST_F(DependentParametersTest, RemoteSetpointIsSentOnlyUnderManualOverride)
{
    const auto thread = document.UseRecordingThread();
    document.Put(0xD005D, L"value", 0.0);
    document.Put(0xD005D, L"manual override", false);
    // The limits change here too, but with the override off the setpoint is not sent.
    Read(0x20001, 20.0);
    EXPECT_EQ(document.remoteSetpoints, 0);
    document.Put(0xD005D, L"manual override", true);
    // The same 20 is read again, so sending depends on the override flag and not on the frequency
    // having changed. The stored setpoint 0 already lies within -20 to 20, so no clamping is
    // needed to cause the send.
    Read(0x20001, 20.0);
    EXPECT_EQ(document.remoteSetpoints, 1);
    // The setpoint goes out through the document's own remote setpoint call, not as a command
    // queued on the thread.
    EXPECT_EQ(thread->queuedCommands, 0);
}

TEST_F(DependentParametersTest, ReadingTheLutModeSetsTheTargetLocallyOnly)
{
    const auto thread = document.UseRecordingThread();
    struct Row {
        int32_t target;
        int32_t mode;
        int32_t expected;
        bool modified;
    };
    // Modes 1 and 2 replace a nonzero target with 100 and 200. Mode 3 leaves it alone, and a
    // target of 0 stays 0 whatever mode 1 would give.
    const Row rows[] = {{5, 1, 100, true}, {5, 2, 200, true}, {5, 3, 5, false}, {0, 1, 0, false}};
    for (const Row& row : rows) {
        // A fresh Put also clears the modified mark. Without that, the third row would inherit the
        // mark set by the second and fail.
        document.Put(0x2016F, L"value", row.target);
        Read(0x20170, row.mode);
        EXPECT_EQ(document.Values().GetLong(0x2016F, L"value", -1), row.expected) << row.mode;
        EXPECT_EQ(document.Values().IsPropertyModified(0x2016F, L"value"), row.modified) << row.mode;
    }
    // The new target is a pending local edit: marked as modified, but with no write, no queued
    // command and no request to the drive.
    EXPECT_TRUE(document.writes.empty());
    EXPECT_EQ(thread->queuedCommands, 0);
    EXPECT_TRUE(thread->requested.empty());
}

TEST_F(DependentParametersTest, SpeedAndCurrentScales)
{
    for (const NativeID id : {0x60061u, 0x60064u, 0x60065u, 0x6004Bu, 0x60062u, 0x6004Au})
        document.Put(id, L"value", 0.0);
    document.Put(0x20149, L"value", 60.0);
    // With 3 in 0x20147 the speed scales reach twice that value, 6, on both sides of zero. The
    // scale of 0x60065 becomes 1.5 * 3 / 6.28, about 0.717, and is compared with a tolerance
    // because the division rounds.
    Read(0x20147, 3.0);
    EXPECT_EQ(Get(0x60061, L"scale_hi"), 6.0);
    EXPECT_EQ(Get(0x60064, L"scale_lo"), -6.0);
    EXPECT_NEAR(Get(0x60065, L"scale_hi"), 1.5 * 3.0 / 6.28, 1e-12);
    // Zero would make the scales empty, so fixed ranges take over: 10 for 0x60061 and 50 for
    // 0x60065.
    Read(0x20147, 0.0);
    EXPECT_EQ(Get(0x60061, L"scale_hi"), 10.0);
    EXPECT_EQ(Get(0x60065, L"scale_hi"), 50.0);
    // 0x20147 is still 0 from the step before, so with both values at zero the range of 0x60065
    // remains -50 to 50.
    Read(0x20149, 0.0);
    EXPECT_EQ(Get(0x60065, L"scale_lo"), -50.0);
    // The current scale leaves half as much headroom again, 1.5 * 2 = 3, while 0x60062 starts at 0
    // because its range has no negative side.
    Read(0x20146, 2.0);
    EXPECT_EQ(Get(0x6004B, L"scale_hi"), 3.0);
    EXPECT_EQ(Get(0x60062, L"scale_lo"), 0.0);
    Read(0x20144, 1.0);
    EXPECT_EQ(Get(0x6004A, L"scale_hi"), 500.0);
}

TEST_F(DependentParametersTest, AnalogInputRawScaleByInputType)
{
    document.Put(0xD0001, L"value", 0.0);
    document.Put(0x60090, L"value", 0.0);
    struct Row {
        NativeID trigger;
        int32_t value;
        double lo;
        double hi;
    };
    // Input type 2 gives a raw range of 0 to 20, while 0 and 1 give -10 to 10. In the third row
    // 0x20019 still holds 1 from the row before, yet reading 2 in 0x2001B gives 0 to 20: the range
    // follows the value just read.
    const Row rows[] = {{0x20019, 2, 0.0, 20.0}, {0x20019, 1, -10.0, 10.0}, {0x2001B, 2, 0.0, 20.0},
                        {0x20067, 0, -10.0, 10.0}};
    for (const Row& row : rows) {
        Read(row.trigger, row.value);
        for (const NativeID raw : {0x90001u, 0x60090u}) {
            EXPECT_EQ(Get(raw, L"scale_lo"), row.lo) << std::hex << row.trigger << " " << raw;
            EXPECT_EQ(Get(raw, L"scale_hi"), row.hi) << std::hex << row.trigger << " " << raw;
        }
        // The test does not put 0x90005, so the rule itself must have created it.
        EXPECT_TRUE(document.Values().HasParameter(0x90005));
    }
}

TEST_F(DependentParametersTest, AnalogInputsTwoAndThreeNeedTheirBoards)
{
    // The refusing board comes first for each input: once a parameter has been created it would
    // still be there, and a later check for its absence would prove nothing.
    document.ConnectSequence().SetApplBoardType(1);
    Read(0x20022, 1);
    EXPECT_FALSE(document.Values().HasParameter(0x90006));
    document.ConnectSequence().SetApplBoardType(0);
    Read(0x20022, 1);
    EXPECT_TRUE(document.Values().HasParameter(0x90006));
    // Board 0 is enough for the second input but not for the third. Boards 0 and 8 are refused
    // there, and 7 is accepted.
    Read(0x200E7, 1);
    EXPECT_FALSE(document.Values().HasParameter(0x90009));
    document.ConnectSequence().SetApplBoardType(8);
    Read(0x200E7, 1);
    EXPECT_FALSE(document.Values().HasParameter(0x90009));
    document.ConnectSequence().SetApplBoardType(7);
    Read(0x200E7, 1);
    EXPECT_TRUE(document.Values().HasParameter(0x90009));
}

TEST_F(DependentParametersTest, AnalogValueScalingAndItsUnit)
{
    zk::ValueTable units;
    units.Set(0, L"%");
    units.Set(1, L"bar");
    document.Put(0x20067, L"value_table", units.ToString());
    // The value is a key into the unit table: 1 selects bar for the first data set and 0 in
    // value_2 selects % for the second.
    document.Put(0x20067, L"value", 1);
    document.Put(0x20067, L"value_2", 0);
    document.Put(0x20068, L"value", 0.0);
    document.Put(0x20069, L"value", 16.0);
    // The raw ends are stored in tenths, so 20 and 100 stand for 2 and 10. The line runs from 2,
    // where the result is 0, to 10, where it is 16.
    document.Put(0x2001A, L"value", 20.0);
    document.Put(0x2001B, L"value", 100.0);
    Read(0x20069, 16.0);
    EXPECT_EQ(document.Values().GetString(0x90005, L"unit", L""), L"bar");
    // The slope is (16 - 0) / (10 - 2) = 2 and the intercept 0 - 2 * 2 = -4.
    EXPECT_EQ(Get(0x90005, L"phys slop"), 2.0);
    EXPECT_EQ(Get(0x90005, L"phys yintercept"), -4.0);
    EXPECT_EQ(Get(0x90005, L"limit_lo"), 2.0);
    EXPECT_EQ(document.Values().GetLong(0x90005, L"prec", -1), 2);
    EXPECT_EQ(document.Values().GetString(0x20068, L"unit", L""), L"bar");
    EXPECT_EQ(document.Values().GetString(0x20069, L"unit_2", L""), L"%");
    // Lower end raised to 0: the input starts above 0 and the line would go below.
    EXPECT_EQ(Get(0x90005, L"scale_lo"), 0.0);
    // At the upper raw end the line gives 2 * 10 - 4 = 16.
    EXPECT_EQ(Get(0x90005, L"scale_hi"), 16.0);
    // 0x90001 is a raw input and not one of the three scaled values, so the call declines it.
    EXPECT_FALSE(document.Dependents().ConfigureAnalogValue(0x90001, nullptr));
}

TEST_F(DependentParametersTest, PrecisionFromTheInputsMagnitude)
{
    struct Row {
        double x1;  // parameter value, a tenth in the formula
        double y1;
        int32_t prec;
    };
    // Smaller magnitudes get more decimals, up to a cap of 9, and large ones drop to 0. The sign
    // makes no difference. A zero end, NAN or infinity gives 0, and so does 1e300 over 1e-301,
    // whose quotient overflows a double.
    const Row rows[] = {
        {100.0, 10.0, 2},    {100.0, 0.0, 0},      {0.0, 10.0, 0},      {0.0, 0.0, 0},     {100.0, -10.0, 2},
        {100.0, 1e-12, 9},   {100.0, 1e6, 0},      {100.0, NAN, 0},     {100.0, INFINITY, 0},
        {1e-300, 1e300, 0},  {100.0, 0.03, 4},
    };
    for (const Row& row : rows) {
        document.Put(0x2001B, L"value", row.x1);
        document.Put(0x20069, L"value", row.y1);
        ASSERT_TRUE(document.Dependents().ConfigureAnalogValue(0x90005, nullptr));
        EXPECT_EQ(document.Values().GetLong(0x90005, L"prec", -1), row.prec) << row.x1 << " " << row.y1;
    }
}

TEST_F(DependentParametersTest, SecondDataSetSelectsTheSecondValues)
{
    document.Put(0x700C2, L"value", 2u);
    document.Put(0x20069, L"value", 10.0);
    document.Put(0x20069, L"value_2", 20.0);
    // Data set 2 takes value_2, so the slope is 20 over a raw span of 10, which is 2. The first
    // set's 10 would give 1.
    document.Dependents().ConfigureAnalogValue(0x90005, nullptr);
    EXPECT_EQ(Get(0x90005, L"phys slop"), 2.0);
}

TEST_F(DependentParametersTest, ControlObjectsByDriveSize)
{
    // Control objects for inputs are made just for inputs the document holds. The first inputs
    // exist here and the second ones do not, hence no 0xD000C or 0xD0002.
    document.Put(0x30001, L"value", false);
    document.Put(0x90001, L"value", 0.0);
    // The drive size decides between the setpoints: 14 gives the remote one with its companion
    // 0xD005E, and 13 below gives the local one. 0xD005C exists in both cases.
    document.Put(0x20007, L"limit_hi", 14u);
    document.Dependents().CreateControlParameters();
    for (const NativeID id : {0xD000Bu, 0xD0001u, 0xD005Du, 0xD005Eu, 0xD005Cu})
        EXPECT_TRUE(document.Values().HasParameter(id)) << std::hex << id;
    for (const NativeID id : {0xD000Cu, 0xD0002u, 0xD005Bu})
        EXPECT_FALSE(document.Values().HasParameter(id)) << std::hex << id;
    // The fallback is true, so a missing flag would fail the check as well. A new remote setpoint
    // has to start without the override.
    EXPECT_FALSE(document.Values().GetBool(0xD005D, L"manual override", true));
    EXPECT_EQ(Get(0xD005D, L"limit_hi"), 50.0);

    // A second document is needed because objects created for the larger size would remain in the
    // first.
    TestDravikDocument small(shell);
    small.Put(0x20007, L"limit_hi", 13u);
    small.Dependents().CreateControlParameters();
    EXPECT_TRUE(small.Values().HasParameter(0xD005B));
    EXPECT_FALSE(small.Values().HasParameter(0xD005D));
    EXPECT_TRUE(small.Values().HasParameter(0xD005C));
    EXPECT_EQ(small.Dependents().GetSetpointId(), 0xD005Bu);
}

TEST_F(DependentParametersTest, DataSetSelectionAsksForTheActiveDataSet)
{
    const auto thread = document.UseRecordingThread();
    document.SetReady();
    zkx::InverterDocumentCore::FeatureBlock block{};
    // The request depends on bit 2 of word 1 in the feature block. The first read runs before the
    // block is set and must ask for nothing.
    block[1] = 1u << 2;
    Read(0x2008A, 1);
    EXPECT_TRUE(thread->requested.empty());
    document.DravikFeatures().SetFeatureBlock(block);
    Read(0x2008A, 1);
    EXPECT_EQ(thread->requested, (std::vector<int32_t>{static_cast<int32_t>(ZIV::GetRequestId(0x700C2))}));
}

// Shares the fixture above. Formula text takes effect only once CompileFormulas has run, so tests
// put values and formulas first.
class FormulaTest : public DependentParametersTest {
protected:
    void Formula(NativeID id, const wchar_t* text)
    {
        document.Put(id, L"formula", std::wstring(text));
    }
};

TEST_F(FormulaTest, OwnIdAndHashesBecomeIds)
{
    document.Put(0x700A9, L"value", 4.0);
    document.Put(0x60049, L"value", 0.0);
    // Steps run on a stack from left to right and ## stands for the formula's own id. Compiling
    // also runs the formula once: 4 * 2 = 8 is stored without a read.
    Formula(0x700A9, L"pushvar ## | push 2 | * | popvar #00060049");
    document.Formulas().CompileFormulas();
    EXPECT_EQ(Get(0x60049, L"value"), 8.0);
    EXPECT_TRUE(document.Values().GetBool(0x700A9, L"has_dependent", false));
    document.Put(0x700A9, L"value", 5.0);
    // A pending edit on the target does not block the result. The formula overwrites it with 5 * 2
    // = 10 and the modified mark goes away.
    document.GetParameters()->SetModified(0x60049, L"value");
    document.Features().UpdateDependentParameters(0x700A9);
    EXPECT_EQ(Get(0x60049, L"value"), 10.0);
    EXPECT_FALSE(document.Values().IsPropertyModified(0x60049, L"value"));
    const auto summaries = document.Formulas().GetFormulaSummaries();
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].ownId, 0x700A9u);
    // The reads list holds the pushed ids, not the target that popvar writes.
    EXPECT_EQ(summaries[0].reads, (std::vector<NativeID>{0x700A9}));
}

TEST_F(FormulaTest, DriveValuesBecomeRequestIds)
{
    document.Put(0x60090, L"value", 3.0);
    document.Put(0x60091, L"value", 4.0);
    document.Put(0x20005, L"value", 1.0);
    document.Put(0x192710, L"value", 0.0);
    // Ids may be written with or without leading zeros. The result is 3 * 1 + 4 = 7.
    Formula(0x192710, L"pushvar #60090 | pushvar #00020005 | * | pushvar #60091 | + | popvar ##");
    document.Formulas().CompileFormulas();
    // These are 0x60090 and 0x60091 in decimal. 0x20005 is read by the formula but is a parameter,
    // so it is not among the values to poll.
    EXPECT_EQ(document.Values().GetString(0x192710, L"request_ids", L""), L"393360|393361");
    EXPECT_EQ(Get(0x192710, L"value"), 7.0);
    EXPECT_EQ(document.Formulas().GetFormulaSummaries()[0].reads, (std::vector<NativeID>{0x60090, 0x20005, 0x60091}));

    const auto thread = document.UseRecordingThread();
    document.SetReady();
    // Asking for the computed value asks the drive for its two sources instead.
    EXPECT_FALSE(document.Drive().RequestValue(0x192710));
    EXPECT_EQ(thread->requested.size(), 2u);
}

TEST_F(FormulaTest, FormulasReadingNothingOrNotParsingAreDropped)
{
    document.Put(0x700A9, L"value", 0.0);
    // This one pushes just a constant, so no change could ever trigger it. The next one contains
    // an unknown step.
    Formula(0x700A9, L"push 1 | popvar ##");
    Formula(0x700AA, L"pushvar #700A9 | frobnicate");
    document.Formulas().CompileFormulas();
    EXPECT_TRUE(document.Formulas().GetFormulaSummaries().empty());
    // The second formula reads 0x700A9 but was dropped, so the flag must be absent altogether, not
    // merely false.
    EXPECT_FALSE(document.Values().HasProperty(0x700A9, L"has_dependent"));
}

TEST_F(FormulaTest, ChainedFormulasRunInTurn)
{
    for (const NativeID id : {0x700A0u, 0x700A1u, 0x700A2u})
        document.Put(id, L"value", 1.0);
    Formula(0x700A1, L"pushvar #700A0 | push 10 | + | popvar ##");
    Formula(0x700A2, L"pushvar #700A1 | push 2 | * | popvar ##");
    document.Formulas().CompileFormulas();
    // One read runs the chain: 5 + 10 = 15 is stored in 0x700A1, and that write triggers 15 * 2 =
    // 30 in 0x700A2. A chain without a loop must not be reported as a cycle.
    Read(0x700A0, 5.0);
    EXPECT_EQ(Get(0x700A1, L"value"), 15.0);
    EXPECT_EQ(Get(0x700A2, L"value"), 30.0);
    EXPECT_TRUE(services.loggedErrors.empty());
}

TEST_F(FormulaTest, CyclesAreCutAndLoggedOncePerDocument)
{
    document.Put(0x700A0, L"value", 1.0);
    // This formula writes the value it reads, while the pair below closes a loop over two ids.
    // Both would run forever if not cut.
    Formula(0x700A0, L"pushvar ## | push 1 | + | popvar ##");
    document.Put(0x700B0, L"value", 1.0);
    document.Put(0x700B1, L"value", 1.0);
    Formula(0x700B0, L"pushvar #700B1 | push 1 | + | popvar ##");
    Formula(0x700B1, L"pushvar #700B0 | push 1 | + | popvar ##");
    document.Formulas().CompileFormulas();
    for (int round = 0; round < 3; ++round) {
        document.Features().UpdateDependentParameters(0x700A0);
        document.Features().UpdateDependentParameters(0x700B0);
    }
    // Three rounds over two separate cycles still leave one entry, and it names the first cycle
    // found.
    ASSERT_EQ(services.loggedErrors.size(), 1u);
    EXPECT_EQ(services.loggedErrors[0], L"Formula of 0x000700A0 depends on itself.");
    EXPECT_EQ(document.Formulas().GetFirstCycleId(), 0x700A0u);
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(FormulaTest, SplinesOfTemplatesAreStored)
{
    document.Put(0x700A0, L"spline_data_points", std::wstring(L"0;0|10;20"));
    document.Put(0x700A0, L"spline_index", 3u);
    document.Put(0x120001, L"spline_data_points", std::wstring(L"0;0|10;50"));
    document.Put(0x120001, L"spline_index", 4u);
    document.Put(0x700A1, L"spline_data_points", std::wstring(L"0;0|10;70"));
    document.Formulas().CompileFormulas();
    // The line through 0;0 and 10;20 gives 10 at 5. Index 4 was set on 0x120001, whose points are
    // not taken over, so the fallback -1 comes back.
    EXPECT_EQ(zk::EvaluateSpline(document.Formulas().GetSplines(), 3, 5.0, -1.0), 10.0);
    EXPECT_EQ(zk::EvaluateSpline(document.Formulas().GetSplines(), 4, 5.0, -1.0), -1.0);
}

} // namespace
