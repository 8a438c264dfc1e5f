// The Solvane document without windows: its thread hooks, requests, records
// and the drive-state field, over a thread that records what it is handed.

#include "drives/solvane/document/solvane_document_test_support.h"

#include "support/recording_app_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using zkx::DocumentState;
using zkx::NativeID;
using zktest::RecordingSolvaneThread;
using zktest::SolvaneCoreUnderTest;

// Shared surroundings of the document tests. Members are built in this order and destroyed in
// reverse, so the recording services exist before they are installed and outlive the installation.
// The shell outlives each document, since documents are local to the test bodies.
class SolvaneDocumentCoreTest : public ::testing::Test {
protected:
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::RecordingDocumentShell shell;
};

// Covers a document that never got a thread: starting, connecting and posting report failure,
// while stopping reports success because there is nothing left to stop. DestroyComThread has no
// result, so the test only shows that it returns.
TEST_F(SolvaneDocumentCoreTest, ThreadHooksWithoutAThreadAnswerAtOnce)
{
    SolvaneCoreUnderTest document(shell);
    EXPECT_FALSE(document.Link().HasComThread());
    EXPECT_EQ(document.Link().GetComThread(), nullptr);
    EXPECT_FALSE(document.Link().StartComThread());
    EXPECT_TRUE(document.Link().StopComThread(1, 1));
    document.Link().DestroyComThread(1, 1);
    EXPECT_EQ(document.Link().TakeComThread(), nullptr);
    EXPECT_FALSE(document.Link().StartConnect());
    EXPECT_FALSE(document.Link().IsConnected());
    EXPECT_FALSE(document.Drive().RequestAllParameters());
    EXPECT_FALSE(document.Drive().AcknowledgeError(zkx::kNoReplyTarget));
}

