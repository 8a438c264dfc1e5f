/*
 * Checks which command each drive operation of a Dravik document puts into its thread's queue, and
 * what it answers when there is no thread or the thread refuses. A logging thread takes the place
 * of the real link: it writes down what was queued and can refuse it, or cancel it so that the
 * replies a window would get can be examined. The tests put values into the document, call an
 * operation and compare the log, the pending writes and the modified flags. Further tests cover
 * lending the thread out and returning it, and the order of the scope signals.
 */
#include "drives/dravik/document/dravik_document_core.h"

#include "drives/dravik/commands/dravik_drive_commands.h"
#include "drives/dravik/commands/dravik_logging_thread_test_support.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/document/dravik_document_test_support.h"
#include "support/recording_app_services.h"
#include "support/thread_replies.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using zkx::NativeID;
using zkx::ParameterError;
using zktest::DeliverPending;
using zktest::DravikCoreUnderTest;
using zktest::LoggingDravikThread;
using Lines = std::vector<std::string>;

// The first four are control values with a "manual override" property. Writing their value is sent
// only while the override is on, except for the stimulation input, whose value is sent without it.
constexpr NativeID kSetpoint = 0xD005B;
constexpr NativeID kRemoteSetpoint = 0xD005D;
constexpr NativeID kRemoteOnOff = 0xD005E;
constexpr NativeID kStimulationInput = 0xD0010;
constexpr NativeID kSimulationValue = 0x220003;
constexpr NativeID kNetworkName = 0x160002;

// Where the thread's own replies go: one line per write reply with its
// write mode, so a cancelled write shows how it would have written.
class WriteReplies : public wxEvtHandler {
public:
    // Turns each write reply into a text such as "mode 2", so a test can compare the replies and
    // their order in one step.
    WriteReplies()
    {
        Bind(ZIV::DravikEVT_PARAMETER_SET, [this](ZIV::DravikParameterSetWxEvent& e) {
            lines.push_back("mode " + std::to_string(e.GetKind()));
        });
    }
    zkx::ReplyToken Token() const { return target_.GetToken(); }
    Lines lines;

private:
    // Built on this handler, so the token is good only as long as the object lives; a test has to
    // keep it until the replies are delivered.
    zkx::ReplyTarget target_{*this};
};

class DravikDocumentOperationsTest : public ::testing::Test {
protected:
    // Gives the document a fresh logging thread and returns it as well, so the test can read the
    // log, set refuse or cancel the queue while the document uses it.
    std::shared_ptr<LoggingDravikThread> UseThread()
    {
        return document.UseThread(std::make_shared<LoggingDravikThread>());
    }

    // Puts the three properties a control value is sent from. With the default limit of 100 the
    // value is the percentage itself: 10 means 10 percent.
    void PutControl(NativeID id, double value, bool manual, double limitHi = 100.0)
    {
        document.Put(id, L"value", value);
        document.Put(id, L"manual override", manual);
        document.Put(id, L"limit_hi", limitHi);
    }

    // The services are installed before the document is built and removed after it is gone, so
    // what it reports at either end is recorded too.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::RecordingDocumentShell shell;
    DravikCoreUnderTest document{shell};
    // Stands for a window waiting for a write. Tests compare its address and the event id given
    // with it.
    wxEvtHandler panel;
};

