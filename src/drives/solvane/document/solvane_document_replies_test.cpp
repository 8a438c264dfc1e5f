// The Solvane document's reply handlers: connects run through a real thread
// over a scripted library, with the replies routed to the document as the
// GUI thread's idle time delivers them; the other handlers are called with
// the replies a thread would post.

#include "drives/solvane/document/solvane_document_core.h"

#include "drives/solvane/document/solvane_document_test_support.h"
#include "drives/solvane/document/solvane_reply_routing.h"
#include "drives/solvane/commands/solvane_thread_test_support.h"
#include "model/document_notification_ids.h"
#include "model/drive_reply_notices.h"
#include "model/main_window_requests.h"
#include "support/recording_app_services.h"
#include "support/wait_until.h"
#include "zk/restext/brand_and_menu_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using zkx::DocumentState;
using zkx::NativeID;

// The ids are written out as numbers instead of taken from the program's headers, so an id changed
// there makes these tests fail.
constexpr NativeID kDriveIdValue = 0x50032;
constexpr NativeID kDeviceName = 0x50020;
constexpr NativeID kSerialNumber = 0x50006;
constexpr NativeID kDriveState = 0x70058;
constexpr NativeID kReadComplete = 0x10001;
constexpr NativeID kParameter = 0x20010;

// The brand table's device names, as the program loads them.
class BrandDeviceNames {
public:
    BrandDeviceNames()
    {
        zkx::texts::brand::Device2.SetTranslation(L"Solvane drive");
        zkx::texts::brand::Device3.SetTranslation(L"Solvane E drive");
    }
    // The brand texts are shared by the whole program, so the translations are taken back for
    // tests that run later.
    ~BrandDeviceNames()
    {
        zkx::texts::brand::Device2.ClearTranslation();
        zkx::texts::brand::Device3.ClearTranslation();
    }
};

// Installs itself as the current main window requests for as long as it lives and just records
// what is asked. No read is started by it, so tests send the read-complete reply themselves.
class RecordingRequests : public zkx::MainWindowRequests {
public:
    int readRequests = 0;
    std::vector<std::wstring> connects;

    void RequestReadParameters(zkx::InverterDocumentCore&) override { ++readRequests; }
    void RequestDeviceConnect(const std::wstring& portString) override { connects.push_back(portString); }

private:
    zkx::MainWindowRequestsInstallation installation_{*this};
};

// The thread's replies reach the router, which hands them to the document.
class RoutedShell : public zktest::RecordingDocumentShell {
public:
    zkx::ReplyToken GetReplyToken() const override { return token; }
    // Starts without a target because the router needs the document and the document needs the
    // shell. The token is filled in once the router exists, and must be before a port is opened.
    zkx::ReplyToken token = zkx::kNoReplyTarget;
};

// Compares the start of a line only: rfind with position 0 can match nowhere else. A test can thus
// give just the error number.
bool HasLine(const std::vector<std::wstring>& lines, const std::wstring& start)
{
    for (const std::wstring& line : lines) {
        if (line.rfind(start, 0) == 0)
            return true;
    }
    return false;
}

// The listener events posted for the id, each listener registered with the
// id as its event id.
int CountNotices(const zktest::RecordingDocumentShell& shell, NativeID id)
{
    int count = 0;
    for (const auto& event : shell.events)
        count += event.eventId == static_cast<int32_t>(id) ? 1 : 0;
    return count;
}

// Builds a reply as the thread would post it. The first word goes to the front of the data area,
// where the value and status decoders of these tests find it.
Solvane::SolvaneValueBuffer Reply(NativeID id, int32_t result, int32_t firstWord = 0)
{
    Solvane::SolvaneValueBuffer value;
    value.id = id;
    value.result = result;
    std::memcpy(value.data.data(), &firstWord, sizeof firstWord);
    return value;
}

// Members are built in order and destroyed in reverse: the services and the library come before
// the shell, the shell before the document, and the document before the router that refers to it.
class SolvaneRepliesTest : public ::testing::Test {
protected:
    SolvaneRepliesTest()
    {
        // Every variant gets the same fixed templates here, so these tests depend on whether
        // templates were made, not on what they contain.
        document.Variant().SetTemplatesMaker([](bool) { return std::make_unique<zktest::FixedSolvaneTemplates>(); });
        shell.token = router.GetToken();
        // The serial the scripted drive reports; the tests with a held serial compare against it.
        library->SetSerial(std::wstring(L"S-100"));
    }

