/*
 * Checks how a document turns connect infos, value replies and write replies into states, values,
 * error reports and further requests. The first fixture calls the handlers directly on a document
 * with a recording thread: a test plays the drive with hand-built replies and then looks at what
 * was requested, logged, shown or posted. The second puts a scripted driver behind a real thread,
 * whose replies come back through the router, so its tests have to pump the event queue while they
 * wait. In both, port and state are set up before the replies they are to influence.
 */
#include "drives/dravik/document/dravik_document_core.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/document/dravik_reply_routing.h"
#include "drives/dravik/document/dravik_document_test_support.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/main_window_requests.h"
#include "model/read_progress.h"
#include "support/recording_app_services.h"
#include "support/scripted_ziv_driver.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using zkx::DocumentState;
using zkx::NativeID;
using zktest::ScriptedZivDriver;
using zktest::ZivAnswer;
using zktest::ZivEntry;
using Bytes = std::vector<uint8_t>;

const std::wstring kPort = L"serial.ziv:COM3";
// Has to match the id that OnValueReply takes as the end of the read; with another value the
// replies would be decoded as ordinary ones.
constexpr NativeID kReadEnd = 0x10001;

// What the main window was asked; the read request may act like the read dialog.
class RecordingRequests : public zkx::MainWindowRequests {
public:
    int readRequests = 0;
    std::vector<std::wstring> connects;
    std::function<void()> onRead;

    // Runs onRead inside the request itself, so requests a test posts there are queued before the
    // connect handler returns. Without an onRead the call is just counted.
    void RequestReadParameters(zkx::InverterDocumentCore&) override
    {
        ++readRequests;
        if (onRead)
            onRead();
    }
    void RequestDeviceConnect(const std::wstring& portString) override { connects.push_back(portString); }

private:
    // Declared last, so it is set up after the counters and the callback exist and is taken down
    // before they go.
    zkx::MainWindowRequestsInstallation installation_{*this};
};

// Builds a reply with id and result alone. Tests that need content write it into data afterwards.
ZIV::ZivValueBuffer Reply(NativeID id, int32_t result)
{
    ZIV::ZivValueBuffer value;
    value.id = id;
    value.result = result;
    return value;
}

// A panel record the drive answered with 0, carrying its index.
ZIV::ZivValueBuffer PanelRecord(uint32_t index)
{
    ZIV::ZivValueBuffer value = Reply(ZIV::MakeMmiId(index), 0);
    ZIV::ZivParameterRecord bytes;
    bytes.SetWord0(static_cast<uint16_t>(index));
    std::memcpy(value.data, bytes.bytes, bytes.kSize);
    return value;
}

// A line counts only if it starts with the code followed by a space, so E10 does not match a line
// that begins with E100.
bool HasError(const std::vector<std::wstring>& lines, const std::wstring& code)
{
    for (const std::wstring& line : lines) {
        if (line.rfind(code + L" ", 0) == 0)
            return true;
    }
    return false;
}

// The handlers called directly on a document whose thread only records what
// it is asked.
class DravikRepliesTest : public ::testing::Test {
protected:
    // The port is needed from the start, because OnValueReply drops each reply of a document
    // without one.
    DravikRepliesTest()
    {
        document.Connection().SetDevicePort(zkx::DevicePort(kPort));
        thread = document.UseRecordingThread();
    }

    // The events posted to the listener, as (event id, integer).
    std::vector<std::pair<int32_t, int32_t>> Events() const
    {
        std::vector<std::pair<int32_t, int32_t>> events;
        for (const auto& event : shell.events)
            events.emplace_back(event.eventId, event.integer);
        return events;
    }
    // Uses the native id as the event id too, which is what lets Notified look for the id among
    // the posted events.
    void Listen(NativeID id) { document.Listeners().AddValueListener(listener, static_cast<int32_t>(id), id); }
    bool Notified(NativeID id) const
    {
        for (const auto& event : shell.events) {
            if (event.eventId == static_cast<int32_t>(id))
                return true;
        }
        return false;
    }
    // Sets one bit in the block the document holds and keeps the rest. Bit 11 lands in byte 1 as
    // 0x08, bit 42 in byte 5 as 0x04.
    void SetFeatureBit(int bit)
    {
        auto block = document.Features().GetFeatureBlock();
        block[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(1u << (bit % 8));
        document.DravikFeatures().SetFeatureBlock(block);
    }

    // The order of these members matters: services and shell are built before the document that
    // uses them and outlive it, since members are destroyed in reverse.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    RecordingRequests requests;
    zktest::RecordingDocumentShell shell;
    zktest::TestDravikDocument document{shell};
    std::shared_ptr<zktest::RecordingDravikThread> thread;
    // Only the address of this tag is used, as an identity for the listener.
    int listenerTag = 0;
    zkx::ListenerHandle listener = &listenerTag;
};

TEST_F(DravikRepliesTest, ConnectInfoMovesTheStateByStateAndResult)
{
    struct Row {
        DocumentState state;
        const wchar_t* port;
        int32_t result;
        DocumentState after;
        int readRequests;
        const wchar_t* error;
    };
    using S = DocumentState;
    // Result 0 leads to a read request only from the connecting and reconnecting states. The
    // failures 2, 7 and 3 give E102, E103 and E104; on the automatic port 7 ends in a state of its
    // own without a report, while 2 is still reported.
    const Row rows[] = {
        {S::kConnecting, L"serial.ziv:COM3", 0, S::kConnected, 1, nullptr},
        {S::kReconnecting, L"serial.ziv:COM3", 0, S::kConnected, 1, nullptr},
        {S::kConnecting, L"serial.ziv:COM3", 2, S::kDisconnected, 0, L"E102"},
        {S::kReconnecting, L"serial.ziv:COM3", 7, S::kDisconnected, 0, L"E103"},
        {S::kConnecting, L"serial.ziv:COM3", 3, S::kDisconnected, 0, L"E104"},
        {S::kConnecting, L"serial.auto:COM3", 7, S::kDisconnectedAutoPort, 0, nullptr},
        {S::kConnecting, L"serial.auto:COM3", 2, S::kDisconnected, 0, L"E102"},
        // A link lost during the initial read is a failed connect.
        {S::kConnected, L"serial.ziv:COM3", 3, S::kDisconnected, 0, L"E104"},
        {S::kConnected, L"serial.ziv:COM3", 0, S::kConnected, 0, nullptr},
        {S::kReady, L"serial.ziv:COM3", 3, S::kReady, 0, nullptr},
        {S::kReady, L"serial.ziv:COM3", 0, S::kReady, 0, nullptr},
        {S::kDisconnected, L"serial.ziv:COM3", 0, S::kDisconnected, 0, nullptr},
    };
    // One document serves all rows, so the log, the read count, the port and the state are set
    // anew before each connect info.
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        SCOPED_TRACE(row.result);
        services.loggedErrors.clear();
        requests.readRequests = 0;
        document.Connection().SetDevicePort(zkx::DevicePort(row.port));
        document.SetState(row.state);
        document.ConnectSequence().OnConnectInfo(row.result);
        EXPECT_EQ(document.GetState(), row.after);
        EXPECT_EQ(requests.readRequests, row.readRequests);
        if (row.error) {
            // The size is asserted first, because the next line reads the first entry for its
            // failure message.
            ASSERT_EQ(services.loggedErrors.size(), 1u);
            EXPECT_TRUE(HasError(services.loggedErrors, row.error)) << services.loggedErrors[0];
        } else {
            EXPECT_TRUE(services.loggedErrors.empty());
        }
    }
}