// Callers reach the family's operations through the document base.
TEST_F(DravikDocumentOperationsTest, EachQueueingHookQueuesItsCommandThroughTheBaseOnlyWithAThreadThatTakesIt)
{
    struct Row {
        const char* hook;
        // The answer is an int so that one table can hold both kinds of operation: those returning
        // bool, where true becomes 1, and those returning an error number, where success is 0.
        std::function<int(zkx::InverterDocumentCore&)> call;
        // What the hook answers when queued and when not: true and false, or 0 and 4.
        int queued;
        int refused;
        const char* logged;
    };
    const zkx::ReplyToken none = zkx::kNoReplyTarget;
    // Default-made blocks already have the sizes the operations accept; a block of another size
    // would be refused before anything is queued.
    const ZIV::ZivLookupTable table;
    const ZIV::ZivLookupTableHeader header;
    const ZIV::ZivPulseMap map;
    const ZIV::ZivMd5Digest digest{};
    // The setpoint and on/off operations answer 3 when their control value is missing. With the
    // values present, the answer 4 below can come only from the thread.
    PutControl(kSetpoint, 10.0, true);
    PutControl(kRemoteSetpoint, 10.0, true);
    PutControl(kRemoteOnOff, 1.0, true);
    const Row rows[] = {
        {"SendLut", [&](auto& d) { return d.Drive().SendLut(table.bytes, header.bytes, none); }, 1, 0,
         "queue DravikSetSendLUTCommand"},
        {"SendPulseMap", [&](auto& d) { return d.Drive().SendPulseMap(map.bytes, none); }, 1, 0,
         "queue DravikSetSendPulsMapCommand"},
        {"InitSimulation", [&](auto& d) { return d.Drive().InitSimulation(none); }, 1, 0,
         "queue DravikInitSimulationCommand"},
        {"ResetSimulation", [&](auto& d) { return d.Drive().ResetSimulation(none); }, 1, 0,
         "queue DravikResetSimulationCommand"},
        {"AcknowledgeError", [&](auto& d) { return d.Drive().AcknowledgeError(none); }, 1, 0, "queue DravikErrorAckCommand"},
        {"DeleteErrorHistory", [&](auto& d) { return d.Drive().DeleteErrorHistory(none, 1); }, 1, 0,
         "queue DravikDeleteErrorHistoryCommand"},
        {"ResetEthernetIp", [&](auto& d) { return d.Drive().ResetEthernetIp(none); }, 1, 0,
         "queue DravikResetEthernetipParameterCommand"},
        {"Reboot", [&](auto& d) { return d.Drive().Reboot(2, none); }, 1, 0, "queue DravikRebootCommand"},
        {"SendTftpStatus", [&](auto& d) { return d.Drive().SendTftpStatus(none, 3); }, 1, 0,
         "queue DravikPutSendTFTPStatusCommand"},
        {"SendTftpMd5Checksum", [&](auto& d) { return d.Drive().SendTftpMd5Checksum(none, digest); }, 1, 0,
         "queue DravikSendTFTPMD5ChecksumCommand"},
        {"StartSelfCommissioning", [&](auto& d) { return d.Drive().StartSelfCommissioning(none); }, 1, 0,
         "queue DravikStartSelfComCommand"},
        {"StopSelfCommissioning", [&](auto& d) { return d.Drive().StopSelfCommissioning(none); }, 1, 0,
         "queue DravikStopSelfComCommand"},
        {"ContinueSelfCommissioning", [&](auto& d) { return d.Drive().ContinueSelfCommissioning(none); }, 1, 0,
         "queue DravikContinueSelfComCommand"},
        {"AcknowledgeMultipumpErrors", [&](auto& d) { return d.Drive().AcknowledgeMultipumpErrors(none); }, 1, 0,
         "queue DravikAckMultipumpErrorsCommand"},
        {"RequestDriveTypeFlags", [&](auto& d) { return d.Drive().RequestDriveTypeFlags(none); }, 1, 0,
         "queue DravikRequestDriveTypFlagsCommand"},
        {"RequestAllParameters", [&](auto& d) { return d.Drive().RequestAllParameters(); }, 1, 0, "request 600 ids"},
        {"RequestZivType11Values", [&](auto& d) { return d.Drive().RequestZivType11Values(); }, 1, 0, "request 20 ids"},
        {"WriteIoStimulation", [&](auto& d) { return d.Drive().WriteIoStimulation(none); }, 0, 4,
         "queue DravikWriteIOStimulationCommand"},
        {"SendSetpoint", [&](auto& d) { return d.Drive().SendSetpoint(none); }, 0, 4, "queue DravikSendSetpointCommand"},
        {"SendRemoteSetpoint", [&](auto& d) { return d.Drive().SendRemoteSetpoint(none); }, 0, 4,
         "queue DravikSendSetpointCommand"},
        {"SendRemoteOnOff", [&](auto& d) { return d.Drive().SendRemoteOnOff(none); }, 0, 4,
         "queue DravikSendRemoteOnOffCommand"},
        {"WriteSimulationValue",
         [&](auto&) {
             // This operation is called on the Dravik class and not through the base, so the row
             // ignores its argument. It also takes its write token from the caller.
             return document.DravikDrive().WriteSimulationValue(kSimulationValue, none,
                                                                document.Listeners().NextWriteToken());
         },
         0, 4,
         "queue DravikWriteSimulationCommand"},
        {"ReadInternalScopeData", [&](auto& d) { return d.Drive().ReadInternalScopeData(0x1000, 1, 2); }, 0, 4,
         "queue DravikInternalScopeCommand"},
        {"InternalScopeCommand 1", [&](auto& d) { return d.Drive().InternalScopeCommand(1, {}); }, 0, 4,
         "queue DravikInternalScopeCommand"},
        {"InternalScopeCommand 2", [&](auto& d) { return d.Drive().InternalScopeCommand(2, {}); }, 0, 4,
         "queue DravikInternalScopeCommand"},
        {"InternalScopeCommand 6", [&](auto& d) { return d.Drive().InternalScopeCommand(6, {}); }, 0, 4,
         "queue DravikInternalScopeCommand"},
        {"InternalScopeCommand 7", [&](auto& d) { return d.Drive().InternalScopeCommand(7, {}); }, 0, 4,
         "queue DravikInternalScopeCommand"},
        {"DeviceScopeCommand start",
         [&](auto& d) { return d.Drive().DeviceScopeCommand(zkx::DriveOperations::ScopeCommand::kStart, {}); }, 0, 4,
         "queue DravikOscilloscopeCommand"},
        {"DeviceScopeCommand stop",
         [&](auto& d) { return d.Drive().DeviceScopeCommand(zkx::DriveOperations::ScopeCommand::kStop, {}); }, 0, 4,
         "queue DravikOscilloscopeCommand"},
    };
    zkx::InverterDocumentCore& base = document;
    for (const Row& row : rows) {
        // Each row is tried three times: without a thread, with one that accepts, and with one
        // that refuses. The first and the last must give the same answer.
        EXPECT_EQ(row.call(base), row.refused) << row.hook << " without a thread";

        auto thread = UseThread();
        EXPECT_EQ(row.call(base), row.queued) << row.hook;
        // Compares the whole log, so a second command queued by the same call would fail as well.
        EXPECT_EQ(thread->log, Lines{row.logged}) << row.hook;

        // Emptied so that the next check shows the refused call left nothing behind.
        thread->log.clear();
        thread->refuse = true;
        EXPECT_EQ(row.call(base), row.refused) << row.hook << " refused";
        EXPECT_TRUE(thread->log.empty()) << row.hook;
        // Takes the thread away again, because the next row starts by calling its operation
        // without one.
        document.Link().DestroyComThread(1, 1);
    }
}