// Runs each operation against a live recording thread, so an empty command list proves that
// nothing was posted rather than that there was nobody to post to.
TEST_F(SolvaneDocumentCoreTest, OperationsTheFamilyLacksAnswerAtOnceWithoutQueueing)
{
    SolvaneCoreUnderTest document(shell);
    const auto thread = document.UseRecordingThread();
    const std::vector<uint8_t> table(zkx::DriveOperations::kLutTableBytes);
    const std::vector<uint8_t> header(zkx::DriveOperations::kLutHeaderBytes);
    const std::vector<uint8_t> map(zkx::DriveOperations::kPulseMapBytes);
    const std::vector<uint8_t> digest(zkx::DriveOperations::kMd5DigestBytes);
    const zkx::ReplyToken none = zkx::kNoReplyTarget;
    // The answer is an int so that one table can hold operations returning bool and those
    // returning a number; false compares as 0 and true as 1.
    struct Row {
        const char* hook;
        std::function<int(zkx::InverterDocumentCore&)> call;
        int answer;
    };
    // The rows fall into three groups: operations that answer false, those that answer true
    // although nothing is sent, and those that answer 1. A new row must state the answer its hook
    // gives without queueing.
    const Row rows[] = {
        {"SendLut", [&](auto& d) { return d.Drive().SendLut(table, header, none); }, false},
        {"SendPulseMap", [&](auto& d) { return d.Drive().SendPulseMap(map, none); }, false},
        {"DeleteErrorHistory", [&](auto& d) { return d.Drive().DeleteErrorHistory(none, 1); }, false},
        {"ResetEthernetIp", [&](auto& d) { return d.Drive().ResetEthernetIp(none); }, false},
        {"Reboot", [&](auto& d) { return d.Drive().Reboot(0, none); }, false},
        {"SendTftpStatus", [&](auto& d) { return d.Drive().SendTftpStatus(none, 3); }, false},
        {"SendTftpMd5Checksum", [&](auto& d) { return d.Drive().SendTftpMd5Checksum(none, digest); }, false},
        {"ExportEtherCatFile", [](auto& d) { return d.Drive().ExportEtherCatFile(L""); }, false},
        {"RequestZivType11Values", [](auto& d) { return d.Drive().RequestZivType11Values(); }, false},
        {"InitSimulation", [&](auto& d) { return d.Drive().InitSimulation(none); }, true},
        {"ResetSimulation", [&](auto& d) { return d.Drive().ResetSimulation(none); }, true},
        {"StopSelfCommissioning", [&](auto& d) { return d.Drive().StopSelfCommissioning(none); }, true},
        {"ContinueSelfCommissioning", [&](auto& d) { return d.Drive().ContinueSelfCommissioning(none); }, true},
        {"AcknowledgeMultipumpErrors", [&](auto& d) { return d.Drive().AcknowledgeMultipumpErrors(none); }, true},
        {"RequestDriveTypeFlags", [&](auto& d) { return d.Drive().RequestDriveTypeFlags(none); }, true},
        {"SendSetpoint", [&](auto& d) { return d.Drive().SendSetpoint(none); }, 1},
        {"WriteIoStimulation", [&](auto& d) { return d.Drive().WriteIoStimulation(none); }, 1},
        {"InternalScopeCommand", [](auto& d) { return d.Drive().InternalScopeCommand(1, {}); }, 1},
        {"ReadInternalScopeData", [](auto& d) { return d.Drive().ReadInternalScopeData(0x1000, 1, 2); }, 1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.call(document), row.answer) << row.hook;
    // Checked once after all rows, so a failure here does not name the operation that queued
    // something.
    EXPECT_TRUE(thread->commands.empty());
    EXPECT_TRUE(thread->requested.empty());
}

// Both MakeComThread and Reconnect must fail while a thread exists. Comparing the pointer with the
// first thread shows that it was not replaced by an equal one.
TEST_F(SolvaneDocumentCoreTest, ASecondThreadIsRefusedAndTheFirstKept)
{
    SolvaneCoreUnderTest document(shell);
    const auto first = document.UseRecordingThread();
    EXPECT_FALSE(document.Link().MakeComThread());
    EXPECT_EQ(document.Link().GetComThread(), first.get());
    EXPECT_FALSE(document.Link().Reconnect());
    EXPECT_EQ(document.Link().GetComThread(), first.get());
}

TEST_F(SolvaneDocumentCoreTest, OnlyTheSimulatorGetsAThreadWithoutAFreeLibraryCopy)
{
    // Counts calls of the creating function. It has to stay at 1 to the end: the simulator's
    // thread raises it, and the drive must be refused before creation is tried.
    int made = 0;
    // The first function reports that no library copy is available; the second would still
    // succeed, so a refusal can come only from the first.
    const SolvaneCoreUnderTest::ThreadMaker noCopy{[] { return false; }, [&made] {
                                                       ++made;
                                                       return std::make_shared<RecordingSolvaneThread>();
                                                   }};
    SolvaneCoreUnderTest simulator(shell, noCopy);
    // The port decides whether the document counts as a simulator, so it is set before the thread
    // is made.
    simulator.Connection().SetDevicePort(zkx::DevicePort(L"simulator.ziv:SIM"));
    ASSERT_TRUE(simulator.Connection().IsSimulator());
    EXPECT_TRUE(simulator.Link().MakeComThread());
    EXPECT_TRUE(services.messageBoxes.empty());

    SolvaneCoreUnderTest drive(shell, noCopy);
    drive.Connection().SetDevicePort(zkx::DevicePort(L"serial.drivesupport:COM3"));
    // Same maker as above with a serial port: the availability answer now counts, and the document
    // stays without a thread.
    EXPECT_FALSE(drive.Link().MakeComThread());
    EXPECT_FALSE(drive.Link().HasComThread());
    EXPECT_EQ(made, 1);
    // The box is logged; a quiet run shows none.
    ASSERT_FALSE(services.loggedErrors.empty());
    EXPECT_EQ(services.loggedErrors.back(), L"Unable to start communication thread");
}

// Follows one thread through connecting, a command, lending and stopping. The steps build on each
// other, so their order matters.
TEST_F(SolvaneDocumentCoreTest, ThreadHooksOnARecordingThread)
{
    SolvaneCoreUnderTest document(shell);
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.drivesupport:COM3"));
    const auto thread = document.UseRecordingThread();
    EXPECT_TRUE(document.Link().HasComThread());
    // Having a thread is not yet being connected; the link reports the two separately.
    EXPECT_FALSE(document.Link().IsConnected());
    EXPECT_TRUE(document.Link().StartConnect());
    // StartConnect posts exactly one command and starts the connect timer, which is checked next.
    EXPECT_EQ(thread->commands, std::vector<std::string>{"connect"});
    EXPECT_TRUE(document.GetConnectTimer().IsRunning());
    EXPECT_EQ(document.GetConnectTimer().GetLength(), 5000u);
    // Stopped by hand so that the timer does not run on through the remaining steps.
    document.GetConnectTimer().Stop();
    EXPECT_TRUE(document.Drive().AcknowledgeError(zkx::kNoReplyTarget));
    EXPECT_EQ(thread->commands.back(), "reset-drive");

    // Lent and given back: the document has no thread meanwhile, and the
    // views see the hand-over while it is given back.
    const auto taken = document.Link().TakeComThread();
    EXPECT_EQ(taken, thread);
    EXPECT_FALSE(document.Link().HasComThread());
    document.Link().ReturnComThread(taken);
    EXPECT_EQ(document.Link().GetComThread(), thread.get());
    // The returning flag is set only during the hand-over, so it must be clear again once
    // ReturnComThread is done.
    EXPECT_FALSE(document.Connection().IsThreadReturning());

    // A thread never started stops at once and is forgotten.
    EXPECT_TRUE(document.Link().StopComThread(1, 1));
    EXPECT_FALSE(document.Link().HasComThread());
}

// Checks the two conditions of RequestValue and RequestUrgentValue separately: the control ids are
// tried in the ready state, and an ordinary id in states that are not ready.
TEST_F(SolvaneDocumentCoreTest, ValuesAreRequestedOnlyWhenReadyAndNeverTheControlValues)
{
    struct Case {
        DocumentState state;
        NativeID id;
        bool requested;
    };
    // 0x20001 appears in three states, so only the state can change its outcome. 0xD005D and
    // 0xD005E are refused although the document is ready.
    const Case cases[] = {
        {DocumentState::kReady, 0x20001, true},
        {DocumentState::kReady, 0x70058, true},
        {DocumentState::kReady, 0xD005D, false},
        {DocumentState::kReady, 0xD005E, false},
        {DocumentState::kReconnecting, 0x20001, false},
        {DocumentState::kNew, 0x20001, false},
    };
    for (const Case& c : cases) {
        // A new document and thread for each case, so the request count starts from zero.
        SolvaneCoreUnderTest document(shell);
        const auto thread = document.UseRecordingThread();
        document.SetState(c.state);
        EXPECT_EQ(document.Drive().RequestValue(c.id), c.requested) << std::hex << c.id;
        EXPECT_EQ(document.Drive().RequestUrgentValue(c.id), c.requested) << std::hex << c.id;
        // Two entries when accepted, because the recording thread keeps normal and urgent requests
        // in the same list.
        EXPECT_EQ(thread->requested.size(), c.requested ? 2u : 0u) << std::hex << c.id;
    }
}

TEST_F(SolvaneDocumentCoreTest, ExtraValuesFollowTheVariant)
{
    struct Case {
        const char* name;
        int variant; // -1 unknown, 0 standard, 1 E
        bool refuse;
        NativeID answer;
        // The element type has to match the thread's own list, since the two vectors are compared
        // whole.
        std::vector<int32_t> requested;
    };
    // The unknown variant and the refusal both answer 0, but for different reasons: without
    // templates nothing is tried, while a refusing thread ends the loop at 0x20037. The standard
    // case answers its last id, 0x20039.
    const Case cases[] = {
        {"unknown variant", -1, false, 0, {}},
        {"standard", 0, false, 0x20039, {0x20037, 0x20038, 0x20039}},
        {"E", 1, false, 0x60011, {0x60011}},
        {"refused", 0, true, 0, {}},
    };
    for (const Case& c : cases) {
        SolvaneCoreUnderTest document(shell);
        const auto thread = document.UseRecordingThread();
        thread->refuse = c.refuse;
        // Values are requested only in the ready state; without this line the standard and E cases
        // would answer 0 too.
        document.SetState(DocumentState::kReady);
        // With -1 the templates are never set, which is what makes the variant unknown to the
        // document.
        if (c.variant >= 0)
            document.KnowVariant(c.variant == 1);
        EXPECT_EQ(document.SolvaneDrive().RequestVariantExtraValues(), c.answer) << c.name;
        EXPECT_EQ(thread->requested, c.requested) << c.name;
    }
}

TEST_F(SolvaneDocumentCoreTest, ReadIdsAreRequestIdsWithoutAdjacentRepeats)
{
    SolvaneCoreUnderTest document(shell);
    // The actual values include 0x6000D, which the fixed ids also contain, to show what happens to
    // a repeat that is not adjacent.
    document.KnowVariant(false).actualValues = {0x60001, 0x60002, 0x6000D};
    document.Put(0x2001E, L"value", 1);
    // Two fields of one packed parameter are read as the parameter.
    document.Put(zkx::MakeNativeId(2, 1031), L"value", 1);
    // Indices 1031 and 2031 both map to 31, which is 0x1F, so the two neighbours become 0x2001F
    // twice and collapse into one entry.
    document.Put(zkx::MakeNativeId(2, 2031), L"value", 1);
    // Fixed ids come first, then the parameters, then the actual values. 0x6000D appears twice
    // because its repeats are far apart, and ids such as 0x603F5 pass the mapping unchanged
    // although their index is above 1000.
    const std::vector<NativeID> all = {0x50000, 0x70058, 0x170000, 0x6000D, 0x603F5, 0x607DD, 0x60BC5,
                                       0x60FAD, 0x2001E, 0x2001F, 0x60001, 0x60002, 0x6000D};
    EXPECT_EQ(document.Drive().GetReadIds(), all);

    // Reconnecting, what the document holds is not read again.
    document.Put(0x60001, L"value", 1);
    document.Put(0x70058, L"value", 1);
    document.SetState(DocumentState::kReconnecting);
    // 0x70058, 0x2001E and 0x60001 are gone because the document holds them. 0x2001F is gone
    // because both of its fields are held under their own ids. 0x6000D is not held, so both
    // entries remain.
    const std::vector<NativeID> missing = {0x50000, 0x170000, 0x6000D, 0x603F5, 0x607DD, 0x60BC5,
                                           0x60FAD, 0x60002, 0x6000D};
    EXPECT_EQ(document.Drive().GetReadIds(), missing);
}

TEST_F(SolvaneDocumentCoreTest, ScopeSignalsLeaveOutTextsAndSubFields)
{
    SolvaneCoreUnderTest document(shell);
    // 0x60004 and 0x60007 are plain numbers, 0x6001E will hold a text, and 0x603F5 has index 1013
    // and so counts as a sub-field.
    document.KnowVariant(true).actualValues = {0x60004, 0x6001E, 0x603F5, 0x60007};
    for (const NativeID id : {0x60004u, 0x603F5u, 0x60007u})
        document.Put(id, L"value", 1.0);
    document.Put(0x6001E, L"value", L"serial");
    // All four get the same access level and group, so only the value's kind and the index can
    // tell them apart.
    for (const NativeID id : {0x60004u, 0x6001Eu, 0x603F5u, 0x60007u}) {
        document.Put(id, L"pwl_rd", 0);
        document.Put(id, L"group", 6);
    }
    const std::vector<NativeID> expected = {0x60004, 0x60007};
    EXPECT_EQ(document.Drive().GetScopeSignalIds(), expected);
}

TEST_F(SolvaneDocumentCoreTest, RecordsAndPredicates)
{
    SolvaneCoreUnderTest document(shell);
    const auto identification = Solvane::GetSolvaneIdentificationRecord();
    // Bytes 0 to 24 of each 32-byte block are set and 25 to 31 are zero, so i = 31 expects 0x00
    // and i = 32 expects 0xFF again.
    for (size_t i = 0; i < identification.size(); ++i)
        EXPECT_EQ(identification[i], i % 32 < 25 ? 0xFF : 0x00) << i;
    const auto name = Solvane::GetSolvaneNameRecord();
    for (size_t i = 0; i < name.size(); ++i)
        EXPECT_EQ(name[i], i >= 4 && i < 29 ? 0xFF : 0x00) << i;
    // The feature block is expected to be zero throughout, whatever its length.
    const auto features = document.Features().GetFeatureBlock();
    EXPECT_TRUE(std::all_of(features.begin(), features.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(document.Family().IsSolvane());
    // A new document counts as the standard variant even before its templates are set.
    EXPECT_TRUE(document.Family().IsSolvaneVariant2());
    EXPECT_FALSE(document.Family().IsDravikFamily());
    // One call must change both the family the document reports and the kind of its parameter
    // vector.
    document.Variant().SetEVariant(true);
    EXPECT_TRUE(document.Family().IsSolvaneVariant3());
    EXPECT_TRUE(document.GetSolvaneParameters().Kind().IsSolvaneEVector());
}

// Needs no fixture, since the display is computed from its arguments alone.
TEST(SolvaneDriveStateDisplay, ColoursTextAndToolTipByStateAndLink)
{
    // Written out again rather than taken from the code, so a changed colour makes the test fail.
    // States 4 and 6 share a colour.
    const zk::Colour colours[] = {{244, 197, 66}, {0, 255, 0},   {255, 0, 0},  {152, 255, 152}, {128, 255, 255},
                                  {0, 255, 255},  {128, 255, 255}, {255, 64, 0}, {255, 128, 0}};
    const auto text = [](uint32_t state) { return L"state " + std::to_wstring(state); };
    // Each state is computed twice, connected and not, because the text must stay the same while
    // colours and tool tip change.
    for (uint32_t state = 0; state <= 8; ++state) {
        const zkx::DriveStateDisplay on = Solvane::ComputeSolvaneDriveStateDisplay(state, true, text);
        EXPECT_EQ(on.text, text(state));
        EXPECT_EQ(on.background, colours[state]) << state;
        EXPECT_EQ(on.foreground, (zk::Colour{0, 0, 0}));
        EXPECT_TRUE(on.toolTip.empty());
        const zkx::DriveStateDisplay off = Solvane::ComputeSolvaneDriveStateDisplay(state, false, text);
        EXPECT_EQ(off.text, text(state));
        EXPECT_EQ(off.background, (zk::Colour{255, 255, 255})) << state;
        EXPECT_EQ(off.foreground, (zk::Colour{192, 192, 192}));
        EXPECT_EQ(off.toolTip, L"Device disconnected");
    }
    // 9 is the first state past the table. It is passed as connected to show that the background
    // is white even then.
    const zkx::DriveStateDisplay unknown = Solvane::ComputeSolvaneDriveStateDisplay(9, true, text);
    EXPECT_TRUE(unknown.unknownState);
    EXPECT_TRUE(unknown.text.empty());
    EXPECT_EQ(unknown.background, (zk::Colour{255, 255, 255}));
}

TEST_F(SolvaneDocumentCoreTest, AnUnknownDriveStateIsLoggedOncePerStateNeverBoxed)
{
    SolvaneCoreUnderTest document(shell);
    document.KnowVariant(false);
    // 9 is repeated both directly and after 12, so remembering only the last state would not pass:
    // that would log three times instead of two.
    for (const uint32_t state : {9u, 9u, 12u, 9u}) {
        document.Put(0x70058, L"value", state);
        // The field reports the unknown state on every call, also when the log line is left out.
        EXPECT_TRUE(document.ShowDriveState().unknownState);
    }
    ASSERT_EQ(services.loggedErrors.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // of the message.
    EXPECT_EQ(services.loggedErrors[0].rfind(L"E99998", 0), 0u);
    EXPECT_TRUE(services.messageBoxes.empty());
    // A known state after unknown ones shows its text again; nothing of the earlier states sticks
    // to the field.
    document.Put(0x70058, L"value", 1u);
    EXPECT_EQ(document.ShowDriveState().text, L"state 1");
}

} // namespace