TEST_F(DravikRepliesTest, ConnectTimerShowsE100AndALateConnectInfoStillConnects)
{
    document.SetState(DocumentState::kConnecting);
    document.ConnectSequence().OnConnectTimer();
    EXPECT_EQ(document.GetState(), DocumentState::kDisconnected);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, L"E100 Communication DLL hanging!");

    // The timeout has already moved the state to kDisconnected, yet this answer is accepted: the
    // document connects and asks for the read as if it had come in time.
    document.ConnectSequence().OnConnectInfo(0);
    EXPECT_EQ(document.GetState(), DocumentState::kConnected);
    EXPECT_EQ(requests.readRequests, 1);
}

TEST_F(DravikRepliesTest, ALateFailureStopsWithoutASecondReport)
{
    document.SetState(DocumentState::kConnecting);
    document.ConnectSequence().OnConnectTimer();
    // The timer has reported the hanging connect by now, so result 2 must not add a second logged
    // error.
    document.ConnectSequence().OnConnectInfo(2);
    EXPECT_EQ(document.GetState(), DocumentState::kDisconnected);
    EXPECT_EQ(services.loggedErrors.size(), 1u);
    EXPECT_EQ(requests.readRequests, 0);
    // Only the first connect info after E100 counts as late.
    document.ConnectSequence().OnConnectInfo(0);
    EXPECT_EQ(document.GetState(), DocumentState::kDisconnected);
}

// In batch mode nobody can close a message box, so E100 has to be found in the log and no box may
// appear. A ready document also keeps its state when the timer runs out.
TEST_F(DravikRepliesTest, ConnectTimerLogsInBatchAndLeavesAReadyDocumentReady)
{
    services.batchMode = true;
    document.SetState(DocumentState::kReady);
    document.ConnectSequence().OnConnectTimer();
    EXPECT_EQ(document.GetState(), DocumentState::kReady);
    EXPECT_TRUE(services.messageBoxes.empty());
    EXPECT_TRUE(HasError(services.loggedErrors, L"E100"));
}

TEST_F(DravikRepliesTest, FeatureBlocksAreComparedOnlyWhenTheHeldOneCameFromADriveOrItsText)
{
    struct Row {
        const wchar_t* port;
        uint8_t heldByte0;
        uint8_t heldByte5;
        bool changed;
        bool replaced;
    };
    // The recording thread reports an all-zero block.
    const Row rows[] = {
        {L"serial.ziv:COM3", 0x03, 0x10, true, true},
        {L"serial.ziv:COM3", 0x03, 0x00, true, true},
        {L"serial.ziv:COM3", 0x01, 0x10, false, true},
        {L"serial.ziv:COM3", 0x00, 0x10, false, true},
        {L"simulator.ziv:Simulator", 0x03, 0x10, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.port);
        SCOPED_TRACE(row.heldByte0);
        // Reset for each row, since a change noted in an earlier row would otherwise still be set.
        document.Features().SetFeaturesChanged(false);
        document.Connection().SetDevicePort(zkx::DevicePort(row.port));
        zkx::InverterDocumentCore::FeatureBlock held{};
        held[0] = row.heldByte0;
        held[5] = row.heldByte5;
        document.DravikFeatures().SetFeatureBlock(held);
        document.SetState(DocumentState::kReady);
        document.ConnectSequence().OnConnectInfo(0);
        EXPECT_EQ(document.Features().GetFeaturesChanged(), row.changed);
        // The thread reports zeros and each held block has a bit set, so equality with an empty
        // block shows that the held one was replaced.
        EXPECT_EQ(document.Features().GetFeatureBlock() == zkx::InverterDocumentCore::FeatureBlock{}, row.replaced);
    }
}

TEST_F(DravikRepliesTest, ADriveOfAnotherKindMarksTheProfinetLabelUnknown)
{
    document.SetState(DocumentState::kReady);
    document.ConnectSequence().OnConnectInfo(0);
    // Kind 0 of the silent thread is "???".
    EXPECT_EQ(document.ConnectSequence().GetReportedDeviceType(), L"???");
    // The fallback 0 differs from the expected number, so a parameter that was not set fails the
    // check as well.
    EXPECT_EQ(document.Values().GetULong(0x700C1, L"value", 0), 4711u);
}

TEST_F(DravikRepliesTest, NoOtherDriveForAnEmptyIdentificationOrTheSimulator)
{
    for (const wchar_t* port : {L"serial.ziv:COM3", L"simulator.ziv:Simulator"}) {
        document.Connection().SetDevicePort(zkx::DevicePort(port));
        // The simulator round holds a serial number, X, that the silent thread does not confirm.
        // Even so no window of its own is asked for and the document connects as usual.
        document.Put(0x50006, L"value", std::wstring(std::wstring_view(port).starts_with(L"sim") ? L"X" : L""));
        document.SetState(DocumentState::kReconnecting);
        document.ConnectSequence().OnConnectInfo(0);
        EXPECT_TRUE(requests.connects.empty()) << port;
        EXPECT_EQ(document.GetState(), DocumentState::kConnected) << port;
        EXPECT_TRUE(document.Connection().HasDevicePort()) << port;
    }
}

// The thread comes back from a tool that held it while the link came back
// to another drive: the document keeps its data under the first drive's
// serial number and the port goes to a window of its own, whether the
// first read had ended or was still running.
TEST_F(DravikRepliesTest, AThreadThatComesBackFromAnotherDriveDetachesTheDocument)
{
    // The round before took the port and the thread away, so both are given again here, and the
    // recorded connects and the file path are emptied.
    for (const DocumentState state : {DocumentState::kReady, DocumentState::kConnected}) {
        SCOPED_TRACE(static_cast<int>(state));
        requests.connects.clear();
        shell.filePath.clear();
        document.Connection().SetDevicePort(zkx::DevicePort(kPort));
        document.Put(0x50006, L"value", std::wstring(L"DRV0100012345"));
        document.Put(0x50006, L"label", std::wstring(L"Serial number"));
        document.UseRecordingThread();
        document.SetState(state);
        // The recording thread's link names no drive, which is another one.
        document.Link().ReturnComThread(document.Link().TakeComThread());
        EXPECT_EQ(requests.connects, (std::vector<std::wstring>{kPort}));
        EXPECT_FALSE(document.Connection().HasDevicePort());
        EXPECT_FALSE(document.Link().HasComThread());
        // The state is ready in both rounds, so a document whose first read was still running is
        // not left waiting for a read end that can no longer come.
        EXPECT_EQ(document.GetState(), DocumentState::kReady);
        // The name is put together from the label and the value of the serial number parameter,
        // separated by a space.
        EXPECT_EQ(shell.filePath, L"Serial number DRV0100012345");
    }
}