TEST_F(DravikDocumentOperationsTest, ScopeCommandsThatOnlySetAStateNeedNoThreadAndOthersAreReportedOnce)
{
    // The scopes are first set to running, so the change to waiting for the motor can be seen. The
    // Find calls below rely on the scopes existing.
    document.Scopes().GetDeviceScope(16, 2).SetState(zkx::ScopeData::eScopeRunning);
    document.Scopes().GetInternalScope(16, 2).SetState(zkx::ScopeData::eScopeRunning);
    // Answers 0 though no thread is there yet: this command only changes the scope's state, so
    // nothing has to be queued.
    EXPECT_EQ(document.Drive().DeviceScopeCommand(zkx::DriveOperations::ScopeCommand::kWaitForMotor, {}), 0);
    EXPECT_EQ(document.Scopes().FindDeviceScope()->GetState(), zkx::ScopeData::eScopeWaitForMotor);
    EXPECT_EQ(document.Drive().InternalScopeCommand(3, {}), 0);
    EXPECT_EQ(document.Scopes().FindInternalScope()->GetState(), zkx::ScopeData::eScopeWaitForMotor);
    EXPECT_EQ(document.Drive().DeviceScopeCommand(zkx::DriveOperations::ScopeCommand{0}, {}), 0);
    EXPECT_EQ(document.Drive().InternalScopeCommand(0, {}), 0);

    // With a thread present, the empty log shows that the commands 9 and 5 are dropped by the
    // document itself. They answer 0, as the commands that only set a state do.
    auto thread = UseThread();
    EXPECT_EQ(document.Drive().DeviceScopeCommand(zkx::DriveOperations::ScopeCommand{9}, {}), 0);
    EXPECT_EQ(document.Drive().InternalScopeCommand(5, {}), 0);
    EXPECT_EQ(document.Drive().InternalScopeCommand(5, {}), 0);
    EXPECT_TRUE(thread->log.empty());
    // Message boxes and logged errors are joined into one text, so the test does not depend on
    // which way a report takes. Narrowing each character is enough for the ASCII parts searched
    // for.
    const std::string reports = [&] {
        std::string all;
        for (const auto& box : services.messageBoxes)
            all += std::string(box.message.begin(), box.message.end()) + "\n";
        for (const auto& line : services.loggedErrors)
            all += std::string(line.begin(), line.end()) + "\n";
        return all;
    }();
    EXPECT_NE(reports.find("value=9"), std::string::npos) << reports;
    EXPECT_NE(reports.find("value=5"), std::string::npos) << reports;

    // A queued start waits for the trigger.
    EXPECT_EQ(document.Drive().DeviceScopeCommand(zkx::DriveOperations::ScopeCommand::kStart, {1000, 10, 0, 1, 0}), 0);
    // Only a start that was queued gets here; the scope was waiting for the motor before.
    EXPECT_EQ(document.Scopes().FindDeviceScope()->GetState(), zkx::ScopeData::eScopeWaitForTrigger);
}

TEST_F(DravikDocumentOperationsTest, UrgentRequestsOnlyWhenReadyAndNeverForControlValues)
{
    zkx::InverterDocumentCore& base = document;
    auto thread = UseThread();
    // The thread would take the request, so the refusal comes from the document not being ready.
    EXPECT_FALSE(base.Drive().RequestUrgentValue(0x70058));
    document.SetReady();
    EXPECT_TRUE(base.Drive().RequestUrgentValue(0x70058));
    // Refused although the document is ready now: a control value is never asked for urgently. The
    // log therefore holds one line, from the call before.
    EXPECT_FALSE(base.Drive().RequestUrgentValue(kSetpoint));
    EXPECT_EQ(thread->log, Lines{"urgent 0x70058"});
}

