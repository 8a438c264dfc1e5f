// The dependent-parameter rules, the access levels, the writes and the PC's
// control of a Solvane drive, over a thread that records what it is handed.

#include "drives/solvane/document/solvane_document_test_support.h"

#include "model/document_notification_ids.h"
#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using zkx::NativeID;
using zktest::SolvaneCoreUnderTest;
using Lines = std::vector<std::string>;

// Puts parameter values into a Solvane document, fires one dependent-parameter rule or one write,
// and checks what comes out: limits, scales and access levels in the value store, commands at a
// recording thread, events and view updates at a recording shell. The first fixture has no thread
// and serves the rules, while the one derived from it adds a port, the control values and a thread
// for the writes. Values put by a test are stored clean, as if read from the drive, so a test that
// needs a modified value has to flag it or go through the editing path. Most table-driven tests
// build a new shell and document per row, so no limit or pending write carries over.
int handlerTarget;
// Only the address matters: it gives the tests a non-null listener identity, and nothing here
// reads the integer behind it.
zkx::ListenerHandle const kHandler = &handlerTarget;

class SolvaneRulesTest : public ::testing::Test {
protected:
    // A missing property comes back as NaN, which lets a test tell "the rule wrote nothing" from a
    // limit of 0. NaN also equals no expected number, so a limit that was not set fails a plain
    // equality check.
    double Get(NativeID id, const wchar_t* key) { return document.Values().GetDouble(id, key, std::nan("")); }
    // Looks through the events the shell has recorded since it was built, which carry the
    // parameter id as a signed integer. It tells neither how often nor in which order an id was
    // reported, so tests that care about the count go to the events directly.
    bool Notified(NativeID id) const
    {
        for (const auto& event : shell.events) {
            if (event.integer == static_cast<int32_t>(id))
                return true;
        }
        return false;
    }
    // The control values, created as the templates make them.
    void AddControlValues()
    {
        // No limits, scales or unit are stored here, so any that a test finds later on these
        // objects came from a rule.
        document.Put(0xD005D, L"value", 0.0);
        document.Put(0xD005D, L"manual override", false);
        document.Put(0xD005E, L"value", false);
        document.Put(0xD005E, L"manual override", false);
        document.Put(0xD005C, L"value", false);
    }

    zktest::RecordingAppServices services;
    // Members are built in this order and destroyed in reverse. The services are therefore
    // installed before the document exists and stay so until it is gone, and the shell outlives
    // the document that was built on it.
    zk::AppServicesInstallation installation{services};
    zktest::RecordingDocumentShell shell;
    SolvaneCoreUnderTest document{shell};
};

// Runs the same rule twice on the same value of 50. Only the modified flag of the maximum differs
// between the two calls, so the flag alone decides whether the dependent limits are written.
TEST_F(SolvaneRulesTest, AModifiedMaximumChangesNoLimitTheSameValueFromTheDriveSetsThemAll)
{
    document.Variant().SetEVariant(true);
    AddControlValues();
    document.Listeners().AddValueListener(kHandler, 1, 0xD005D);
    document.Listeners().AddValueListener(kHandler, 1, 0x20066);
    // 0x70101, whose scale is checked below, is deliberately not in this list: the test does not
    // put that object itself, unlike the other targets.
    for (const NativeID id : {0x20066u, 0x200D1u, 0x200D2u, 0x2013Au, 0x200C9u})
        document.Put(id, L"value", 10.0);
    document.Put(0x20065, L"unit", L"Hz");
    document.Put(0x20065, L"value", 50.0);
    // Put leaves the property clean, so the flag of a value edited but not yet confirmed by the
    // drive has to be set by hand.
    document.GetParameters()->SetModified(0x20065, L"value");
    document.Features().UpdateDependentParameters(0x20065);
    EXPECT_TRUE(std::isnan(Get(0x20066, L"limit_hi")));
    EXPECT_TRUE(std::isnan(Get(0xD005D, L"limit_hi")));

    // Mark clears the modified flag without touching the value. The rule now runs: 50 becomes the
    // upper limit of the dependent parameters, the setpoint and the 0x70101 scale get the
    // symmetric range -50 to 50, and the setpoint also takes over the unit.
    document.GetParameters()->Mark(0x20065, L"value");
    document.Features().UpdateDependentParameters(0x20065);
    for (const NativeID id : {0x20066u, 0x200D1u, 0x200D2u, 0x2013Au})
        EXPECT_EQ(Get(id, L"limit_hi"), 50.0) << std::hex << id;
    EXPECT_EQ(Get(0x70101, L"scale_lo"), -50.0);
    EXPECT_EQ(Get(0x70101, L"scale_hi"), 50.0);
    EXPECT_EQ(Get(0xD005D, L"limit_lo"), -50.0);
    EXPECT_EQ(Get(0xD005D, L"limit_hi"), 50.0);
    EXPECT_EQ(document.Values().GetString(0xD005D, L"unit", L""), L"Hz");
    // The speed limits follow the maximum.
    EXPECT_EQ(Get(0x200C9, L"limit_hi"), 50.0);
    EXPECT_TRUE(Notified(0xD005D));
    EXPECT_TRUE(Notified(0x20066));
}