    // Opens the port and delivers replies until the connect has an answer.
    void Connect()
    {
        // A failed ASSERT leaves this helper but not the test that called it, so the tests check
        // the resulting state themselves.
        ASSERT_TRUE(document.Opening().OpenPort(zktest::kSolvaneTestPort));
        ASSERT_EQ(document.GetState(), DocumentState::kConnecting);
        // The thread answers in its own time, so pending replies are delivered again and again
        // until the state moves. A refused or failed connect passes through kConnectFailed within
        // one delivery and is seen here as kDisconnected.
        ASSERT_TRUE(zktest::WaitUntil([&] {
            zktest::DeliverPending();
            return document.GetState() != DocumentState::kConnecting;
        }));
    }
    // The id doubles as the event id, which is what CountNotices looks for.
    void Listen(NativeID id) { document.Listeners().AddValueListener(listener, static_cast<int32_t>(id), id); }
    int Notices(NativeID id) const { return CountNotices(shell, id); }

    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    BrandDeviceNames brandNames;
    RecordingRequests requests;
    zktest::ScriptedSolvaneLibrary library;
    RoutedShell shell;
    zktest::SolvaneCoreUnderTest document{
        shell, {[] { return true; }, [this] { return std::make_shared<Solvane::SolvaneComThread>(library.Services()); }}};
    Solvane::SolvaneReplyRouter router{document};
    int listenerTag = 0;
    zkx::ListenerHandle listener = &listenerTag;
};

TEST_F(SolvaneRepliesTest, TheFirstConnectChoosesTheVariantFromTheDriveIdOnce)
{
    struct Case {
        int32_t driveId;
        bool eVariant;
        const wchar_t* idText;
        const wchar_t* device;
    };
    // One id for each variant. 0x0002 is shown whole as "0x0002"; 0x1002 loses its low byte and is
    // shown as "0x10".
    const Case cases[] = {{0x0002, false, L"0x0002", L"Solvane drive"}, {0x1002, true, L"0x10", L"Solvane E drive"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driveId);
        // Each case has its own shell, document and router, since a document chooses its variant
        // once and could not serve the second case.
        RoutedShell caseShell;
        zktest::SolvaneCoreUnderTest caseDocument{
            caseShell,
            {[] { return true; }, [this] { return std::make_shared<Solvane::SolvaneComThread>(library.Services()); }}};
        int made = 0;
        caseDocument.Variant().SetTemplatesMaker([&made](bool) {
            ++made;
            return std::make_unique<zktest::FixedSolvaneTemplates>();
        });
        int eChosen = 0;
        // The hook is expected to run for the E variant alone, which the count of 1 or 0 checks
        // below.
        caseDocument.Variant().SetEVariantChosenHook([&eChosen] { ++eChosen; });
        Solvane::SolvaneReplyRouter caseRouter{caseDocument};
        caseShell.token = caseRouter.GetToken();
        library->SetDriveId(c.driveId);
        requests.readRequests = 0;

        ASSERT_TRUE(caseDocument.Opening().OpenPort(zktest::kSolvaneTestPort));
        ASSERT_TRUE(zktest::WaitUntil([&] {
            zktest::DeliverPending();
            return caseDocument.GetState() != DocumentState::kConnecting;
        }));
        EXPECT_EQ(caseDocument.GetState(), DocumentState::kConnected);
        EXPECT_EQ(requests.readRequests, 1);
        EXPECT_EQ(caseDocument.Variant().IsEVariant(), c.eVariant);
        EXPECT_EQ(caseDocument.GetSolvaneParameters().Kind().IsSolvaneEVector(), c.eVariant);
        EXPECT_EQ(eChosen, c.eVariant ? 1 : 0);
        EXPECT_EQ(caseDocument.Values().GetString(kDriveIdValue, L"value", L""), c.idText);
        EXPECT_EQ(caseDocument.Values().GetString(kDeviceName, L"value", L""), c.device);
        // The label comes from the brand's product text, while the value above is the device name
        // of the variant.
        EXPECT_EQ(caseDocument.Values().GetString(kDeviceName, L"label", L""), L"Inverter");
        EXPECT_EQ(caseDocument.Values().GetString(kSerialNumber, L"value", L""), L"S-100");
        EXPECT_EQ(caseShell.title, L"COM3");

        // The thread's own reconnect changes neither variant nor templates.
        zkx::InverterParameterTemplates* templates = caseDocument.Templates().GetTemplates();
        // The templates are set by now, so the choice is skipped: the maker's count stays 1 and
        // the pointer stays the same. The state is no longer a connecting one, so it does not move
        // either.
        caseDocument.Replies().OnConnectInfo(0);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(caseDocument.Templates().GetTemplates(), templates);
        EXPECT_EQ(caseDocument.Variant().IsEVariant(), c.eVariant);
        EXPECT_EQ(caseDocument.GetState(), DocumentState::kConnected);
        // Ends the thread while the router and the document it posts to still exist.
        caseDocument.Link().DestroyComThread(100, 50);
    }
}