TEST_F(DravikDocumentOperationsTest, ABlockOfAnotherSizeThanTheDrivesIsRefusedWithoutQueueing)
{
    // Longer than the longest block asked for, 2313 bytes, so each span stays inside the vector.
    const std::vector<uint8_t> bytes(3000, 0x5A);
    const auto block = [&](size_t size) { return std::span<const uint8_t>(bytes.data(), size); };
    struct Row {
        const char* what;
        std::function<bool(zkx::InverterDocumentCore&)> call;
    };
    const zkx::ReplyToken none = zkx::kNoReplyTarget;
    // The sizes lie one byte to either side of the accepted ones: 2312 for the table, 32 for the
    // header, 2228 for the pulse map and 16 for the digest. The swapped row has the right total,
    // 2344 bytes, so checking only the sum would let it through.
    const Row rows[] = {
        {"table short", [&](auto& d) { return d.Drive().SendLut(block(2311), block(32), none); }},
        {"table long", [&](auto& d) { return d.Drive().SendLut(block(2313), block(32), none); }},
        {"header short", [&](auto& d) { return d.Drive().SendLut(block(2312), block(31), none); }},
        {"table and header swapped", [&](auto& d) { return d.Drive().SendLut(block(32), block(2312), none); }},
        {"no table", [&](auto& d) { return d.Drive().SendLut({}, block(32), none); }},
        {"pulse map short", [&](auto& d) { return d.Drive().SendPulseMap(block(2227), none); }},
        {"pulse map long", [&](auto& d) { return d.Drive().SendPulseMap(block(2229), none); }},
        {"digest short", [&](auto& d) { return d.Drive().SendTftpMd5Checksum(none, block(15)); }},
        {"digest long", [&](auto& d) { return d.Drive().SendTftpMd5Checksum(none, block(17)); }},
        {"no digest", [&](auto& d) { return d.Drive().SendTftpMd5Checksum(none, {}); }},
    };
    auto thread = UseThread();
    for (const Row& row : rows)
        EXPECT_FALSE(row.call(document)) << row.what;
    // Log and queue are both checked, so a command would be noticed even if it had been queued
    // without a log line.
    EXPECT_TRUE(thread->log.empty());
    EXPECT_TRUE(thread->TakeQueued().empty());
}

TEST_F(DravikDocumentOperationsTest, ALookupTableIsSentAsTheCallerHandedItOver)
{
    std::vector<uint8_t> table(zkx::DriveOperations::kLutTableBytes);
    std::vector<uint8_t> header(zkx::DriveOperations::kLutHeaderBytes);
    // The two patterns start differently, the table with 1, 8, 15 and the header with 0xF0, 0xEF,
    // 0xEE, so swapped or shifted blocks do not compare equal.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>(i * 7 + 1);
    for (size_t i = 0; i < header.size(); ++i)
        header[i] = static_cast<uint8_t>(0xF0 - i);
    auto thread = UseThread();
    ZIV::ZivValueBuffer sent;
    wxEvtHandler replies;
    replies.Bind(ZIV::DravikEVT_PARAMETER_SET, [&](ZIV::DravikParameterSetWxEvent& e) { sent = e.GetValue(); });
    const zkx::ReplyTarget target{replies};
    // Has to be in place before the queue is cancelled. The table is sent without a reply target
    // of its own, so its answer reaches this handler through the thread's default.
    thread->ExchangeDefaultReplyTarget(target.GetToken());

    zkx::InverterDocumentCore& base = document;
    ASSERT_TRUE(base.Drive().SendLut(table, header, zkx::kNoReplyTarget));
    // A cancelled table write answers with the bytes it would have sent.
    thread->CancelQueued(4205);
    // The reply is only posted by the cancelling; the handler that fills the buffer runs here.
    DeliverPending();
    // Stops the test if no reply arrived, since the comparisons below would then read an unfilled
    // buffer.
    ASSERT_EQ(sent.result, 4205);
    // Header and table travel in one block with the header first, so the table begins right after
    // the header's bytes, the reverse of the argument order.
    EXPECT_TRUE(std::equal(header.begin(), header.end(), sent.data));
    EXPECT_TRUE(std::equal(table.begin(), table.end(), sent.data + header.size()));
}