TEST_F(SolvaneRulesTest, AMissingValueCountsAsOneAndAMissingSetpointIsSkipped)
{
    document.Variant().SetEVariant(true);
    // The object exists but has no value property. The rule then counts with 1, which gives an
    // upper limit of 1 and a scale starting at -1.
    document.GetParameters()->Create(0x20065, nullptr);
    document.Put(0x20066, L"value", 1.0);
    document.Features().UpdateDependentParameters(0x20065);
    EXPECT_EQ(Get(0x20066, L"limit_hi"), 1.0);
    EXPECT_EQ(Get(0x70101, L"scale_lo"), -1.0);
    // The rule passes over an absent setpoint and does not create it. Once the control values
    // exist, the same call gives the setpoint its limits of -1 and 1.
    EXPECT_FALSE(document.Values().HasParameter(0xD005D));

    AddControlValues();
    document.Features().UpdateDependentParameters(0x20065);
    EXPECT_EQ(Get(0xD005D, L"limit_lo"), -1.0);
    EXPECT_EQ(Get(0xD005D, L"limit_hi"), 1.0);
}

// Each row puts one trigger value, runs the rules for that id and reads one property of one
// target. An expected NaN means that the property must not have been written.
TEST_F(SolvaneRulesTest, RulesOfBothVariants)
{
    struct Case {
        const char* name;
        bool eVariant;
        NativeID trigger;
        double value;
        NativeID target;
        const wchar_t* key;
        double expected;
    };
    // The factors show in the numbers: a rated current of 10 gives a scale of 12 or -12, which is
    // 1.2 times the value, and 3 gives a state scale of -6, which is twice the value, negated. In
    // the last standard speed reference row the setpoint's limit is 60, taken from the maximum
    // 0x20001 put for every row, not from the trigger's 50.
    const Case cases[] = {
        {"E minimum bounds the maximum", true, 0x20066, 5.0, 0x20065, L"limit_lo", 5.0},
        {"E minimum sets the setpoint's dead band", true, 0x20066, 5.0, 0xD005D, L"min value neg", -5.0},
        {"E pair upward", true, 0x200D8, 7.0, 0x200D9, L"limit_hi", 7.0},
        {"E pair downward", true, 0x20332, 9.0, 0x20331, L"limit_lo", 9.0},
        {"E rated current scales its value", true, 0x2006B, 10.0, 0x6000B, L"scale_hi", 12.0},
        {"E state scale", true, 0x2006C, 3.0, 0x70102, L"scale_lo", -6.0},
        {"standard maximum", false, 0x20001, 60.0, 0x2003A, L"limit_hi", 60.0},
        {"standard minimum", false, 0x20002, 4.0, 0x20001, L"limit_lo", 4.0},
        {"standard rated current", false, 0x20007, 10.0, 0x60007, L"scale_lo", -12.0},
        {"standard rated current bound", false, 0x20007, 10.0, 0x2001C, L"limit_hi", 10.0},
        {"standard speed reference bound", false, 0x20009, 50.0, 0x2001D, L"limit_hi", 50.0},
        {"standard speed reference sets the setpoint", false, 0x20009, 50.0, 0xD005D, L"limit_hi", 60.0},
        {"E rule in the standard variant", false, 0x2006B, 10.0, 0x6000B, L"scale_hi", std::nan("")},
    };
    for (const Case& c : cases) {
        zktest::RecordingDocumentShell caseShell;
        SolvaneCoreUnderTest doc(caseShell);
        doc.Variant().SetEVariant(c.eVariant);
        doc.Put(0xD005D, L"value", 0.0);
        doc.Put(0x20001, L"value", 60.0);
        // The order of these puts matters, because a target or trigger may be one of the objects
        // seeded above. The later put wins, so the trigger holds the row's value when the rules
        // run.
        doc.Put(c.target, L"value", 0.0);
        doc.Put(c.trigger, L"value", c.value);
        doc.Features().UpdateDependentParameters(c.trigger);
        const double got = doc.Values().GetDouble(c.target, c.key, std::nan(""));
        // NaN compares unequal even to itself, so an expected NaN needs its own check.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got)) << c.name;
        else
            EXPECT_EQ(got, c.expected) << c.name;
    }
}