TEST_F(DravikRepliesTest, AThreadThatComesBackToTheSameDriveStaysWithTheDocument)
{
    // Nothing known of the drive yet: nothing to tell another one by.
    document.SetState(DocumentState::kConnected);
    document.Link().ReturnComThread(document.Link().TakeComThread());
    EXPECT_TRUE(requests.connects.empty());
    EXPECT_TRUE(document.Connection().HasDevicePort());
    EXPECT_TRUE(document.Link().HasComThread());
    EXPECT_EQ(document.GetState(), DocumentState::kConnected);
}

// Parameters the first read passed over mark the document incomplete until
// a later read brings each; other ids the read lacked do not count.
TEST_F(DravikRepliesTest, MissingParametersMarkTheDocumentIncompleteUntilAReadBringsThem)
{
    document.SetState(DocumentState::kReady);
    // Of the three ids 0x30000 is dropped, which leaves two in the list, in the logged line and in
    // the count of the incomplete text.
    document.Missing().MarkMissing({0x20007, 0x30000, 0x20009});
    EXPECT_EQ(document.Missing().GetMissingIds(), (std::vector<NativeID>{0x20007, 0x20009}));
    EXPECT_EQ(services.loggedErrors,
              (std::vector<std::wstring>{
                  L"The drive did not answer these parameters; the document lacks them: #00020007, #00020009"}));
    EXPECT_EQ(document.Missing().GetIncompleteText(), L"Incomplete: parameters not read: 2");
    // Result 4 takes the failure path, which returns before ForgetMissing; the two replies with
    // result 0 below each remove their id.
    document.Replies().OnValueReply(Reply(0x20007, 4));
    EXPECT_TRUE(document.Missing().IsIncomplete()) << "a failed read brings nothing";
    document.Replies().OnValueReply(Reply(0x20007, 0));
    document.Replies().OnValueReply(Reply(0x20009, 0));
    EXPECT_FALSE(document.Missing().IsIncomplete());
    EXPECT_EQ(document.Missing().GetIncompleteText(), L"");
}

// Save and every write that sends all parameters ask first; the answer
// decides whether they go on. Writes of changes alone do not ask.
TEST_F(DravikRepliesTest, SaveAndWriteAllAskBeforeTheyGoOnWithoutTheMissingParameters)
{
    using What = zkx::ParameterEditing::WhatToWrite;
    const std::wstring savePath = (std::filesystem::path(::testing::TempDir()) / "incomplete.dravik").wstring();
    // Gives the document one parameter it does hold, beside the missing 0x20007.
    document.Put(0x20005, L"value", 1.0);
    document.Put(0x20005, L"pwl_wr", int32_t{0});
    document.SetState(DocumentState::kReady);
    document.Missing().MarkMissing({0x20007});
    const std::wstring saveQuestion =
        L"Parameters could not be read (1): #00020007. The file will lack them. Save anyway?";
    const std::wstring writeQuestion = L"Parameters could not be read (1): #00020007. Writing all data sends the "
                                       L"drive everything but them. Write anyway?";
    struct Row {
        int answer;
        bool saved;
        size_t writes;
    };
    // With No there is neither a file nor a write dialog. With Yes the file exists and both full
    // writes open their dialog, hence two.
    for (const Row& row : {Row{zk::message_id::kNo, false, 0}, Row{zk::message_id::kYes, true, 2}}) {
        SCOPED_TRACE(row.answer);
        shell.yesNoAnswer = row.answer;
        shell.yesNoQuestions.clear();
        shell.writeDialogs.clear();
        // A file left by the round before or by an earlier run would make the check for existence
        // pass wrongly.
        std::filesystem::remove(savePath);
        EXPECT_EQ(document.Opening().SaveParameterFile(savePath), row.saved);
        EXPECT_EQ(std::filesystem::exists(savePath), row.saved);
        document.Editing().WriteParameters(nullptr, What::kAllData, 0);
        document.Editing().WriteParameters(nullptr, What::kAllParameters, 0);
        // The questions are the same in both rounds: one for the save and one for each of the two
        // full writes, in the order of the calls.
        EXPECT_EQ(shell.yesNoQuestions, (std::vector<std::wstring>{saveQuestion, writeQuestion, writeQuestion}));
        EXPECT_EQ(shell.writeDialogs.size(), row.writes);
    }
    shell.yesNoQuestions.clear();
    document.Editing().WriteParameters(nullptr, What::kModifiedData, 0);
    EXPECT_TRUE(shell.yesNoQuestions.empty());
    std::filesystem::remove(savePath);
}

TEST_F(DravikRepliesTest, ValueRepliesAreIgnoredWithoutADevicePort)
{
    // An empty port is what HasDevicePort rejects, so the read end below is dropped before it can
    // make the document ready.
    document.Connection().SetDevicePort(zkx::DevicePort());
    document.SetState(DocumentState::kConnected);
    document.Replies().OnValueReply(Reply(kReadEnd, 0));
    EXPECT_EQ(document.GetState(), DocumentState::kConnected);
}

TEST_F(DravikRepliesTest, TheEndOfTheReadMakesTheDocumentReadyEvenWithAnError)
{
    // Bit 11 is the one CompleteDocument tests before it creates 0x192710, which is checked below.
    SetFeatureBit(11);
    // The document has an active data set but no data set selection, so completing it has to
    // remove this parameter.
    document.Put(0x700C2, L"value", uint32_t{1});
    document.SetState(DocumentState::kConnected);
    shell.filePath = L"/tmp/old.dravik";
    // The read end carries result 4 and still completes the document, because OnValueReply looks
    // at the id before the result.
    document.Replies().OnValueReply(Reply(kReadEnd, 4));
    EXPECT_EQ(document.GetState(), DocumentState::kReady);
    EXPECT_TRUE(document.Values().HasParameter(0x192710));
    EXPECT_FALSE(document.Values().HasParameter(0x700C2));
    EXPECT_TRUE(document.Values().HasParameter(0xD005B));
    EXPECT_TRUE(shell.modified);
    EXPECT_TRUE(shell.filePath.empty());
    // After completing, the panel read asks for its first record, index 0, and sets the progress
    // range to 300.
    EXPECT_EQ(thread->requested, (std::vector<int32_t>{0xE0000}));
    EXPECT_EQ(document.MmiReads().GetMmiReadIndex(), 0);
    EXPECT_EQ(document.Attached<zkx::ReadProgress>().range, 300);
}

TEST_F(DravikRepliesTest, TheMmiReadStartsOncePerReadyOnAnUnbrokenLink)
{
    document.SetState(DocumentState::kConnected);
    document.Replies().OnValueReply(Reply(kReadEnd, 0));
    // The read dialog's end asks again while the chain runs.
    document.MmiReads().ReadMmiData();
    document.Replies().OnValueReply(Reply(kReadEnd, 0));
    EXPECT_EQ(thread->requested, (std::vector<int32_t>{0xE0000}));
}