TEST_F(SolvaneRepliesTest, AnUnknownDriveIsRefusedWithItsIdAndTheLinkStops)
{
    // An id of neither variant. 0x0500 is 1280 in decimal, the number expected in the message.
    library->SetDriveId(0x0500);
    Connect();
    EXPECT_EQ(document.GetState(), DocumentState::kDisconnected);
    EXPECT_FALSE(document.Link().HasComThread());
    // Refused before templates are made, so a later connect would still have to choose the
    // variant.
    EXPECT_EQ(document.Templates().GetTemplates(), nullptr);
    EXPECT_EQ(requests.readRequests, 0);
    EXPECT_TRUE(HasLine(services.loggedErrors, L"E414 Invalid device! [1280]"));
}

TEST_F(SolvaneRepliesTest, AFailedConnectReportsTheConnectErrorAndStops)
{
    // The library call answers with an error, so the connect result is not 0 and FailConnect
    // reports it. The test checks just the start of the message.
    library->Answer("InitializeDriveSupport", {9, 9, 9, 9});
    Connect();
    EXPECT_EQ(document.GetState(), DocumentState::kDisconnected);
    EXPECT_FALSE(document.Link().HasComThread());
    EXPECT_TRUE(HasLine(services.loggedErrors, L"E10"));
    EXPECT_EQ(requests.readRequests, 0);
}

TEST_F(SolvaneRepliesTest, ALostAndRegainedLinkLeavesAReadyDocumentReadyAndTellsTheListeners)
{
    Connect();
    // Sent by hand, as the recorded read request starts no read.
    document.Replies().OnValue(Reply(kReadComplete, 0));
    ASSERT_EQ(document.GetState(), DocumentState::kReady);
    Listen(kDriveState);
    Listen(zkx::document_notification::kCommunicationState);
    const int views = shell.viewUpdates;
    // First a lost link, then a regained one. A ready document skips the connecting branch for
    // both, so no error is reported, and each result updates the views once and notifies once: two
    // of each in the end.
    for (const int32_t result : {3, 0}) {
        document.Replies().OnConnectInfo(result);
        EXPECT_EQ(document.GetState(), DocumentState::kReady) << result;
    }
    EXPECT_EQ(Notices(kDriveState), 2);
    EXPECT_EQ(Notices(zkx::document_notification::kCommunicationState), 2);
    EXPECT_EQ(shell.viewUpdates, views + 2);
    // The regained drive reports the same serial, S-100, as the one held, so it is not taken for
    // another drive.
    EXPECT_TRUE(requests.connects.empty());
    // A failed read on the live link changes nothing.
    document.Replies().OnValue(Reply(0x20001, 7));
    EXPECT_TRUE(document.Link().HasComThread());
}

TEST_F(SolvaneRepliesTest, AnotherDriveOnThePortLeavesAnOfflineCopyNamedByTheFormerSerial)
{
    Connect();
    document.Replies().OnValue(Reply(kReadComplete, 0));
    // Without a path the document is named after the held serial; an existing path would have been
    // kept.
    shell.filePath.clear();
    document.Put(kSerialNumber, L"label", L"Serial");
    // The document now holds S-099 while the thread still reports S-100, so the next good connect
    // result looks like another drive.
    document.Put(kSerialNumber, L"value", L"S-099");

    document.Replies().OnConnectInfo(0);
    // The full port string is still passed on although the document's own port is empty
    // afterwards: it was read before the port was cleared.
    ASSERT_EQ(requests.connects, std::vector<std::wstring>{zktest::kSolvaneTestPort});
    EXPECT_FALSE(document.Link().HasComThread());
    EXPECT_FALSE(document.Connection().HasDevicePort());
    EXPECT_EQ(shell.filePath, L"Serial S-099");
    // The held serial survives because the detach returns before the new serial is stored.
    EXPECT_EQ(document.Values().GetString(kSerialNumber, L"value", L""), L"S-099");
}