// The update is called only for 0x2006D, yet the limits come from the other two values: 5 from the
// minimum 0x20066 and 50 from the maximum 0x20065. The reference's own value of 0 does not show up
// in any of them.
TEST_F(SolvaneRulesTest, TheSpeedReferenceOfVariantERunsTheMinimumAndMaximumRulesAgain)
{
    document.Variant().SetEVariant(true);
    AddControlValues();
    document.Put(0x20065, L"value", 50.0);
    document.Put(0x20066, L"value", 5.0);
    document.Put(0x200D1, L"value", 0.0);
    document.Put(0x2006D, L"value", 0.0);
    document.Features().UpdateDependentParameters(0x2006D);
    EXPECT_EQ(Get(0x200D1, L"limit_lo"), 5.0);
    EXPECT_EQ(Get(0x200D1, L"limit_hi"), 50.0);
    EXPECT_EQ(Get(0xD005D, L"min value pos"), 5.0);
}

// Compares the parameters a and b, and c in variant E, and expects a level for each of nine
// groups. A level of -1 in the table means that the rule leaves the group alone: the standard rows
// touch only groups 1 and 2, the E rows only groups 2 to 9. With a equal to b in variant E, groups
// 6, 7 and 9 get 3 and the other touched groups get 2.
TEST_F(SolvaneRulesTest, AccessLevelsOfBothVariants)
{
    struct Case {
        const char* name;
        bool eVariant;
        int32_t a, b, c;
        std::vector<int32_t> levels; // of groups 1 to 9
    };
    const Case cases[] = {
        {"standard A = B", false, 7, 7, 0, {2, 3, -1, -1, -1, -1, -1, -1, -1}},
        {"standard A = B + 100", false, 107, 7, 0, {2, 2, -1, -1, -1, -1, -1, -1, -1}},
        {"standard A = B - 100", false, 7, 107, 0, {3, 3, -1, -1, -1, -1, -1, -1, -1}},
        {"E A = C", true, 5, 6, 5, {-1, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"E A = B", true, 5, 5, 6, {-1, 2, 2, 2, 2, 3, 3, 2, 3}},
        {"E neither", true, 5, 6, 7, {-1, 3, 3, 3, 3, 3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        zktest::RecordingDocumentShell caseShell;
        SolvaneCoreUnderTest doc(caseShell);
        doc.Variant().SetEVariant(c.eVariant);
        // One parameter per group, at level 1, modified.
        for (uint32_t group = 1; group <= 9; ++group) {
            const NativeID id = 0x20300 + group;
            doc.Put(id, L"group", group);
            doc.Put(id, L"pwl_rd", 1);
            // Starting out modified makes the rule's work visible: a group it sets ends clean,
            // while an untouched group keeps the flag.
            doc.GetParameters()->SetModified(id, L"pwl_rd");
        }
        doc.Listeners().AddValueListener(kHandler, 5, 0x10009);
        const NativeID a = c.eVariant ? 0x20072 : 0x2000E;
        const NativeID b = c.eVariant ? 0x200F0 : 0x20025;
        doc.Put(a, L"value", c.a);
        doc.Put(b, L"value", c.b);
        if (c.eVariant)
            doc.Put(0x20276, L"value", c.c);
        doc.Features().UpdateDependentParameters(a);
        for (uint32_t group = 1; group <= 9; ++group) {
            const NativeID id = 0x20300 + group;
            // Untouched groups must still show the starting level of 1. The write level was not
            // put at all, so for those groups the 1 checked below is the default handed to
            // GetLong.
            const int32_t expected = c.levels[group - 1] < 0 ? 1 : c.levels[group - 1];
            EXPECT_EQ(doc.Values().GetLong(id, L"pwl_rd", 0), expected) << c.name << " group " << group;
            EXPECT_EQ(doc.Values().GetLong(id, L"pwl_wr", 1), expected) << c.name << " group " << group;
            // Set levels leave the object clean; the others stay modified.
            EXPECT_EQ(doc.Values().IsPropertyModified(id, L"pwl_rd"), c.levels[group - 1] < 0) << c.name;
        }
        // However many parameters change their level, listeners of 0x10009 hear of it exactly once
        // per update.
        EXPECT_EQ(std::count_if(caseShell.events.begin(), caseShell.events.end(),
                                [](const auto& e) { return e.integer == 0x10009; }),
                  1)
            << c.name;
        EXPECT_GT(caseShell.viewUpdates, 0) << c.name;
    }
}

// The third parameter, 0x20276, is missing. With a and b both 5 the complete set would raise group
// 2 to level 2, but here the level stays at 1 and no view is redrawn.
TEST_F(SolvaneRulesTest, AccessLevelsNeedAllTheirParameters)
{
    document.Variant().SetEVariant(true);
    document.Put(0x20302, L"group", 2);
    document.Put(0x20302, L"pwl_rd", 1);
    document.Put(0x20072, L"value", 5);
    document.Put(0x200F0, L"value", 5);
    document.Features().UpdateDependentParameters(0x20072);
    EXPECT_EQ(document.Values().GetLong(0x20302, L"pwl_rd", 0), 1);
    EXPECT_EQ(shell.viewUpdates, 0);
}

// The updated id 0x12345 is not an object put here, which shows that the check runs whatever id is
// passed. The override that counts is the setpoint's: the run command's own override is still
// false, and its value is dropped all the same.
TEST_F(SolvaneRulesTest, AFaultStateDropsTheRunCommandUnderManualSetpointOnAnyId)
{
    AddControlValues();
    document.Put(0xD005D, L"manual override", true);
    document.Put(0xD005E, L"value", true);
    document.Put(0x70058, L"value", 2u);
    document.Listeners().AddValueListener(kHandler, 1, 0xD005E);
    document.Features().UpdateDependentParameters(0x12345);
    EXPECT_FALSE(document.Values().GetBool(0xD005E, L"value", true));
    EXPECT_TRUE(Notified(0xD005E));
}

// Adds what a write needs: a device port, the control objects and a thread that records commands
// as text or refuses them.
class SolvaneWritesTest : public SolvaneRulesTest {
protected:
    SolvaneWritesTest()
    {
        document.Connection().SetDevicePort(zkx::DevicePort(L"serial.drivesupport:COM3"));
        AddControlValues();
    }
    // This initializer runs after the base fixture has built the document and before the
    // constructor body, so the document already holds the thread when the port is set.
    std::shared_ptr<zktest::RecordingSolvaneThread> thread = document.UseRecordingThread();
};

// The value 200 goes out as the 16-bit word 0x00C8, so one unit is one raw step for this
// parameter. The accepted write leaves one pending entry under the parameter's id.
TEST_F(SolvaneWritesTest, AParameterIsWrittenAsItsRawWordWithItsWriterPending)
{
    document.Put(0x20004, L"value", 100.0);
    EXPECT_EQ(document.Editing().SetParameterValue(0x20004, L"value", 200.0, true, kHandler, 7), 0);
    EXPECT_EQ(thread->commands, Lines{"set-parameter 0x00020004 raw=0x00C8"});
    ASSERT_EQ(document.Listeners().GetPendingWrites().size(), 1u);
    EXPECT_EQ(document.Listeners().GetPendingWrites()[0].id, 0x20004u);
}

// The answers tell the cases apart: 0 when automatic writing is off, 4 when the queue refuses, 1
// when the value cannot be encoded, such as 70000 against the 16-bit maximum of 65535. In every
// case no writer is left pending.
TEST_F(SolvaneWritesTest, WritesThatSendNothing)
{
    struct Case {
        const char* name;
        bool autoWrite;
        bool refuse;
        double value;
        zkx::ParameterError answer;
    };
    const Case cases[] = {
        {"AutoWrite off", false, false, 200.0, 0},
        {"queue refused", true, true, 200.0, 4},
        {"not a number", true, false, std::nan(""), 1},
        {"beyond 16 bits", true, false, 70000.0, 1},
    };
    for (const Case& c : cases) {
        zktest::RecordingDocumentShell caseShell;
        SolvaneCoreUnderTest doc(caseShell);
        doc.Connection().SetDevicePort(zkx::DevicePort(L"serial.drivesupport:COM3"));
        const auto recording = doc.UseRecordingThread();
        recording->refuse = c.refuse;
        doc.SetAutoWrite(c.autoWrite);
        doc.Put(0x20004, L"value", 100.0);
        EXPECT_EQ(doc.Editing().SetParameterValue(0x20004, L"value", c.value, true, kHandler, 7), c.answer) << c.name;
        EXPECT_TRUE(recording->commands.empty()) << c.name;
        EXPECT_TRUE(doc.Listeners().GetPendingWrites().empty()) << c.name;
        // The edit is kept and stays flagged as modified, even where the value could not be
        // encoded.
        EXPECT_TRUE(doc.Values().IsPropertyModified(0x20004, L"value")) << c.name;
    }
}

TEST_F(SolvaneWritesTest, ManualOverrideOnTheSetpointSendsItAndRedrawsTheViews)
{
    document.Put(0xD005D, L"value", 25.0);
    // Under the override's control the value alone sends nothing.
    EXPECT_EQ(document.Features().WriteParameterValue(0xD005D, L"value", kHandler, 3), 0);
    EXPECT_TRUE(thread->commands.empty());

    // Speed scale 1: reference 1 with the display switch at 60.
    document.Put(0x20009, L"value", 1);
    document.Put(0x2000A, L"value", 60);
    // The answer has to be in place before the edit below, because turning on the override is what
    // asks for confirmation of control by the PC.
    shell.controlWarningAnswer = zk::message_id::kForward;
    const int viewsBefore = shell.viewUpdates;
    EXPECT_EQ(document.Editing().SetParameterValue(0xD005D, L"manual override", true, true, kHandler, 3), 0);
    EXPECT_EQ(thread->commands, Lines{"setpoint 25"});
    EXPECT_GT(shell.viewUpdates, viewsBefore);
    ASSERT_EQ(document.Listeners().GetPendingWrites().size(), 1u);
    EXPECT_EQ(document.Listeners().GetPendingWrites()[0].id, 0xD005Du);
}

// Halves go toward positive infinity: -0.5 becomes 0 and -1.5 becomes -1, where std::round would
// give -1 and -2. Finite values beyond the 32-bit range are clamped to its ends, so 1e12 is sent
// as 2147483647, but infinity and NaN are refused with 1 and send nothing.
TEST_F(SolvaneWritesTest, SetpointsRoundHalvesUpwardAndRefuseWhatIsNoNumber)
{
    struct Case {
        double value;
        zkx::ParameterError answer;
        Lines sent;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {1499.5, 0, {"setpoint 1500"}},     {-0.5, 0, {"setpoint 0"}},       {-1.5, 0, {"setpoint -1"}},
        {1e12, 0, {"setpoint 2147483647"}}, {-1e12, 0, {"setpoint -2147483648"}},
        {std::nan(""), 1, {}},              {inf, 1, {}},
    };
    document.Put(0x20009, L"value", 1);
    document.Put(0x2000A, L"value", 60);
    document.Put(0xD005D, L"manual override", true);
    for (const Case& c : cases) {
        // The rows share one thread, so the commands of the previous row have to go first.
        thread->commands.clear();
        document.Put(0xD005D, L"value", c.value);
        EXPECT_EQ(document.SolvaneDrive().SendPcSetpoint(zkx::kNoReplyTarget), c.answer) << c.value;
        EXPECT_EQ(thread->commands, c.sent) << c.value;
    }
}

// The order of the two commands is part of the contract: "remote on" is queued before the
// setpoint. Switching off queues "remote off" alone.
TEST_F(SolvaneWritesTest, RunOnSendsTheSetpointAfterItRunOffDoesNot)
{
    document.Put(0x20009, L"value", 1);
    document.Put(0x2000A, L"value", 60);
    document.Put(0xD005D, L"manual override", true);
    document.Put(0xD005D, L"value", 10.0);
    document.Put(0xD005E, L"manual override", true);
    document.Put(0xD005E, L"value", true);
    EXPECT_EQ(document.Features().WriteParameterValue(0xD005E, L"value", nullptr, 0), 0);
    EXPECT_EQ(thread->commands, (Lines{"remote on", "setpoint 10"}));
    thread->commands.clear();
    document.Put(0xD005E, L"value", false);
    EXPECT_EQ(document.Features().WriteParameterValue(0xD005E, L"value", nullptr, 0), 0);
    EXPECT_EQ(thread->commands, Lines{"remote off"});

    // A refused queue leaves the value to be sent again.
    thread->refuse = true;
    EXPECT_EQ(document.Drive().SendRemoteOnOff(zkx::kNoReplyTarget), 4);
    EXPECT_TRUE(document.Values().IsPropertyModified(0xD005E, L"value"));
    EXPECT_EQ(document.SolvaneDrive().SendPcSetpoint(zkx::kNoReplyTarget), 4);
    EXPECT_TRUE(document.Values().IsPropertyModified(0xD005D, L"value"));
}

// A control write whose object does not exist answers 1, while a value outside the control ids
// answers 0 and does nothing. Neither leaves a pending write, although a listener is passed.
TEST_F(SolvaneWritesTest, ControlWritesWithoutTheirObjectOrThreadOrForOtherIds)
{
    EXPECT_EQ(document.Features().WriteParameterValue(0xD0001, L"manual override", kHandler, 1), 1);
    EXPECT_EQ(document.Features().WriteParameterValue(0x60001, L"value", kHandler, 1), 0);
    EXPECT_TRUE(document.Listeners().GetPendingWrites().empty());
    zktest::RecordingDocumentShell bareShell;
    // This document has neither a thread nor control values. The three send functions report that
    // as 3, whereas the write through the features answers 4.
    SolvaneCoreUnderTest bare(bareShell);
    EXPECT_EQ(bare.SolvaneDrive().SendPcSetpoint(zkx::kNoReplyTarget), 3);
    EXPECT_EQ(bare.Drive().SendRemoteOnOff(zkx::kNoReplyTarget), 3);
    EXPECT_EQ(bare.SolvaneDrive().SendRemoteOff(zkx::kNoReplyTarget), 3);
    EXPECT_EQ(bare.Features().WriteParameterValue(0xD005D, L"manual override", nullptr, 0), 4);
}

// Both rounds start with the two overrides on and differ only in how the setpoint's was turned on.
// Clearing resets both overrides each time, but "remote off" and its pending write appear only in
// the confirmed round.
TEST_F(SolvaneWritesTest, ResettingManualOverridesStopsTheDriveOnlyAfterConfirmedControl)
{
    for (const bool confirmed : {false, true}) {
        zktest::RecordingDocumentShell caseShell;
        caseShell.controlWarningAnswer = zk::message_id::kForward;
        SolvaneCoreUnderTest doc(caseShell);
        doc.Connection().SetDevicePort(zkx::DevicePort(L"serial.drivesupport:COM3"));
        const auto recording = doc.UseRecordingThread();
        doc.Put(0xD005D, L"value", 0.0);
        doc.Put(0xD005D, L"manual override", false);
        doc.Put(0xD005E, L"value", false);
        doc.Put(0xD005E, L"manual override", true);
        // The edit goes through the shell's warning and so counts as confirmed control, whereas
        // Put only stores the property. The edit's false argument keeps it from sending anything,
        // so the command list later holds nothing but "remote off".
        if (confirmed)
            doc.Editing().SetParameterValue(0xD005D, L"manual override", true, false, nullptr, 0);
        else
            doc.Put(0xD005D, L"manual override", true);
        // Both properties are made clean first, so the modified flag found on the setpoint's value
        // afterwards must come from the clearing.
        doc.GetParameters()->Mark(0xD005D, L"manual override");
        doc.GetParameters()->Mark(0xD005D, L"value");
        doc.Drive().ClearManualOverrides(kHandler, 9);
        EXPECT_EQ(recording->commands, confirmed ? Lines{"remote off"} : Lines{}) << confirmed;
        EXPECT_EQ(doc.Listeners().GetPendingWrites().size(), confirmed ? 1u : 0u) << confirmed;
        for (const NativeID id : {0xD005Du, 0xD005Eu}) {
            EXPECT_FALSE(doc.Values().GetBool(id, L"manual override", true)) << confirmed;
            EXPECT_TRUE(doc.Values().IsPropertyModified(id, L"value")) << confirmed;
        }
        // Writing the manual stop does the same.
        doc.Put(0xD005E, L"manual override", true);
        EXPECT_EQ(doc.Features().WriteParameterValue(0xD005C, L"value", nullptr, 0), 0);
        EXPECT_FALSE(doc.Values().GetBool(0xD005E, L"manual override", true));
    }
}

// With the variant still unknown the start is refused and queues nothing, although a thread is
// there. Afterwards each variant writes the raw value 1 to its own parameter, 0x20034 for the
// standard one and 0x20192 for E.
TEST_F(SolvaneWritesTest, SelfCommissioningWritesTheVariantsParameter)
{
    EXPECT_FALSE(document.Drive().StartSelfCommissioning(zkx::kNoReplyTarget));
    document.KnowVariant(false);
    EXPECT_TRUE(document.Drive().StartSelfCommissioning(zkx::kNoReplyTarget));
    document.Variant().SetEVariant(true);
    EXPECT_TRUE(document.Drive().StartSelfCommissioning(zkx::kNoReplyTarget));
    EXPECT_EQ(thread->commands,
              (Lines{"set-parameter 0x00020034 raw=0x0001", "set-parameter 0x00020192 raw=0x0001"}));
}

// Start moves the scope to waiting for its trigger. Stop is queued but leaves that state as it is,
// and waiting for the motor changes the state without queueing a command.
TEST_F(SolvaneWritesTest, ScopeCommands)
{
    using Command = zkx::DriveOperations::ScopeCommand;
    zkx::ScopeData& scope = document.Scopes().GetDeviceScope(1000, 4);
    EXPECT_EQ(document.Drive().DeviceScopeCommand(Command::kStart, {1000, 10, 0, 1, 0}), 0);
    EXPECT_EQ(scope.GetState(), zkx::ScopeData::eScopeWaitForTrigger);
    EXPECT_EQ(document.Drive().DeviceScopeCommand(Command::kStop, {}), 0);
    EXPECT_EQ(scope.GetState(), zkx::ScopeData::eScopeWaitForTrigger);
    EXPECT_EQ(document.Drive().DeviceScopeCommand(Command::kWaitForMotor, {}), 0);
    EXPECT_EQ(scope.GetState(), zkx::ScopeData::eScopeWaitForMotor);
    EXPECT_EQ(thread->commands, (Lines{"scope start", "scope stop"}));
    // Values cast in without a named enumerator still answer 0, and these three calls together log
    // a single error.
    EXPECT_EQ(document.Drive().DeviceScopeCommand(static_cast<Command>(0), {}), 0);
    EXPECT_EQ(document.Drive().DeviceScopeCommand(static_cast<Command>(5), {}), 0);
    EXPECT_EQ(document.Drive().DeviceScopeCommand(static_cast<Command>(5), {}), 0);
    ASSERT_EQ(services.loggedErrors.size(), 1u);
    // A search backwards from position 0 can match only at the start, so this checks the prefix of
    // the message and not the rest of its text.
    EXPECT_EQ(services.loggedErrors[0].rfind(L"E99998", 0), 0u);
    thread->refuse = true;
    EXPECT_EQ(document.Drive().DeviceScopeCommand(Command::kStart, {}), 4);
    EXPECT_EQ(document.Drive().DeviceScopeCommand(Command::kStop, {}), 4);
}

} // namespace