TEST_F(DravikRepliesTest, TheMmiChainSkipsSkippedRecordsAndEndsMidTable)
{
    Listen(0x10006);
    document.SetState(DocumentState::kReady);
    // Stands for a link that is up, so OnFailedRead hands the failures to the chain without the
    // steps for a lost link.
    document.connected = true;
    document.MmiReads().ReadMmiData();
    // Result 4204 skips a record and moves the index from 0 to 1; 4203 ends the chain, which sets
    // the index to -1, the progress range to 0 and tells the listeners of 0x10006.
    document.Replies().OnValueReply(Reply(ZIV::MakeMmiId(0), 4204));
    EXPECT_EQ(document.MmiReads().GetMmiReadIndex(), 1);
    document.Replies().OnValueReply(Reply(ZIV::MakeMmiId(1), 4203));
    EXPECT_EQ(document.MmiReads().GetMmiReadIndex(), -1);
    EXPECT_EQ(document.Attached<zkx::ReadProgress>().range, 0);
    EXPECT_TRUE(Notified(0x10006));
    EXPECT_EQ(thread->requested, (std::vector<int32_t>{0xE0000, 0xE0001}));
    EXPECT_TRUE(services.loggedErrors.empty());
}

// Whatever the drive answered, a failed record is asked three times more,
// then skipped with its error reported, and the chain reaches the table's end.
TEST_F(DravikRepliesTest, AFailedMmiRecordIsAskedAgainThriceThenSkippedWithItsError)
{
    struct Row {
        int32_t result;
        const wchar_t* logged; // none for the answers others report
    };
    // Every row takes the same path through the chain; only the report differs. Results 10, 49 and
    // 31 are logged with the record's number, while 7 and 4205 leave no line.
    const Row rows[] = {
        {10, L"E221 MMI data 1: CKS error!"},
        {49, L"E249 MMI data 1: Address is write protected!"},
        {31, L"E231 MMI data 1: Command not supported!"},
        // A timed-out answer on a link that stays up, a cleared queue.
        {7, nullptr},
        {4205, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.result);
        services.loggedErrors.clear();
        shell.events.clear();
        // The rows share one document, so earlier requests, events and errors are removed before
        // the chain is started again.
        thread->requested.clear();
        Listen(0x10006);
        document.SetState(DocumentState::kReady);
        document.connected = true;
        document.MmiReads().ReadMmiData();
        document.Replies().OnValueReply(Reply(ZIV::MakeMmiId(0), 4204));
        // Four failures in a row: the first request and its three repeats. After the fourth the
        // chain gives record 1 up and stands at index 2.
        for (int attempt = 0; attempt < 4; ++attempt)
            document.Replies().OnValueReply(Reply(ZIV::MakeMmiId(1), row.result));
        EXPECT_EQ(document.MmiReads().GetMmiReadIndex(), 2);
        document.Replies().OnValueReply(Reply(ZIV::MakeMmiId(2), 4203));
        EXPECT_EQ(document.MmiReads().GetMmiReadIndex(), -1);
        EXPECT_EQ(document.Attached<zkx::ReadProgress>().range, 0);
        EXPECT_TRUE(Notified(0x10006));
        // Record 1 appears four times between the single requests for records 0 and 2, so the
        // repeats come before the chain moves on.
        EXPECT_EQ(thread->requested, (std::vector<int32_t>{0xE0000, 0xE0001, 0xE0001, 0xE0001, 0xE0001, 0xE0002}));
        EXPECT_EQ(services.loggedErrors, row.logged ? std::vector<std::wstring>{row.logged} : std::vector<std::wstring>{});
    }
}

TEST_F(DravikRepliesTest, ARecordAnsweredOnItsRetryCostsNoErrorAndTheNextGetsItsOwnRetries)
{
    document.SetState(DocumentState::kReady);
    document.connected = true;
    document.MmiReads().ReadMmiData();
    // Three failures use up the repeats but not the record: the fourth answer, a good one, still
    // counts and leaves nothing to report.
    for (int attempt = 0; attempt < 3; ++attempt)
        document.Replies().OnValueReply(Reply(ZIV::MakeMmiId(0), 10));
    document.Replies().OnValueReply(PanelRecord(0));
    // Record 1 fails three times as well and is still waited for. Had the failures of record 0
    // been carried over, the index would have moved past 1 here.
    for (int attempt = 0; attempt < 3; ++attempt)
        document.Replies().OnValueReply(Reply(ZIV::MakeMmiId(1), 10));
    EXPECT_EQ(document.MmiReads().GetMmiReadIndex(), 1);
    document.Replies().OnValueReply(PanelRecord(1));
    EXPECT_EQ(document.MmiReads().GetMmiReadIndex(), 2);
    EXPECT_TRUE(document.Values().HasParameter(ZIV::MakeMmiId(0)));
    EXPECT_TRUE(services.loggedErrors.empty());
    EXPECT_TRUE(services.messageBoxes.empty());
}

// A record that came with 0 moved the link on to the next by itself: the
// chain asks again only after a record that did not come.
TEST_F(DravikRepliesTest, TheChainLeavesTheNextRecordToTheLinkAfterOneThatCame)
{
    document.SetState(DocumentState::kReady);
    document.connected = true;
    document.MmiReads().ReadMmiData();
    document.Replies().OnValueReply(PanelRecord(0));
    document.Replies().OnValueReply(PanelRecord(1));
    document.Replies().OnValueReply(Reply(ZIV::MakeMmiId(2), 10));
    EXPECT_EQ(document.MmiReads().GetMmiReadIndex(), 2);
    // 0xE0001 is missing because records 0 and 1 came with result 0 and the link went on by
    // itself. The chain asks for record 2 only after that record failed.
    EXPECT_EQ(thread->requested, (std::vector<int32_t>{0xE0000, 0xE0002}));
}

TEST_F(DravikRepliesTest, ALinkLostInTheReadyStateKeepsItReadyAndRestartsAnUnfinishedMmiRead)
{
    Listen(0x10007);
    document.SetState(DocumentState::kReady);
    document.connected = true;
    document.MmiReads().ReadMmiData();
    // Skipping record 0 puts the chain in the middle of the table, so the link is lost with a
    // panel read still unfinished.
    document.Replies().OnValueReply(Reply(ZIV::MakeMmiId(0), 4204));
    document.connected = false;
    // The failure arrives with the link down. A ready document tells its listeners through 0x10007
    // instead of stopping, and the panel read goes back to record 0.
    document.Replies().OnValueReply(Reply(ZIV::MakeMmiId(1), 3));
    EXPECT_EQ(document.GetState(), DocumentState::kReady);
    EXPECT_TRUE(Notified(0x10007));
    document.ConnectSequence().OnConnectInfo(3);
    document.ConnectSequence().OnConnectInfo(0);
    // Record 0 is asked for twice after the loss, so two answers to the same request can arrive;
    // the steps below check that this does not split the chain.
    EXPECT_EQ(thread->requested, (std::vector<int32_t>{0xE0000, 0xE0001, 0xE0000, 0xE0000}));
    EXPECT_EQ(document.MmiReads().GetMmiReadIndex(), 0);
    EXPECT_EQ(document.GetState(), DocumentState::kReady);

    // Both restarts are answered; only one chain goes on.
    thread->requested.clear();
    document.connected = true;
    // A valid answer for record 0: result 0 and a record whose first word holds the index.
    auto record0 = Reply(ZIV::MakeMmiId(0), 0);
    ZIV::ZivParameterRecord record;
    record.SetWord0(0);
    std::memcpy(record0.data, record.bytes, record.kSize);
    document.Replies().OnValueReply(record0);
    // The duplicate finds the chain already at index 1 and must not move it to 2.
    document.Replies().OnValueReply(record0);
    // A late end or skip of a record the chain has passed changes nothing.
    document.Replies().OnValueReply(Reply(ZIV::MakeMmiId(0), 4203));
    document.Replies().OnValueReply(Reply(ZIV::MakeMmiId(5), 4204));
    // Record 0 came, so the link reads record 1 on by itself.
    EXPECT_TRUE(thread->requested.empty());
    EXPECT_EQ(document.MmiReads().GetMmiReadIndex(), 1);
}