// The self-commissioning start is a parameter write in this family; the
// window that asked hears its result as the family-free notice, as it would
// from any family.
TEST_F(SolvaneRepliesTest, TheSelfCommissioningStartAnswersTheWindowWithTheFamilyFreeNotice)
{
    Connect();
    ASSERT_EQ(document.GetState(), DocumentState::kConnected);
    // Takes the place of the asking window. It collects the results in the order they arrive, and
    // its target gives the token the replies are sent to.
    struct StartPage : wxEvtHandler {
        StartPage()
        {
            Bind(zkx::zkxEVT_START_SELF_COM_REPLY, [this](zkx::DriveResultNotice& e) { results.push_back(e.GetResult()); });
        }
        std::vector<int32_t> results;
        zkx::ReplyTarget target{*this};
    } page;
    // The first write is accepted and the second refused with 5, so the page must hear 0 and then
    // 5, both through the same notice.
    library->Answer("WriteSingleParameterToDrive", {0, 5});
    ASSERT_TRUE(document.Drive().StartSelfCommissioning(page.target.GetToken()));
    ASSERT_TRUE(document.Drive().StartSelfCommissioning(page.target.GetToken()));
    ASSERT_TRUE(zktest::WaitUntil([&] {
        zktest::DeliverPending();
        return page.results.size() >= 2;
    }));
    EXPECT_EQ(page.results, (std::vector<int32_t>{0, 5}));
}

// The previous drive's serial is checked only where one is held and the
// document is a drive's.
TEST(SolvaneRepliesCheckTest, NoOtherDriveIsSeenWithoutAHeldSerialOrForTheSimulator)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    RecordingRequests requests;
    struct Case {
        const char* what;
        std::wstring held;
        bool simulator;
    };
    const Case cases[] = {{"no serial held", L"", false}, {"the simulator", L"S-099", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zktest::RecordingDocumentShell shell;
        zktest::SolvaneCoreUnderTest document(shell);
        // The first case has a real port but no serial to compare with. The second holds S-099 but
        // is the simulator. Either is enough for the check to say no.
        document.Connection().SetDevicePort(c.simulator ? zkx::DevicePort(zkx::DevicePort::Simulator, L"", L"", L"", L"")
                                           : zkx::DevicePort(zktest::kSolvaneTestPort));
        document.KnowVariant(false);
        document.UseRecordingThread();
        if (!c.held.empty())
            document.Put(kSerialNumber, L"value", c.held);
        document.Replies().OnConnectInfo(0);
        EXPECT_TRUE(requests.connects.empty());
        // A detach would have shut the thread down, so a thread still there shows that none took
        // place.
        EXPECT_TRUE(document.Link().HasComThread());
    }
}

// Calls the handlers directly, with a recording thread and no router or library. The device port
// has to be set first, because OnValue and OnValueList drop replies without one.
class SolvaneReplyHandlersTest : public ::testing::Test {
protected:
    SolvaneReplyHandlersTest()
    {
        document.Connection().SetDevicePort(zkx::DevicePort(zktest::kSolvaneTestPort));
        document.KnowVariant(false);
        thread = document.UseRecordingThread();
    }
    void Listen(NativeID id) { document.Listeners().AddValueListener(listener, static_cast<int32_t>(id), id); }
    int Notices(NativeID id) const { return CountNotices(shell, id); }
    // The write results posted to the writer's event id, as extra values.
    std::vector<int32_t> WriteResults(int32_t eventId) const
    {
        std::vector<int32_t> results;
        for (const auto& event : shell.events) {
            // Listeners post events to the same shell, so the writer's handle is checked along
            // with the event id; the result travels as the extra value.
            if (event.handler == writer && event.eventId == eventId)
                results.push_back(event.extra);
        }
        return results;
    }

    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::RecordingDocumentShell shell;
    zktest::SolvaneCoreUnderTest document{shell};
    std::shared_ptr<zktest::RecordingSolvaneThread> thread;
    int listenerTag = 0;
    zkx::ListenerHandle listener = &listenerTag;
    // Only the addresses of the two tags matter: they give the listener and the writer different
    // handles.
    int writerTag = 0;
    zkx::ListenerHandle writer = &writerTag;
};

