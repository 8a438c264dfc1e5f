/*
 * Exercises a document's connection, link and oscilloscope records through a fake drive family and
 * a recording shell, with no drive behind them. The fake logs the link's calls as strings, such as
 * make, start and connect with the port, and keeps scope commands in a list of their own; its
 * startSucceeds and connected flags set whether a thread starts and whether the link is up. Tests
 * act through the document and then compare these logs, the document state and what the shell
 * recorded. Tables that connect build a fresh shell and document for each case, so no count or
 * listener carries over.
 */
#include "model/fake_family_test_support.h"
#include "model/parameter_error_text.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_notifiers.h"

#include <gtest/gtest.h>

#include <vector>

namespace zkx {
namespace {

class DocumentConnectionTest : public testing::Test {
protected:
    // Declared before the document, which refers to it: members are destroyed in reverse order, so
    // the shell outlives the document.
    zktest::RecordingDocumentShell shell;
    FakeFamily document{shell};
    // Only its address matters: it is the handler in the registrations and in the expected events.
    int listener = 0;
};

TEST_F(DocumentConnectionTest, ConnectToReconnectsThePortOrRefuses)
{
    // ConnectTo hands the shell its own path again, so the test sets one and checks below that it
    // comes back unchanged.
    shell.filePath = L"/data/drive.inv";
    EXPECT_FALSE(document.Connection().ConnectTo(L""));
    EXPECT_TRUE(document.calls.empty()) << "a file document has no port";

    ASSERT_TRUE(document.Connection().ConnectTo(L"serial.ziv:COM3"));
    EXPECT_EQ(document.GetState(), DocumentState::kReconnecting);
    EXPECT_EQ(document.calls, (std::vector<std::string>{"make", "start", "connect serial.ziv:COM3"}));
    // One update comes before the state changes to kReconnecting and one after it.
    EXPECT_EQ(shell.viewUpdates, 2);
    EXPECT_EQ(shell.filePath, L"/data/drive.inv");

    // With the link reported up, ConnectTo returns before it stores the text, so COM4 leaves no
    // trace in the port.
    document.connected = true;
    EXPECT_FALSE(document.Connection().ConnectTo(L"serial.ziv:COM4"));
    EXPECT_EQ(document.Connection().GetDevicePort().ToString(), L"serial.ziv:COM3");

    // Taken offline, it reconnects its own port.
    document.connected = false;
    // This drops the thread but keeps the port, which is what lets the empty text below find COM3
    // again.
    document.Connection().ShutDownComThread();
    document.calls.clear();
    EXPECT_TRUE(document.Connection().ConnectTo(L""));
    EXPECT_EQ(document.calls.back(), "connect serial.ziv:COM3");
}

TEST_F(DocumentConnectionTest, AFailedReconnectDisconnects)
{
    document.startSucceeds = false;
    EXPECT_FALSE(document.Connection().ConnectTo(L"serial.ziv:COM3"));
    EXPECT_FALSE(document.Connection().HasDevicePort());
    EXPECT_EQ(document.Link().GetComThread(), nullptr);
    // ConnectTo returns before it sets kReconnecting, and Disconnect leaves the state alone, so
    // the document stays as it was made.
    EXPECT_EQ(document.GetState(), DocumentState::kNew);
    // No connect entry follows the failed start. One of the destroy entries is from Disconnect,
    // which ConnectTo calls when Reconnect answers false.
    EXPECT_EQ(document.calls, (std::vector<std::string>{"make", "start", "destroy 100x50", "destroy 100x50"}));
}

// Asking a running link to reconnect must not stop its thread.
TEST_F(DocumentConnectionTest, ReconnectLeavesARunningThreadAlone)
{
    // The link is called directly here, because ConnectTo answers a false from Reconnect with
    // Disconnect, which destroys the thread this test wants to see untouched.
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    ASSERT_TRUE(document.Link().Reconnect());
    const InverterComThread* running = document.Link().GetComThread();
    document.calls.clear();
    EXPECT_FALSE(document.Link().Reconnect());
    EXPECT_EQ(document.Link().GetComThread(), running);
    EXPECT_TRUE(document.calls.empty());
}

// A thread the document made but did not start is started by a reconnect,
// which then connects.
TEST_F(DocumentConnectionTest, ReconnectStartsAThreadMadeButNotStarted)
{
    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    ASSERT_TRUE(document.Link().MakeComThread());
    const InverterComThread* made = document.Link().GetComThread();
    document.calls.clear();
    EXPECT_TRUE(document.Link().Reconnect());
    EXPECT_EQ(document.Link().GetComThread(), made);
    // The make entry appears again although the pointer is unchanged: the link asks for a thread
    // and keeps the one it has.
    EXPECT_EQ(document.calls, (std::vector<std::string>{"make", "start", "connect serial.ziv:COM3"}));
}

// A document without a drive has a link without a thread: a connect finds
// nothing to run and lets go of the port.
TEST_F(DocumentConnectionTest, ADocumentWithoutADriveConnectsNowhere)
{
    zktest::TestDocument plain(shell);
    DriveLink& link = plain.Link();
    EXPECT_FALSE(link.MakeComThread());
    EXPECT_FALSE(link.StartComThread());
    // With no thread there is nothing left to stop, so this succeeds where making and starting one
    // fail.
    EXPECT_TRUE(link.StopComThread(1, 1));
    EXPECT_EQ(link.TakeComThread(), nullptr);
    EXPECT_FALSE(link.HasComThread());

    // The port is stored first; the link then cannot reconnect, and the Disconnect that follows
    // clears it again.
    EXPECT_FALSE(plain.Connection().ConnectTo(L"serial.ziv:COM3"));
    EXPECT_FALSE(plain.Connection().HasDevicePort());
    EXPECT_TRUE(plain.Connection().AreValuesStale());
    EXPECT_FALSE(link.IsConnected());
    EXPECT_EQ(plain.GetState(), DocumentState::kNew);
}

TEST_F(DocumentConnectionTest, DisconnectClearsThePortAndKeepsTheState)
{
    ASSERT_TRUE(document.Connection().ConnectTo(L"tcp.ziv:COM1?10.0.0.2"));
    // Connecting has already updated the views twice, so the count restarts to show the single
    // update of Disconnect.
    shell.viewUpdates = 0;
    document.Connection().Disconnect();
    EXPECT_FALSE(document.Connection().HasDevicePort());
    EXPECT_EQ(document.Link().GetComThread(), nullptr);
    // This is still the state ConnectTo set.
    EXPECT_EQ(document.GetState(), DocumentState::kReconnecting);
    EXPECT_EQ(shell.viewUpdates, 1);
}

// What every value display greys: every value but a live drive's. A
// file's values, and a drive's kept after a disconnect, are no drive's now.
TEST_F(DocumentConnectionTest, ValuesAreLiveOnlyWhileADrivesLinkIsUp)
{
    // A null port means the document never connects, as for a file; disconnected asks for a
    // Disconnect after the link's flag is set.
    struct Case {
        const char* what;
        const wchar_t* port;
        bool connected;
        bool disconnected;
        bool stale;
    };
    // Values are stale without a valid port or without a link that is up. On line, both hold and
    // the answer is false; with the link down, the port alone is not enough. The simulator counts
    // as a live drive.
    const Case cases[] = {
        {"a file", nullptr, false, false, true},
        {"a drive on line", L"serial.ziv:COM3", true, false, false},
        {"a drive whose link is down", L"serial.ziv:COM3", false, false, true},
        {"the simulator running", L"simulator.ziv:@SIMULATOR@", true, false, false},
        {"a drive after Disconnect", L"serial.ziv:COM3", false, true, true},
    };
    for (const Case& c : cases) {
        zktest::RecordingDocumentShell caseShell;
        FakeFamily doc(caseShell);
        if (c.port != nullptr) {
            ASSERT_TRUE(doc.Connection().ConnectTo(c.port)) << c.what;
        }
        // Each row is made ready, so the differing answers come from the port and the link and not
        // from the document state.
        doc.SetState(DocumentState::kReady);
        // Set only after ConnectTo, which refuses to run while the link is up.
        doc.connected = c.connected;
        if (c.disconnected)
            doc.Connection().Disconnect();
        EXPECT_EQ(doc.Connection().AreValuesStale(), c.stale) << c.what;
    }
}

TEST_F(DocumentConnectionTest, StopCommunicationByState)
{
    struct Case {
        DocumentState state;
        bool stops;
    };
    // Only kReady is refused; the other three states lose their thread and end in the state passed
    // in.
    for (const Case& c : {Case{DocumentState::kConnecting, true}, Case{DocumentState::kConnected, true},
                          Case{DocumentState::kReconnecting, true}, Case{DocumentState::kReady, false}}) {
        zktest::RecordingDocumentShell caseShell;
        FakeFamily doc(caseShell);
        ASSERT_TRUE(doc.Connection().ConnectTo(L"serial.ziv:COM3"));
        doc.SetState(c.state);
        // Set beforehand to show that stopping does not clear the mark.
        caseShell.modified = true;
        EXPECT_EQ(doc.Connection().StopCommunication(DocumentState::kDisconnected), c.stops) << int(c.state);
        EXPECT_EQ(doc.GetState(), c.stops ? DocumentState::kDisconnected : c.state);
        EXPECT_EQ(doc.Link().GetComThread() == nullptr, c.stops) << "a ready document keeps its thread";
        EXPECT_TRUE(caseShell.modified) << "the user's edits stay marked";
    }
}

TEST_F(DocumentConnectionTest, RecordsAreMadeOnceAndHandedToTheThread)
{
    ASSERT_TRUE(document.Connection().ConnectTo(L"serial.ziv:COM3"));
    // The first call fixes the size. The later request for 10 samples and 1 channel gets the same
    // record, and the thread's links below still report 393216 and 4.
    ScopeData& device = document.Scopes().GetDeviceScope(393216, 4);
    EXPECT_EQ(&document.Scopes().GetDeviceScope(10, 1), &device);
    ScopeData& internal = document.Scopes().GetInternalScope(2000, 4);
    EXPECT_EQ(&document.Scopes().GetInternalScope(5, 2), &internal);
    EXPECT_EQ(internal.GetDurationTolerance(), 0.0);
    EXPECT_EQ(device.GetDurationTolerance(), 0.05);

    // The thread sees the records through these links, so both the samples' stores and their
    // notifiers have to be there.
    const auto links = document.Link().GetComThread()->GetScopeLinks();
    ASSERT_TRUE(links.deviceData && links.internalData && links.deviceNotifier && links.internalNotifier);
    EXPECT_EQ(links.deviceData->GetMaxNoOfSamples(), 393216u);
    EXPECT_EQ(links.deviceData->GetNoOfChannels(), 4u);
    EXPECT_EQ(links.deviceData->GetInvalidID(), 0);
    EXPECT_EQ(links.internalData->GetMaxNoOfSamples(), 2000u);
    EXPECT_EQ(links.internalData->GetInvalidID(), 33);

    // A thread made later gets them on its reconnect.
    document.Connection().Disconnect();
    ASSERT_TRUE(document.Connection().ConnectTo(L"serial.ziv:COM3"));
    // The record belongs to the document and outlives the first thread, so the second thread gets
    // the very same store.
    EXPECT_EQ(document.Link().GetComThread()->GetScopeLinks().deviceData, links.deviceData);
}

TEST_F(DocumentConnectionTest, StopDeviceScopeQueuesTheStopAndPausesAtOnce)
{
    ASSERT_TRUE(document.Connection().ConnectTo(L"serial.ziv:COM3"));
    ScopeData& scope = document.Scopes().GetDeviceScope(100, 2);
    document.Link().StopDeviceScope();
    // The record exists but was never started, so there is no stop to send.
    EXPECT_TRUE(document.scopeCommands.empty()) << "nothing runs";

    // A start result of 0 means success and puts the record into the running state, which gives
    // the next stop something to do.
    document.Scopes().OnScopeNotice(kScopeStartResult, 0);
    ASSERT_EQ(scope.GetState(), ScopeData::eScopeRunning);
    document.Link().StopDeviceScope();
    EXPECT_EQ(document.scopeCommands, (std::vector{DriveOperations::ScopeCommand::kStop}));
    // The state changes with the request itself, without waiting for the drive's stop notice.
    EXPECT_EQ(scope.GetState(), ScopeData::eScopePaused);

    // The stop notice of an empty recording still reports its result.
    document.Listeners().AddScopeListener(&listener, 7);
    document.Scopes().OnScopeNotice(kScopeStopped, 0);
    // The record holds no samples, so the notice takes it from paused back to waiting.
    EXPECT_EQ(scope.GetState(), ScopeData::eScopeWaitForMotor);
    EXPECT_EQ(shell.events.back(), (zktest::RecordingDocumentShell::Event{&listener, 7, 0, 0}));
}

TEST_F(DocumentConnectionTest, OscilloscopeEventsByResult)
{
    ASSERT_TRUE(document.Connection().ConnectTo(L"serial.ziv:COM3"));
    document.Listeners().AddScopeListener(&listener, 7);
    document.Listeners().AddValueListener(&listener, 8, 0x1000C);
    document.Listeners().AddValueListener(&listener, 9, 0x1000D);
    using Event = zktest::RecordingDocumentShell::Event;
    // Listeners receive the converted error, not the raw 4205 that the notice carries.
    const int32_t stoppedError = ToParameterError(4205);

    // No record yet: the stop notices find nothing to do.
    document.Scopes().OnScopeNotice(kScopeStopped, 4205);
    document.Scopes().OnScopeNotice(kInternalScopeStopped, 4205);
    EXPECT_TRUE(shell.events.empty());

    struct Case {
        const char* name;
        bool internal;
        int id;
        int32_t value;
        bool withSamples;
        ScopeData::ScopeState state;
        std::vector<Event> events;
        int viewUpdates;
    };
    // A failed start, an error or an empty stop leaves the record waiting and tells the scope
    // listener, without a view update. A stop with samples pauses the record and updates the views
    // instead, even when it carries 4205. The internal state and page reads go to the value
    // listeners of 0x1000C and 0x1000D.
    const Case cases[] = {
        {"start", false, kScopeStartResult, 0, false, ScopeData::eScopeRunning, {}, 1},
        {"start fails", false, kScopeStartResult, 4205, false, ScopeData::eScopeWaitForMotor,
         {{&listener, 7, stoppedError, 0}}, 0},
        {"stopped with samples", false, kScopeStopped, 4205, true, ScopeData::eScopePaused, {}, 1},
        {"stopped empty", false, kScopeStopped, 4205, false, ScopeData::eScopeWaitForMotor,
         {{&listener, 7, stoppedError, 0}}, 0},
        {"error", false, kScopeError, 4205, false, ScopeData::eScopeWaitForMotor, {{&listener, 7, stoppedError, 0}},
         0},
        {"connection", false, kScopeConnectionState, 1, false, ScopeData::eScopeWaitForMotor, {}, 1},
        {"internal start", true, kInternalScopeStarted, 0, false, ScopeData::eScopeRunning, {}, 1},
        {"internal start fails", true, kInternalScopeStarted, 4205, false, ScopeData::eScopeWaitForMotor,
         {{&listener, 7, stoppedError, 0}}, 0},
        {"internal stopped with samples", true, kInternalScopeStopped, 0, true, ScopeData::eScopePaused, {}, 1},
        {"internal stopped empty", true, kInternalScopeStopped, 4205, false, ScopeData::eScopeWaitForMotor,
         {{&listener, 7, stoppedError, 0}}, 0},
        {"internal error", true, kInternalScopeError, 4205, false, ScopeData::eScopeWaitForMotor,
         {{&listener, 7, stoppedError, 0}}, 0},
        {"internal updated", true, kInternalScopeUpdated, 0, false, ScopeData::eScopeWaitForMotor, {}, 1},
        {"internal state read", true, kInternalScopeStateRead, 0, false, ScopeData::eScopeWaitForMotor,
         {{&listener, 8, 0x1000C, 0}}, 0},
        {"internal page read", true, kInternalScopeDataPageRead, 0, false, ScopeData::eScopeWaitForMotor,
         {{&listener, 9, 0x1000D, 0}}, 0},
    };
    for (const Case& c : cases) {
        zktest::RecordingDocumentShell caseShell;
        FakeFamily doc(caseShell);
        ASSERT_TRUE(doc.Connection().ConnectTo(L"serial.ziv:COM3"));
        doc.Listeners().AddScopeListener(&listener, 7);
        doc.Listeners().AddValueListener(&listener, 8, 0x1000C);
        doc.Listeners().AddValueListener(&listener, 9, 0x1000D);
        // The record must exist before the notice arrives, since a notice without one does
        // nothing.
        ScopeData& scope = c.internal ? doc.Scopes().GetInternalScope(16, 1) : doc.Scopes().GetDeviceScope(16, 1);
        if (c.withSamples) {
            const auto links = doc.Link().GetComThread()->GetScopeLinks();
            // The sample goes in through the thread's link, the same store the document's record
            // looks at; one value of 1.5 is enough to make the recording count as not empty.
            zk::ScopeRawData& store = c.internal ? *links.internalData : *links.deviceData;
            store.SetChannelID(0, 5);
            std::vector<double> values{1.5};
            ASSERT_TRUE(store.AddSampleAt(values, 1));
        }
        // Clears the two updates that ConnectTo made, so only those of the notice are counted.
        caseShell.viewUpdates = 0;
        doc.Scopes().OnScopeNotice(c.id, c.value);
        EXPECT_EQ(scope.GetState(), c.state) << c.name;
        EXPECT_EQ(caseShell.events, c.events) << c.name;
        EXPECT_EQ(caseShell.viewUpdates, c.viewUpdates) << c.name;
    }
}

TEST_F(DocumentConnectionTest, ActiveDataSet)
{
    struct Case {
        int32_t active;
        int32_t selection;
        int32_t expected;
    };
    // Neither parameter exists yet, and the answer falls back to 0.
    EXPECT_EQ(document.Values().GetActiveDataSet(), 0);
    // An active set above 0 wins over the selection: 2 with selection 1 gives 2, and 5 with
    // selection 0 gives 5. At 0 or below the selection decides, so -1 with selection 2 gives 2,
    // but a selection of 3 gives 0.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 1, 1}, Case{0, 2, 2}, Case{0, 3, 0}, Case{2, 1, 2}, Case{5, 0, 5},
                          Case{-1, 2, 2}}) {
        document.Put(0x700C2, L"value", zk::VariantValue(c.active));
        document.Put(0x2008A, L"value", zk::VariantValue(c.selection));
        EXPECT_EQ(document.Values().GetActiveDataSet(), c.expected) << c.active << " " << c.selection;
    }
}

} // namespace
} // namespace zkx