TEST_F(DravikRepliesTest, AReadFailingOffTheLinkDuringTheReadIsAFailedConnect)
{
    document.SetState(DocumentState::kConnected);
    // A failure with the link down in the kConnected state means the first read cannot finish, so
    // E104 is reported and the document ends disconnected.
    document.Replies().OnValueReply(Reply(0x20005, 3));
    EXPECT_EQ(document.GetState(), DocumentState::kDisconnected);
    EXPECT_TRUE(HasError(services.loggedErrors, L"E104"));
    // The connect info that follows adds nothing.
    document.ConnectSequence().OnConnectInfo(3);
    EXPECT_EQ(services.loggedErrors.size(), 1u);
}

TEST_F(DravikRepliesTest, RefusedReadsAreLoggedOncePerIdAndShownOncePerResult)
{
    // With an id text and a label the parameter can be named in messages. The other ids are
    // unknown to the document and appear as raw numbers.
    document.Put(0x20003, L"dravik_id", std::wstring(L"1.03"));
    document.Put(0x20003, L"label", std::wstring(L"Rampe ab"));
    document.SetState(DocumentState::kConnected);
    document.connected = true;
    struct Row {
        NativeID id;
        int32_t result;
        const wchar_t* logged; // the new log line, none when nothing is reported
        bool shown;
    };
    const NativeID mmi2 = ZIV::MakeMmiId(2);
    // Logging goes by id and result together, message boxes by result alone. So 49 for 0x20003 is
    // logged and shown, its repeat is silent, 49 for 0x20004 is only logged, and 31 for the same
    // id is logged and shown again.
    const Row rows[] = {
        {0x20003, 49, L"E249 Parameter 1.03 Rampe ab: Address is write protected!", true},
        {0x20003, 49, nullptr, false},
        {0x20004, 49, L"E249 #00020004 Address is write protected!", false},
        {0x20004, 31, L"E231 #00020004 Command not supported!", true},
        // The link went, or the queue was cleared: others tell of it.
        {0x20005, 3, nullptr, false},
        {0x20005, 7, nullptr, false},
        {0x20005, 4205, nullptr, false},
        // The operating-panel table's own answers.
        {mmi2, 4204, nullptr, false},
        {mmi2, 4203, nullptr, false},
        {mmi2, 49, L"E249 MMI data 2: Address is write protected!", false},
    };
    // The rows build on each other: log and boxes are emptied each time, but what the document has
    // reported so far is kept on purpose.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SCOPED_TRACE(row.result);
        services.loggedErrors.clear();
        services.messageBoxes.clear();
        document.Replies().OnValueReply(Reply(row.id, row.result));
        if (row.logged) {
            ASSERT_EQ(services.loggedErrors.size(), 1u);
            EXPECT_EQ(services.loggedErrors[0], row.logged);
        } else {
            EXPECT_TRUE(services.loggedErrors.empty());
        }
        EXPECT_EQ(services.messageBoxes.size(), row.shown ? 1u : 0u);
        // The link is up throughout, so no refused read may move the state.
        EXPECT_EQ(document.GetState(), DocumentState::kConnected);
    }

    // A new connection reports everything again.
    services.loggedErrors.clear();
    services.messageBoxes.clear();
    document.SetState(DocumentState::kReconnecting);
    // A successful connect forgets what was reported, so the pair of 0x20003 and 49 is logged and
    // shown once more.
    document.ConnectSequence().OnConnectInfo(0);
    document.Replies().OnValueReply(Reply(0x20003, 49));
    EXPECT_EQ(services.loggedErrors.size(), 1u);
    EXPECT_EQ(services.messageBoxes.size(), 1u);
}