TEST_F(DravikDocumentOperationsTest, WriteParameterValueGoesByIdAndKey)
{
    struct Row {
        const char* what;
        NativeID id;
        const wchar_t* key;
        bool autoWrite;
        bool manual;
        ParameterError answer;
        Lines logged;
    };
    // Automatic writing decides for the ordinary parameter, but the user name of 0x200BD is sent
    // without it. Switching an override is itself sent for the setpoints and the on/off value,
    // even when it is switched off; the stimulation sends only when it is switched on.
    const Row rows[] = {
        {"parameter value", 0x20001, L"value", true, false, 0, {"queue DravikSetParameterCommand"}},
        {"parameter value_2", 0x20001, L"value_2", true, false, 0, {"queue DravikSetParameterCommand"}},
        {"automatic writing off", 0x20001, L"value", false, false, 0, {}},
        {"user name without automatic writing", 0x200BD, L"usr_name", false, false, 0,
         {"queue DravikSetParameterCommand"}},
        {"another key of a parameter", 0x20001, L"usr_name", true, false, 0, {}},
        {"setpoint switched", kSetpoint, L"manual override", true, false, 0, {"queue DravikSendSetpointCommand"}},
        {"setpoint value without override", kSetpoint, L"value", true, false, 0, {}},
        {"setpoint value in override", kSetpoint, L"value", true, true, 0, {"queue DravikSendSetpointCommand"}},
        {"remote setpoint switched", kRemoteSetpoint, L"manual override", true, false, 0,
         {"queue DravikSendSetpointCommand"}},
        {"remote setpoint without override", kRemoteSetpoint, L"value", true, false, 0, {}},
        {"remote on/off without override", kRemoteOnOff, L"value", true, false, 0, {}},
        {"remote on/off switched", kRemoteOnOff, L"manual override", true, false, 0,
         {"queue DravikSendRemoteOnOffCommand"}},
        {"stimulation value", kStimulationInput, L"value", true, false, 0, {"queue DravikWriteIOStimulationCommand"}},
        {"stimulation switched off", kStimulationInput, L"manual override", true, false, 0, {}},
        {"stimulation switched on", kStimulationInput, L"manual override", true, true, 0,
         {"queue DravikWriteIOStimulationCommand"}},
        {"simulation value", kSimulationValue, L"value", true, false, 0, {"queue DravikWriteSimulationCommand"}},
        {"network name", kNetworkName, L"value", true, false, 0, {"queue DravikSetNameCommand"}},
        {"network name label", kNetworkName, L"label", true, false, 0, {}},
        {"identification", 0x50006, L"value", true, false, 0, {}},
    };
    for (const Row& row : rows) {
        // Put anew for each row, since rows share ids and an override left on by one would make
        // the next send.
        document.Put(row.id, L"value", 1.0);
        document.Put(row.id, L"manual override", row.manual);
        document.SetAutoWrite(row.autoWrite);
        auto thread = UseThread();
        EXPECT_EQ(document.Features().WriteParameterValue(row.id, row.key, nullptr, 0), row.answer) << row.what;
        EXPECT_EQ(thread->log, row.logged) << row.what;
        // The same write is then repeated without a thread, to see whether a missing link is
        // reported.
        document.Link().DestroyComThread(1, 1);
        const ParameterError withoutThread = document.Features().WriteParameterValue(row.id, row.key, nullptr, 0);
        // Only the row with automatic writing off expects 0: its id is in group 2, is not 0x200BD,
        // and nothing would be written. The other rows expect 4, even those that queued nothing
        // with a thread, such as the identification.
        EXPECT_EQ(withoutThread, row.autoWrite || zkx::NativeIdGroup(row.id) != 2 || row.id == 0x200BD ? 4 : 0)
            << row.what << " without a thread";
    }
    // The writes above passed a null handler. An entry left here would wait for a reply nobody
    // asked for.
    EXPECT_TRUE(document.Listeners().GetPendingWrites().empty()) << "no handler, no pending write";
}

TEST_F(DravikDocumentOperationsTest, ParameterWritesCarryTheirWriteMode)
{
    document.Put(0x20001, L"value", 1.0);
    document.Put(0x200BD, L"usr_name", std::wstring(L"pump"));
    auto thread = UseThread();
    WriteReplies replies;
    // The writes name no reply target themselves, so their answers go to the thread's default,
    // which has to be set before the queue is cancelled.
    thread->ExchangeDefaultReplyTarget(replies.Token());
    ASSERT_EQ(document.Features().WriteParameterValue(0x20001, L"value", nullptr, 0), 0);
    ASSERT_EQ(document.Features().WriteParameterValue(0x200BD, L"usr_name", nullptr, 0), 0);
    // A cancelled write answers with what it was.
    thread->CancelQueued(4205);
    DeliverPending();
    // The order of the lines is the order of queueing: the value is written with mode 0, the user
    // name with mode 2.
    EXPECT_EQ(replies.lines, (Lines{"mode 0", "mode 2"}));
}