TEST_F(SolvaneReplyHandlersTest, TheEndOfTheInitialReadMakesTheDocumentReadyOnceAndUnsaved)
{
    document.SetState(DocumentState::kConnected);
    shell.filePath = L"old.svpar";
    // The error code 5 is deliberate input: the read-complete id ends the initial read whatever
    // its result.
    document.Replies().OnValue(Reply(kReadComplete, 5));
    EXPECT_EQ(document.GetState(), DocumentState::kReady);
    EXPECT_TRUE(shell.modified);
    EXPECT_EQ(shell.filePath, L"");
    EXPECT_TRUE(document.Values().GetOption(L"FactorySettings"));
    for (const NativeID control : {0xD005Du, 0xD005Eu, 0xD005Cu})
        EXPECT_TRUE(document.Values().HasParameter(control)) << std::hex << control;
    // The default is true, so a false answer proves that the value was stored.
    EXPECT_FALSE(document.Values().GetBool(0xD005E, L"manual override", true));

    // Again when ready: the control values are refreshed, nothing else.
    shell.modified = false;
    // The flag and the path are set to values the one-time steps would change, so a second run of
    // those steps would show.
    shell.filePath = L"kept.svpar";
    // Removed so that its return proves the control values are added again in a ready document.
    document.GetParameters()->Remove(0xD005C);
    document.Replies().OnValue(Reply(kReadComplete, 0));
    EXPECT_TRUE(document.Values().HasParameter(0xD005C));
    EXPECT_FALSE(shell.modified);
    EXPECT_EQ(shell.filePath, L"kept.svpar");
}

TEST_F(SolvaneReplyHandlersTest, FailedReadsStopAConnectingDocumentAndOnlyNotifyAReadyOne)
{
    struct Case {
        DocumentState state;
        DocumentState after;
        int stateNotices;
    };
    // Both cases end in one state notice: the first because communication stops and the state
    // changes, the second because a ready document tells its listeners and keeps its state.
    const Case cases[] = {{DocumentState::kConnected, DocumentState::kDisconnected, 1},
                          {DocumentState::kReady, DocumentState::kReady, 1}};
    Listen(kDriveState);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        shell.events.clear();
        // The kConnected case stops its communication, so each case starts with a new thread.
        thread = document.UseRecordingThread();
        document.SetState(c.state);
        document.Replies().OnValue(Reply(0x20001, 7));
        EXPECT_EQ(document.GetState(), c.after);
        EXPECT_EQ(Notices(kDriveState), c.stateNotices);
        // A failed list read takes the same path as a failed value read, so the state must come
        // out the same after both.
        document.Replies().OnValueList({}, 7);
        EXPECT_EQ(document.GetState(), c.after);
    }
}

TEST_F(SolvaneReplyHandlersTest, ValuesAreStoredByGroupCleanAndTheirListenersTold)
{
    Listen(kDriveState);
    Listen(kParameter);
    // 42 in the first word comes out as the parameter's value. It is stored unmodified, since it
    // came from the drive, and its listener is told once.
    document.Replies().OnValue(Reply(kParameter, 0, 42));
    EXPECT_EQ(document.Values().GetLong(kParameter, L"value", 0), 42);
    EXPECT_FALSE(document.Values().IsPropertyModified(kParameter, L"value"));
    EXPECT_EQ(Notices(kParameter), 1);

    // Every state reply tells the state's listeners, changed or not.
    for (int i = 0; i < 2; ++i)
        document.Replies().OnValue(Reply(kDriveState, 0, 1));
    EXPECT_EQ(Notices(kDriveState), 2);
    // The default of 9 differs from the 1 that was sent, so a state that was never stored would
    // show.
    EXPECT_EQ(document.Values().GetULong(kDriveState, L"value", 9), 1u);

    // Without a device port a reply is not the document's.
    document.Connection().SetDevicePort(zkx::DevicePort());
    // The value stays 42: the reply is dropped before its data is looked at.
    document.Replies().OnValue(Reply(kParameter, 0, 43));
    EXPECT_EQ(document.Values().GetLong(kParameter, L"value", 0), 42);
}