TEST_F(DravikRepliesTest, RefusedReadsAreOnlyLoggedInBatchAndNotReportedOffTheLinkOrOnTheSimulator)
{
    document.SetState(DocumentState::kReady);
    services.batchMode = true;
    document.connected = true;
    document.Replies().OnValueReply(Reply(0x20003, 49));
    EXPECT_EQ(services.loggedErrors.size(), 1u);
    EXPECT_TRUE(services.messageBoxes.empty());

    services.batchMode = false;
    services.loggedErrors.clear();
    // With the link down the loss itself is the news; the refused read is not reported and the
    // ready document stays ready.
    document.connected = false;
    document.Replies().OnValueReply(Reply(0x20004, 49));
    EXPECT_EQ(document.GetState(), DocumentState::kReady);
    // On the simulator port a refusal is expected for whatever is not simulated, so result 41 must
    // leave no trace even with the link up.
    document.Connection().SetDevicePort(zkx::DevicePort(L"simulator.ziv:Simulator"));
    document.connected = true;
    document.Replies().OnValueReply(Reply(0x20005, 41));
    EXPECT_TRUE(services.loggedErrors.empty());
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(DravikRepliesTest, DriveStateFaultAsksForTheStatusWord)
{
    document.SetState(DocumentState::kReady);
    // The previous state is 2, so that the 5 below is a change into the fault state.
    document.Put(0x70058, L"value", uint32_t{2});
    Listen(0x70058);
    auto value = Reply(0x70058, 0);
    // The low byte comes first in the data, so this one byte makes the value 5.
    value.data[0] = 5;
    document.Replies().OnValueReply(value);
    EXPECT_EQ(document.Values().GetULong(0x70058, L"value", 0), 5u);
    // The request for 0x70075 shows that the change from 2 to 5 was noticed.
    EXPECT_EQ(thread->requested, (std::vector<int32_t>{0x70075}));
    // Unchanged: reported again, but not asked again.
    shell.events.clear();
    // The same state again: the previous value is now 5, so no second request follows, but the
    // listeners are told as after each successful read.
    document.Replies().OnValueReply(value);
    EXPECT_TRUE(Notified(0x70058));
    EXPECT_EQ(thread->requested.size(), 1u);
}

TEST_F(DravikRepliesTest, TheStatusWordSwitchesManualOverrideOffOnlyWhereItIsOn)
{
    document.SetState(DocumentState::kReady);
    document.Dependents().CreateControlParameters();
    // Only one of the three controls is under manual override, which is why a single write is
    // expected below.
    document.GetParameters()->SetProperty(0xD005B, L"manual override", zk::VariantValue(true),
                                          zk::PropertySetMode::kCreateOrStore, nullptr);
    auto value = Reply(0x70075, 0);
    // The value consists of the one bit that AfterUnsignedValue tests before it touches the
    // controls.
    drives::StoreDword(value.data, 0x100000);
    document.Replies().OnValueReply(value);
    ASSERT_EQ(document.writes.size(), 1u);
    EXPECT_EQ(document.writes[0].id, 0xD005Bu);
    EXPECT_EQ(document.writes[0].key, L"manual override");
    // The fallback is true, so the check fails if the property is missing and not just if it is
    // still on.
    EXPECT_FALSE(document.Values().GetBool(0xD005B, L"manual override", true));

    document.writes.clear();
    // The override is off by now, so the same status word finds nothing to switch and writes
    // nothing.
    document.Replies().OnValueReply(value);
    EXPECT_TRUE(document.writes.empty());
}

TEST_F(DravikRepliesTest, TextRepliesBecomeTheTextValue)
{
    document.SetState(DocumentState::kReady);
    Listen(0x160000);
    auto value = Reply(0x160000, 0);
    const std::wstring name = L"drive-7";
    // Copies the terminating zero as well: seven characters and the terminator, eight in all.
    std::memcpy(value.data, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    document.Replies().OnValueReply(value);
    EXPECT_EQ(document.Values().GetString(0x160000, L"value", L""), name);
    EXPECT_TRUE(Notified(0x160000));
    // The text came from the drive, so it must not be left looking like an edit of the user.
    EXPECT_FALSE(document.Values().IsPropertyModified(0x160000, L"value"));
}

TEST_F(DravikRepliesTest, AStimulationWriteAnswersThePendingWritesOfAllFifteenIds)
{
    std::vector<NativeID> ids;
    ZIV::AddStimulationIds(ids);
    // Fixes the number the event checks below count on, and stops the test early if the list has
    // another length.
    ASSERT_EQ(ids.size(), 15u);
    const zkx::WriteToken token = document.Listeners().NextWriteToken();
    // One window waits for all fifteen ids under one token, as after a single stimulation write.
    for (NativeID id : ids)
        document.Listeners().AddPendingWrite(listener, 77, id, token);
    // This reply has the right id and succeeds but carries a later token, so the pending writes
    // have to stay unanswered.
    document.Replies().OnParameterSetReply(Reply(0xD0000, 0), document.Listeners().NextWriteToken());
    EXPECT_TRUE(shell.events.empty()) << "the reply of a later stimulation answers nobody waiting for this one";
    // The single result 4 has to reach each waiting id. The events name the ids in list order and
    // carry the same non-zero error value in extra.
    document.Replies().OnParameterSetReply(Reply(0xD0000, 4), token);
    ASSERT_EQ(shell.events.size(), 15u);
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(shell.events[i].eventId, 77);
        EXPECT_EQ(shell.events[i].integer, static_cast<int32_t>(ids[i]));
        EXPECT_EQ(shell.events[i].extra, shell.events[0].extra);
    }
    EXPECT_NE(shell.events[0].extra, 0);
    // An answered write is removed even when it failed, so no later reply can answer it a second
    // time.
    EXPECT_TRUE(document.Listeners().GetPendingWrites().empty());
}

TEST_F(DravikRepliesTest, AFailedOrCancelledWriteKeepsTheEditAndAnswersTheWindow)
{
    document.Put(0x20005, L"value", uint32_t{1});
    // Plays an edit of the user: the value goes from 1 to 9 and is flagged as modified, but the
    // drive has not confirmed it.
    document.GetParameters()->SetProperty(0x20005, L"value", zk::VariantValue(uint32_t{9}),
                                          zk::PropertySetMode::kCreateOrStore, nullptr);
    document.GetParameters()->SetModified(0x20005, L"value");
    document.Listeners().AddPendingWrite(listener, 8, 0x20005, 1);
    // 3: the link went and the thread cleared its queue.
    document.Replies().OnParameterSetReply(Reply(0x20005, 3), 1);
    EXPECT_TRUE(document.Values().IsPropertyModified(0x20005, L"value"));
    EXPECT_EQ(document.Values().GetULong(0x20005, L"value", 0), 9u);
    ASSERT_EQ(shell.events.size(), 1u);
    EXPECT_EQ(shell.events[0].eventId, 8);
    EXPECT_NE(shell.events[0].extra, 0);
}

TEST_F(DravikRepliesTest, SetpointAndOnOffRepliesAnswerTheirControlValue)
{
    // Creates the control values, so that the on/off value can be flagged as modified and answered
    // below.
    document.Dependents().CreateControlParameters();
    document.GetParameters()->SetModified(0xD005E, L"value");
    document.Listeners().AddPendingWrite(listener, 5, document.Dependents().GetSetpointId(), 1);
    document.Listeners().AddPendingWrite(listener, 6, 0xD005E, 2);
    // The setpoint fails with 3 and the on/off write succeeds. The tokens 1 and 2 keep the two
    // waits apart, so each event must carry its own result.
    document.Replies().OnSetpointReply(3, 1);
    document.Replies().OnRemoteOnOffReply(0, 2);
    EXPECT_FALSE(document.Values().IsPropertyModified(0xD005E, L"value"));
    ASSERT_EQ(shell.events.size(), 2u);
    EXPECT_EQ(shell.events[0].eventId, 5);
    EXPECT_EQ(shell.events[0].integer, static_cast<int32_t>(document.Dependents().GetSetpointId()));
    EXPECT_NE(shell.events[0].extra, 0);
    EXPECT_EQ(shell.events[1].eventId, 6);
    EXPECT_EQ(shell.events[1].extra, 0);
}

TEST_F(DravikRepliesTest, TheDriveTypeFlagsAreAskedAgainAfterAPause)
{
    // The repeat is tied to this feature bit and to a link that is up; without either one no timer
    // would be started.
    SetFeatureBit(42);
    document.connected = true;
    auto value = Reply(0x2016E, 0);
    ZIV::ZivParameterRecord record;
    // The record's first word holds the low 16 bits of the id: 0x2016E gives 0x16E.
    record.SetWord0(0x16E);
    std::memcpy(value.data, record.bytes, record.kSize);
    document.Replies().OnParameterSetReply(value, zkx::kNoWriteToken);
    // Nothing may be queued yet, because the request belongs to the timer and not to the write
    // reply.
    EXPECT_EQ(thread->queuedCommands, 0);

    // A wxTimer delivers its event through a running event loop, so the test needs one of its own.
    std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    wxTimer watch;
    // Looks every 10 ms whether the command has been queued. The deadline of ten seconds ends the
    // loop if it does not come, and the check after the loop then fails instead of the test
    // hanging.
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (thread->queuedCommands != 0 || std::chrono::steady_clock::now() > deadline)
            loop->Exit();
    });
    watch.Start(10);
    loop->Run();
    watch.Stop();
    EXPECT_EQ(thread->queuedCommands, 1);
}

// A drive scripted behind a real thread; the document's replies come through
// the router.
class DravikLinkedRepliesTest : public ::testing::Test {
protected:
    // A thread started with the router as its reply target, and the link
    // state as the family's hook reads it.
    class LinkedDocument : public zktest::TestDravikDocument {
    public:
        explicit LinkedDocument(zktest::RecordingDocumentShell& shell) : TestDravikDocument(shell)
        {
            TestLink().connected = nullptr;
        }