// Each write a window waits for carries the token it was registered with,
// and its reply, also one that was never sent, brings that token back.
TEST_F(DravikDocumentOperationsTest, EveryWriteRepliesWithTheTokenItsWindowWaitsFor)
{
    // The values have to exist, and the setpoint and on/off value need their override on, or their
    // writes would queue nothing and no token would come back.
    document.Put(0x20001, L"value", 1.0);
    PutControl(kSetpoint, 10.0, true);
    PutControl(kRemoteOnOff, 1.0, true);
    PutControl(kStimulationInput, 1.0, true);
    PutControl(kSimulationValue, 2.0, true);
    auto thread = UseThread();
    std::vector<zkx::WriteToken> replied;
    wxEvtHandler replies;
    // Three bindings are needed because the setpoint and the on/off command answer with event
    // types of their own; the other writes here answer with the parameter event.
    replies.Bind(ZIV::DravikEVT_PARAMETER_SET,
                 [&](ZIV::DravikParameterSetWxEvent& e) { replied.push_back(e.GetWriteToken()); });
    replies.Bind(ZIV::DravikEVT_SEND_SETPOINT_REPLY,
                 [&](ZIV::DravikSendSetpointReplyWxEvent& e) { replied.push_back(e.GetWriteToken()); });
    replies.Bind(ZIV::DravikEVT_SEND_REMOTE_ON_OFF_REPLY,
                 [&](ZIV::DravikSendRemoteOnOffReplyWxEvent& e) { replied.push_back(e.GetWriteToken()); });
    const zkx::ReplyTarget target{replies};
    thread->ExchangeDefaultReplyTarget(target.GetToken());
    // 0x20001 is written twice on purpose: two writes of one parameter must still get different
    // tokens.
    for (const NativeID id : {NativeID{0x20001}, NativeID{0x20001}, kSetpoint, kRemoteOnOff, kStimulationInput,
                              kSimulationValue})
        ASSERT_EQ(document.Features().WriteParameterValue(id, L"value", &panel, 3), 0) << std::hex << id;
    thread->CancelQueued(3);
    DeliverPending();
    // The replies went to the local handler and not to the document, so the pending writes are
    // still listed and can be compared.
    std::vector<zkx::WriteToken> waited;
    for (const zkx::PendingWrite& entry : document.Listeners().GetPendingWrites())
        waited.push_back(entry.token);
    ASSERT_EQ(waited.size(), 6u);
    // A set drops duplicates, so it is as long as the list only if no token was used twice.
    EXPECT_EQ(std::set<zkx::WriteToken>(waited.begin(), waited.end()).size(), waited.size()) << "each its own";
    // Compares the order too: cancelling answers in the order of queueing, which is the order in
    // which the writes were registered.
    EXPECT_EQ(replied, waited);
}

TEST_F(DravikDocumentOperationsTest, APendingWriteOnlyWhenAHandlerWaitsAndTheCommandWasQueued)
{
    document.Put(0x20001, L"value", 1.0);
    PutControl(kSetpoint, 10.0, true);
    auto thread = UseThread();
    ASSERT_EQ(document.Features().WriteParameterValue(0x20001, L"value", &panel, 7), 0);
    ASSERT_EQ(document.Features().WriteParameterValue(kSetpoint, L"value", &panel, 8), 0);
    // From here on the same calls fail with 4 and must not add an entry, since no reply would ever
    // remove it.
    thread->refuse = true;
    EXPECT_EQ(document.Features().WriteParameterValue(0x20001, L"value", &panel, 9), 4);
    EXPECT_EQ(document.Features().WriteParameterValue(kSetpoint, L"value", &panel, 10), 4);
    const auto& pending = document.Listeners().GetPendingWrites();
    // Four writes were tried with the event ids 7 to 10; the entries for 9 and 10 must be missing.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].eventId, 7);
    EXPECT_EQ(pending[0].id, 0x20001u);
    EXPECT_EQ(pending[1].eventId, 8);
    EXPECT_EQ(pending[1].id, kSetpoint);
}

TEST_F(DravikDocumentOperationsTest, SwitchingManualOverrideUpdatesTheViews)
{
    PutControl(kSetpoint, 10.0, false);
    UseThread();
    // Taken after the value was put in, so only updates caused by the writes are counted.
    const int before = shell.viewUpdates;
    document.Features().WriteParameterValue(kSetpoint, L"value", nullptr, 0);
    EXPECT_EQ(shell.viewUpdates, before);
    document.Features().WriteParameterValue(kSetpoint, L"manual override", nullptr, 0);
    EXPECT_EQ(shell.viewUpdates, before + 1);
}