TEST_F(SolvaneReplyHandlersTest, WriteRepliesAnswerEachPendingWriterOnceAndARefusalStaysModified)
{
    struct Case {
        int32_t result;
        bool modifiedAfter;
    };
    for (const Case c : {Case{0, false}, Case{295, true}}) {
        SCOPED_TRACE(c.result);
        shell.events.clear();
        // Stands for a value edited but not yet accepted by the drive. Result 0 must clear the
        // modified mark, and 295 must leave it.
        document.Put(kParameter, L"value", 10);
        document.GetParameters()->SetModified(kParameter, L"value");
        const zkx::WriteToken token = document.Listeners().NextWriteToken();
        document.Listeners().AddPendingWrite(writer, 6002, kParameter, token);
        document.Replies().OnParameterSet(Reply(kParameter, c.result), token);
        // The same reply a second time. The pending write was used up by the first, so the writer
        // must still have one result in all.
        document.Replies().OnParameterSet(Reply(kParameter, c.result), token);
        EXPECT_EQ(document.Values().IsPropertyModified(kParameter, L"value"), c.modifiedAfter);
        const std::vector<int32_t> results = WriteResults(6002);
        ASSERT_EQ(results.size(), 1u);
        // Compares success with success and failure with failure, without tying the writer's
        // result to the code 295.
        EXPECT_EQ(results[0] == 0, c.result == 0);
    }
    // The whole list's reply answers nobody.
    document.Listeners().AddPendingWrite(writer, 6003, 0xD0000, 1);
    // The id is the whole-list write, for which AnswerWrite is not called, so the pending writer
    // with the same id and token hears nothing.
    document.Replies().OnParameterSet(Reply(0xD0000, 0), 1);
    EXPECT_TRUE(WriteResults(6003).empty());
}

TEST_F(SolvaneReplyHandlersTest, ControlRepliesAnswerTheirControlValuesAndAFailedResetIsReported)
{
    document.Replies().AddControlParameters();
    struct Case {
        NativeID id;
        void (Solvane::SolvaneDocumentReplies::*reply)(int32_t, zkx::WriteToken);
    };
    // Both handlers share a signature, so one loop covers them. Each first refuses a write with
    // 518 and then accepts the next one under a new token.
    for (const Case c : {Case{0xD005D, &Solvane::SolvaneDocumentReplies::OnSetpointReply},
                         Case{0xD005E, &Solvane::SolvaneDocumentReplies::OnRemoteOnOffReply}}) {
        shell.events.clear();
        const zkx::WriteToken refused = document.Listeners().NextWriteToken();
        document.Listeners().AddPendingWrite(writer, 7000, c.id, refused);
        (document.Replies().*c.reply)(518, refused);
        const zkx::WriteToken taken = document.Listeners().NextWriteToken();
        document.Listeners().AddPendingWrite(writer, 7000, c.id, taken);
        (document.Replies().*c.reply)(0, taken);
        const std::vector<int32_t> results = WriteResults(7000);
        // One result for each write: a reply answers its own token and does not answer the earlier
        // write again.
        ASSERT_EQ(results.size(), 2u);
        EXPECT_NE(results[0], 0);
        EXPECT_EQ(results[1], 0);
    }
    // A setpoint queued while an older one waited took its place: its reply
    // answers the older one's writer too, and never a later setpoint's.
    shell.events.clear();
    std::vector<zkx::WriteToken> setpoints;
    for (const int32_t eventId : {7001, 7002, 7003}) {
        setpoints.push_back(document.Listeners().NextWriteToken());
        document.Listeners().AddPendingWrite(writer, eventId, 0xD005D, setpoints.back());
    }
    // The reply carries the second of three tokens. The writers 7001 and 7002 are answered, and
    // 7003 goes on waiting for its own reply.
    document.Replies().OnSetpointReply(518, setpoints[1]);
    EXPECT_EQ(WriteResults(7001).size(), 1u);
    EXPECT_EQ(WriteResults(7002).size(), 1u);
    EXPECT_TRUE(WriteResults(7003).empty());
    // A successful reset must leave no message, so the log is checked here before the failing one
    // adds its line.
    document.Replies().OnResetDriveReply(0);
    EXPECT_FALSE(HasLine(services.loggedErrors, L"E906"));
    document.Replies().OnResetDriveReply(518);
    EXPECT_TRUE(HasLine(services.loggedErrors, L"E906 Control failed!"));
}

} // namespace