        // The reply target is set before the thread starts, so even its first reply goes to the
        // router. If the start fails, the assertion leaves this function before the document takes
        // the thread.
        void Adopt(std::shared_ptr<ZIV::DravikComThread> thread, zkx::ReplyToken target)
        {
            thread->ExchangeDefaultReplyTarget(target);
            ASSERT_EQ(thread->Start(), wxTHREAD_NO_ERROR);
            UseThread(std::move(thread));
        }
        ZIV::DravikComThread* Thread() const { return Link().GetComThread(); }
    };

    // Scripts the tables a connect reads. The serial number AB12300004711 is made up of five bytes
    // at offset 11 and eight at offset 16, and a later test holds this text as that of the same
    // drive.
    DravikLinkedRepliesTest()
    {
        std::memcpy(ident.data() + 11, "AB123", 5);
        std::memcpy(ident.data() + 16, "00004711", 8);
        ident[ZIV::Connection::kDeviceKindOffset] = 2;
        driver->Script(ZivEntry::RD_Table, 2, {{0, ident, {}}});
        // The word 0x0102 turns up in the document as firmware version 0x10002, high and low byte
        // in separate halves.
        drives::StoreWord(version.data(), 0x0102);
        driver->Script(ZivEntry::RD_Table, 89, {{0, version, {}}});
        features[0] = 3;
        // 0x08 in byte 1 is feature bit 11, so completing the document creates 0x192710 in these
        // tests.
        features[1] = 0x08;
        driver->Script(ZivEntry::RD_Table, 230, {{0, features, {}}});
        // Answers a parameter read with a record of index 3, which fits the id 0x20003 that the
        // tests ask for.
        driver->Script(ZivEntry::WR_RD_Table, 9, {{0, MmiRecord(3), {}}});
        document.Connection().SetDevicePort(zkx::DevicePort(kPort));
    }
    // The thread is ended first, then the events it left behind are delivered while the router and
    // the document still exist.
    ~DravikLinkedRepliesTest() override
    {
        document.Link().DestroyComThread(100, 50);
        DeliverPending();
    }

    // Handling one event may queue another, so this goes on until nothing is pending.
    static void DeliverPending()
    {
        wxAppConsole* app = wxAppConsole::GetInstance();
        while (app->HasPendingEvents())
            app->ProcessPendingEvents();
    }
    // The replies reach the router by the main thread's event queue, so each look at the condition
    // is preceded by delivering what has arrived. Waiting without this would not see any progress.
    bool WaitFor(const std::function<bool()>& done)
    {
        return zktest::WaitUntil([&] {
            DeliverPending();
            return done();
        });
    }

    // The thread builds its driver through a service, which lets the test put the shared scripted
    // driver behind it. Waits are recorded instead of slept, so pauses for repeats and reconnects
    // cost no time.
    void StartThread()
    {
        ZIV::Connection::Services services;
        services.makeDriver = [d = driver](const zkx::DevicePort&) -> std::unique_ptr<ZIV::DEZ_OV> {
            return zktest::ShareScriptedDriver(d);
        };
        services.readSettings = [] { return ZIV::ZivLinkSettings{}; };
        services.wait = [d = driver](uint32_t ms) {
            d->RecordWait(ms);
            return true;
        };
        document.Adopt(std::make_shared<ZIV::DravikComThread>(std::move(services)), router.GetToken());
    }

    // Connects, reads the ids as the read dialog would, and waits until the
    // document is ready and its operating-panel chain has ended.
    bool ConnectAndRead(std::vector<NativeID> ids)
    {
        // The ids are captured by value because the callback runs later, when the connect has been
        // answered. The read end is posted last, so it is handled after all the values.
        requests.onRead = [this, ids] {
            for (const NativeID id : ids)
                ZIV::PostValueRequest(document.Thread(), id);
            ZIV::PostValueRequest(document.Thread(), kReadEnd);
        };
        document.SetState(DocumentState::kConnecting);
        StartThread();
        // Both conditions are needed: the index is -1 before the chain starts as well, and the
        // ready state is reached while the chain has yet to run.
        return ZIV::PostConnect(document.Thread(), kPort, zkx::kNoReplyTarget) && WaitFor([&] {
                   return document.GetState() == DocumentState::kReady && document.MmiReads().GetMmiReadIndex() == -1;
               });
    }

    // A record of the index, for either table.
    static Bytes MmiRecord(uint32_t index)
    {
        ZIV::ZivParameterRecord record;
        record.SetWord0(static_cast<uint16_t>(index));
        return Bytes(record.bytes, record.bytes + record.kSize);
    }
    static Bytes EmptyRecord()
    {
        // An emptied panel record is what tells the chain that the table has ended.
        ZIV::ZivParameterRecord record;
        record.ClearPanelRecord();
        return Bytes(record.bytes, record.bytes + record.kSize);
    }

    // The connect's answers: identification, version and feature tables.
    Bytes ident = Bytes(32, 0);
    Bytes version = Bytes(40, 0);
    Bytes features = Bytes(64, 0);
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    RecordingRequests requests;
    std::shared_ptr<ScriptedZivDriver> driver = std::make_shared<ScriptedZivDriver>();
    zktest::RecordingDocumentShell shell;
    // The router is declared after the document it refers to, so it is destroyed first; shell and
    // services are declared earlier and outlive both.
    LinkedDocument document{shell};
    dravik::DravikReplyRouter router{document};
};

TEST_F(DravikLinkedRepliesTest, ConnectingReachesReadyThroughTheReadAndTheMmiChain)
{
    // The connect reads record 31 first.
    driver->Script(ZivEntry::WR_RD_Table, 90,
                   {{0, MmiRecord(31), {}}, {0, MmiRecord(0), {}}, {0, MmiRecord(1), {}}, {0, EmptyRecord(), {}}});
    ASSERT_TRUE(ConnectAndRead({0x20003}));
    EXPECT_EQ(requests.readRequests, 1);
    // The scripted device kind 2 is reported as MP.
    EXPECT_EQ(document.ConnectSequence().GetReportedDeviceType(), L"MP");
    EXPECT_EQ(document.Device().GetFirmwareVersion(), 0x10002u);
    EXPECT_TRUE(document.Ids().HasFeatureBit(11));
    EXPECT_TRUE(document.Values().HasParameter(0x192710));
    EXPECT_TRUE(document.Values().HasParameter(ZIV::MakeMmiId(0)));
    EXPECT_TRUE(document.Values().HasParameter(ZIV::MakeMmiId(1)));
    EXPECT_EQ(driver->Count(ZivEntry::WR_RD_Table, 90), 4u);
    EXPECT_TRUE(document.Values().HasParameter(0x20003));
    EXPECT_FALSE(document.Values().IsPropertyModified(0x20003, L"value"));
    EXPECT_TRUE(services.loggedErrors.empty());
}