TEST_F(DravikDocumentOperationsTest, SetpointIsAPercentOfTheUpperLimitWithinPlusMinusHundred)
{
    struct Row {
        double value;
        double limitHi;
        double percent;
    };
    // 25 of 50 is 50 percent, and 150 of 100 is cut to 100. A limit of 0 gives 0 instead of a
    // division by zero, and a negative limit turns the sign: 5 of -10 is -50.
    const Row rows[] = {
        {25, 50, 50}, {-25, 50, -50}, {150, 100, 100}, {-300, 100, -100}, {10, 0, 0}, {0, 50, 0}, {5, -10, -50},
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(dravik::ControlSetpointPercent(row.value, row.limitHi), row.percent)
            << row.value << " of " << row.limitHi;
}

TEST_F(DravikDocumentOperationsTest, ASetpointWithoutItsControlValueIsThreeAndOneNotQueuedStaysModified)
{
    // A thread is present, so the answer 3 comes from the missing control value and not from a
    // missing link.
    auto thread = UseThread();
    EXPECT_EQ(document.Drive().SendSetpoint(zkx::kNoReplyTarget), 3);
    EXPECT_EQ(document.Drive().SendRemoteSetpoint(zkx::kNoReplyTarget), 3);
    EXPECT_EQ(document.Drive().SendRemoteOnOff(zkx::kNoReplyTarget), 3);
    EXPECT_TRUE(thread->log.empty());

    PutControl(kSetpoint, 10.0, true);
    PutControl(kRemoteSetpoint, 10.0, true);
    PutControl(kRemoteOnOff, 1.0, true);
    // With the values in place the answer changes from 3 to 4: the command was built but could not
    // be queued.
    thread->refuse = true;
    for (NativeID id : {kSetpoint, kRemoteSetpoint, kRemoteOnOff}) {
        const ParameterError answer = id == kSetpoint         ? document.Drive().SendSetpoint(zkx::kNoReplyTarget)
                                      : id == kRemoteSetpoint ? document.Drive().SendRemoteSetpoint(zkx::kNoReplyTarget)
                                                              : document.Drive().SendRemoteOnOff(zkx::kNoReplyTarget);
        EXPECT_EQ(answer, 4) << std::hex << id;
        // A setpoint that never reached the queue must not look as if it had been sent, so the
        // flag stays set.
        EXPECT_TRUE(document.Values().IsPropertyModified(id, L"value")) << std::hex << id;
    }
}

TEST_F(DravikDocumentOperationsTest, SwitchingOffManualControlTellsTheDriveOnlyAfterTheUserConfirmedIt)
{
    PutControl(kSetpoint, 10.0, true);
    PutControl(kRemoteSetpoint, 10.0, true);
    PutControl(kRemoteOnOff, 1.0, true);
    PutControl(kStimulationInput, 1.0, true);
    auto thread = UseThread();

    document.Drive().ClearManualOverrides(&panel, 5);
    for (NativeID id : {kSetpoint, kRemoteSetpoint, kRemoteOnOff, kStimulationInput}) {
        // The default is true, so a property that is missing altogether fails here as well.
        EXPECT_FALSE(document.Values().GetBool(id, L"manual override", true)) << std::hex << id;
        EXPECT_TRUE(document.Values().IsPropertyModified(id, L"value")) << std::hex << id;
    }
    // The overrides are switched off in the document alone. As long as manual control was not
    // confirmed, there is nothing to take back from the drive.
    EXPECT_TRUE(thread->log.empty()) << "manual control was never confirmed";
    EXPECT_TRUE(document.Listeners().GetPendingWrites().empty());

    // The user confirms manual control once; from then on switching off is sent.
    ASSERT_EQ(document.Editing().SetParameterValue(kSetpoint, L"manual override", true, false, nullptr, 0), 0);
    ASSERT_TRUE(document.Editing().IsManualOverrideConfirmed());
    // Only the setpoint's override was switched on again, yet four commands follow: each control
    // value is sent whether or not its override was on. The log holds nothing else, so the
    // confirming edit queued no command itself.
    document.Drive().ClearManualOverrides(&panel, 5);
    EXPECT_EQ(thread->log, (Lines{"queue DravikSendSetpointCommand", "queue DravikSendSetpointCommand",
                                  "queue DravikSendRemoteOnOffCommand", "queue DravikWriteIOStimulationCommand"}));
    std::vector<NativeID> pendingIds;
    for (const auto& entry : document.Listeners().GetPendingWrites()) {
        EXPECT_EQ(entry.handler, &panel);
        EXPECT_EQ(entry.eventId, 5);
        pendingIds.push_back(entry.id);
    }
    // The stimulation's write is registered under 0xD0001 and not under the input that was
    // switched, so its reply has to be looked up by that id.
    EXPECT_EQ(pendingIds, (std::vector<NativeID>{kSetpoint, kRemoteSetpoint, kRemoteOnOff, 0xD0001}));

    // Without a panel nobody waits.
    thread->log.clear();
    // The entries of the call before are still waiting, so the size is compared with this count
    // and not with zero.
    const size_t pending = document.Listeners().GetPendingWrites().size();
    document.Drive().ClearManualOverrides(nullptr, -1);
    EXPECT_EQ(thread->log.size(), 4u);
    EXPECT_EQ(document.Listeners().GetPendingWrites().size(), pending);
}

TEST_F(DravikDocumentOperationsTest, TheSwitchOffControlValueSwitchesEveryControlValueOff)
{
    PutControl(kSetpoint, 10.0, true);
    PutControl(kStimulationInput, 1.0, true);
    // Writing this value clears the overrides of the other control values. Manual control was not
    // confirmed here, so only the document's own properties are checked.
    document.Put(0xD005C, L"value", 1.0);
    UseThread();
    EXPECT_EQ(document.Features().WriteParameterValue(0xD005C, L"value", &panel, 3), 0);
    EXPECT_FALSE(document.Values().GetBool(kSetpoint, L"manual override", true));
    EXPECT_FALSE(document.Values().GetBool(kStimulationInput, L"manual override", true));
}

TEST_F(DravikDocumentOperationsTest, TakingTheThreadClearsTheQueueBeforeItStopsTheRecording)
{
    // The scope has to be running, or there would be no recording to stop and no stop command in
    // the queue.
    document.Scopes().GetDeviceScope(16, 2).SetState(zkx::ScopeData::eScopeRunning);
    auto thread = UseThread();
    // Leaves a command in the queue that must be gone after the thread is taken.
    ASSERT_TRUE(document.Drive().AcknowledgeError(zkx::kNoReplyTarget));
    // Two windows wait for values that can no longer arrive once the thread is gone; both must get
    // their event, in the order they were added.
    document.Listeners().AddValueListener(&panel, 1, 0x70058);
    document.Listeners().AddValueListener(&panel, 2, 0x10007);

    const std::shared_ptr<InverterComThread> taken = document.Link().TakeComThread();
    EXPECT_EQ(taken, thread);
    EXPECT_FALSE(document.Link().HasComThread());
    // The thread keeps no token of the document, so what it does for its borrower sends no replies
    // here.
    EXPECT_EQ(thread->GetDefaultReplyTarget(), zkx::kNoReplyTarget);
    // Clearing after the stop was queued would remove the stop as well, and the drive would go on
    // recording.
    EXPECT_EQ(thread->TakeQueued(), Lines{"DravikOscilloscopeCommand"}) << "the stop survives the clear";
    EXPECT_EQ(document.Scopes().FindDeviceScope()->GetState(), zkx::ScopeData::eScopePaused);
    ASSERT_EQ(shell.events.size(), 2u);
    EXPECT_EQ(shell.events[0].eventId, 1);
    EXPECT_EQ(shell.events[1].eventId, 2);

    // Lent out, the document queues nothing.
    EXPECT_FALSE(document.Drive().AcknowledgeError(zkx::kNoReplyTarget));
    // A second take finds nothing and answers null, so a caller has to check the result.
    EXPECT_EQ(document.Link().TakeComThread(), nullptr);
}

TEST_F(DravikDocumentOperationsTest, AReturnedThreadComesBackEmptyAndServesTheDocumentAgain)
{
    auto thread = UseThread();
    auto taken = document.Link().TakeComThread();
    // Queued directly on the thread while it is lent out, as a borrower might leave it. It must
    // not run once the document has the thread back.
    ASSERT_TRUE(thread->QueueCommand(std::make_unique<ZIV::DravikErrorAckCommand>(), 50));
    // Emptied so that the one event expected below can come only from the return.
    shell.events.clear();
    document.Listeners().AddValueListener(&panel, 2, 0x10007);

    document.Link().ReturnComThread(taken);
    EXPECT_EQ(document.Link().GetComThread(), thread.get());
    EXPECT_TRUE(thread->TakeQueued().empty());
    EXPECT_FALSE(document.Connection().IsThreadReturning());
    // A listener added while the thread was away gets its event when the thread comes back, and
    // just once.
    ASSERT_EQ(shell.events.size(), 1u);
    EXPECT_TRUE(document.Drive().AcknowledgeError(zkx::kNoReplyTarget));
}

} // namespace