TEST_F(DravikLinkedRepliesTest, ParameterReadsTheDriveRefusesAreReportedAndTheDocumentStillGetsReady)
{
    // Every parameter read is refused with 49, yet the read end still comes and the document gets
    // ready.
    driver->Script(ZivEntry::WR_RD_Table, 9, {{49, {}, {}}});
    driver->Script(ZivEntry::WR_RD_Table, 90, {{0, MmiRecord(31), {}}, {0, EmptyRecord(), {}}});
    // 0x20003 is asked for twice but logged once, as the same id failed with the same result. The
    // single message box covers both ids, since the result is the same.
    ASSERT_TRUE(ConnectAndRead({0x20003, 0x20004, 0x20003}));
    EXPECT_EQ(services.loggedErrors, (std::vector<std::wstring>{L"E249 #00020003 Address is write protected!",
                                                                 L"E249 #00020004 Address is write protected!"}));
    EXPECT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_FALSE(document.Values().HasParameter(0x20003));
}

TEST_F(DravikLinkedRepliesTest, APanelRecordWithBadAnswersIsSkippedAfterThreeRetriesAndTheReadEnds)
{
    // Record 1 fails its checksum on every try, record 2 once; 31 is what
    // the connect reads.
    const ZivAnswer badChecksum{10, {}, {}};
    // Nine answers: record 31, record 0, four failures of record 1, one failure of record 2, then
    // record 2 and the empty end. Record 2 succeeds on its first repeat, so only record 1 is
    // reported and lacking.
    driver->Script(ZivEntry::WR_RD_Table, 90,
                   {{0, MmiRecord(31), {}}, {0, MmiRecord(0), {}}, badChecksum, badChecksum, badChecksum,
                    badChecksum, badChecksum, {0, MmiRecord(2), {}}, {0, EmptyRecord(), {}}});
    ASSERT_TRUE(ConnectAndRead({}));
    EXPECT_EQ(driver->Count(ZivEntry::WR_RD_Table, 90), 9u);
    EXPECT_TRUE(document.Values().HasParameter(ZIV::MakeMmiId(0)));
    EXPECT_FALSE(document.Values().HasParameter(ZIV::MakeMmiId(1)));
    EXPECT_TRUE(document.Values().HasParameter(ZIV::MakeMmiId(2)));
    EXPECT_EQ(document.Attached<zkx::ReadProgress>().range, 0);
    EXPECT_EQ(services.loggedErrors, (std::vector<std::wstring>{L"E221 MMI data 1: CKS error!"}));
}

TEST_F(DravikLinkedRepliesTest, ALinkLostDuringTheMmiReadIsSurvivedAndTheReadStartsAgain)
{
    // Record 1 loses the link once; records 0 to 2 exist, 31 is what the
    // connect reads.
    std::atomic<bool> dropped{false};
    // An answer source replaces the fixed script because the number of reads after a reconnect is
    // not laid down here; each answer depends on the table and index asked for.
    driver->SetAnswerSource([&, ident = ident, version = version, features = features](const zktest::ZivCall& call) {
        if (call.entry == ZivEntry::RD_Table)
            return ZivAnswer{0, call.number == 2 ? ident : call.number == 89 ? version : features, {}};
        if (call.entry != ZivEntry::WR_RD_Table || call.number != 90 || call.bytes.size() < 2)
            return ZivAnswer{};
        // The index is in the first two bytes, low byte first: 0x1F and 0x00 give 31.
        const uint32_t index = call.bytes[0] | static_cast<uint32_t>(call.bytes[1]) << 8;
        // The exchange returns the old value, so the first request for record 1 loses the link and
        // each later one is answered.
        if (index == 1 && !dropped.exchange(true)) {
            return ZivAnswer{3, {}, {}};
        }
        return ZivAnswer{0, index <= 2 || index == 31 ? MmiRecord(index) : EmptyRecord(), {}};
    });
    requests.onRead = [&] { ZIV::PostValueRequest(document.Thread(), kReadEnd); };
    document.SetState(DocumentState::kConnecting);
    StartThread();
    ASSERT_TRUE(ZIV::PostConnect(document.Thread(), kPort, zkx::kNoReplyTarget));
    ASSERT_TRUE(WaitFor([&] {
        // Waiting for dropped as well makes sure that the loss has really happened before the
        // chain counts as ended.
        return dropped && document.GetState() == DocumentState::kReady && document.MmiReads().GetMmiReadIndex() == -1;
    }));
    // Two logins stand for the first connect and the one after the loss. The parameters are read
    // once all the same, because the ready document only restarts its panel read.
    EXPECT_EQ(driver->Count(ZivEntry::Login), 2u);
    EXPECT_TRUE(document.Values().HasParameter(ZIV::MakeMmiId(2)));
    EXPECT_TRUE(services.loggedErrors.empty());
    EXPECT_EQ(requests.readRequests, 1);
}

TEST_F(DravikLinkedRepliesTest, AnotherDriveOnThePortOpensAsANewDocument)
{
    // The held serial number differs from the scripted AB12300004711, so the drive that answers
    // counts as another one.
    document.Put(0x50006, L"value", std::wstring(L"ZZ999"));
    document.Put(0x50006, L"label", std::wstring(L"Serial number"));
    document.SetState(DocumentState::kReconnecting);
    StartThread();
    ASSERT_TRUE(ZIV::PostConnect(document.Thread(), kPort, zkx::kNoReplyTarget));
    ASSERT_TRUE(WaitFor([&] { return !requests.connects.empty(); }));
    EXPECT_EQ(requests.connects, (std::vector<std::wstring>{kPort}));
    // The port is handed to the new document, so this one gives up thread and port, keeps its data
    // under its own serial number and asks for no read.
    EXPECT_EQ(document.Thread(), nullptr);
    EXPECT_FALSE(document.Connection().HasDevicePort());
    EXPECT_EQ(shell.filePath, L"Serial number ZZ999");
    EXPECT_EQ(document.GetState(), DocumentState::kReconnecting);
    EXPECT_EQ(requests.readRequests, 0);
}

TEST_F(DravikLinkedRepliesTest, TheSameDriveAgainIsRead)
{
    // Equals the serial number in the scripted identification, so the reconnect goes on to a read
    // instead of a new document.
    document.Put(0x50006, L"value", std::wstring(L"AB12300004711"));
    document.SetState(DocumentState::kReconnecting);
    StartThread();
    ASSERT_TRUE(ZIV::PostConnect(document.Thread(), kPort, zkx::kNoReplyTarget));
    ASSERT_TRUE(WaitFor([&] { return requests.readRequests == 1; }));
    EXPECT_TRUE(requests.connects.empty());
    // The document stays in kConnected because no onRead is set here, so no read end is posted.
    EXPECT_EQ(document.GetState(), DocumentState::kConnected);
}

TEST_F(DravikLinkedRepliesTest, AFailedConnectIsReportedAndStopsTheThread)
{
    // Going online fails with 7, the result that is reported as E103. The stop that follows also
    // removes the thread, so the document holds none afterwards.
    driver->ScriptResults(ZivEntry::Online, {7});
    document.SetState(DocumentState::kConnecting);
    StartThread();
    ASSERT_TRUE(ZIV::PostConnect(document.Thread(), kPort, zkx::kNoReplyTarget));
    ASSERT_TRUE(WaitFor([&] { return document.GetState() == DocumentState::kDisconnected; }));
    EXPECT_TRUE(HasError(services.loggedErrors, L"E103"));
    EXPECT_EQ(document.Thread(), nullptr);
}

} // namespace