TEST(DravikScopeSignals, ReadableActualValuesThenScaledPairsThenFurtherValuesTheDriveHas)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::RecordingDocumentShell shell;
    DravikCoreUnderTest document{shell};
    // The actual values come back as 0x60068 and then 0x6004B, which is not the order of their
    // numbers, so the result must not be sorted by id.
    document.Put(0x60068, L"value", 1.0);
    document.Put(0x6004B, L"value", 2.0);
    document.Put(0x60050, L"value", 3.0);
    document.Put(0x60050, L"pwl_rd", int32_t{99}); // above every access level
    document.Put(0x60090, L"value", 4.0);          // only through its scaled value
    document.Put(0x90002, L"value", 5.0);
    document.Put(0x60091, L"value", 6.0);
    // A value of 0 counts as present. These two are put in the opposite order to the one expected,
    // so the order comes from the document and not from the order of putting.
    document.Put(0x80005, L"value", 0.0);
    document.Put(0x30001, L"value", 0.0);
    // 0x60050 is missing because it cannot be read, and 0x60090 is represented by 0x90002. 0x60091
    // has no scaled value here and appears under its own id.
    EXPECT_EQ(document.Drive().GetScopeSignalIds(),
              (std::vector<NativeID>{0x60068, 0x6004B, 0x90002, 0x60091, 0x30001, 0x80005}));
}
