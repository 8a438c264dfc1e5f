/*
 * Runs main windows against documents whose core is a fake drive and checks panes, status bar
 * fields, listeners, transfers and window rebuilds. A test opens a document with Open, changes its
 * state with Move or sends an event to the frame, then reads the outcome from the frame, the fake
 * core or the recording services, transfers and document manager that the fixture installs. Events
 * sent with ProcessWindowEvent act at once, while queued commands act only as the test pumps the
 * event loop. The fixture's destructor closes documents and windows, so no test inherits a window
 * from the one before.
 */
#include "app/frame_transfers.h"
#include "app/main_frame.h"
#include "app/panes/main_panel_connect.h"
#include "app/panes/schematic_main_panel.h"
#include "app/program_frame_factory.h"
#include "app/program_main_window_requests.h"
#include "app/program_window_makers.h"
#include "shell/inverter_document.h"
#include "shell/inverter_view_main.h"
#include "shell/main_panel.h"
#include "drives/named_family_test_support.h"
#include "panels/control/control_main_panel.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zk/restext/error_texts.h"
#include "zkx/controls/status_bar.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/widgets/command_event.h"
#include "zkx/widgets/refresh_timer_ctrl.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

// The first two accessors return references to the pointers themselves, so a test can put its own
// box or pane in place and later set the pointer back to null.
struct MainFrameTestAccess {
    static wxCheckBox*& AutoWriteBox(MainFrame& frame) { return frame.toolBar_.autoWriteCheckBox_; }
    static MainPanel*& CurrentPane(MainFrame& frame) { return frame.currentPane_; }
    static void ShowAccessLevelField(MainFrame& frame) { frame.statusFields_.ShowAccessLevelField(); }
    // How often the manual field's double click reaches the frame.
    static int ManualFieldBindings(MainFrame& frame, wxTextCtrl& field)
    {
        int count = 0;
        // Each Unbind removes one matching binding and returns false once none is left, so the
        // loop counts them. It also leaves the field without any, so it belongs at the end of a
        // test.
        while (field.Unbind(wxEVT_LEFT_DCLICK, &MainFrameStatusFields::OnManualFieldDoubleClick, &frame.statusFields_))
            ++count;
        return count;
    }
};

namespace {

using zkx::DocumentState;
using Access = MainFrameTestAccess;

// A drive of no family: connection, features and the requests it was asked
// for are the test's.
class TrackedCore : public zkx::InverterDocumentCore, public zkx::DriveOperations, public zkx::DriveLink, public zkx::FamilyFeatures {
public:
    explicit TrackedCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr),
          DriveLink(static_cast<zkx::InverterDocumentCore&>(*this))
    {
        // The object registers itself in its three roles, so operations, link queries and feature
        // queries made through the document end in the overrides below.
        UseDriveOperations(*this);
        UseDriveLink(*this);
        UseFamilyFeatures(*this);
    }
    bool IsConnected() const override { return connected; }
    bool GetFeaturesChanged() const override { return featuresChanged; }
    void SetFeaturesChanged(bool changed) override { featuresChanged = changed; }
    // Notes the id and reports success without any drive; no value ever arrives in reply.
    bool RequestValue(zkx::NativeID id) override
    {
        requested.push_back(id);
        return true;
    }
    void StartMmiRead() override { ++mmiReads; }
    // Evaluated on each call, so a test may set solvane after the document has been opened.
    const zkx::DriveFamily& Family() const override { return zktest::FamilyNamed(false, solvane); }

    bool solvane = false;
    bool connected = false;
    bool featuresChanged = false;
    // Kept in the order of the requests, which the timer test compares as a whole.
    std::vector<zkx::NativeID> requested;
    int mmiReads = 0;
};

// Transfers that record the reads and writes asked of them and answer as set.
class ReadRecordingTransfers : public FrameTransfers {
public:
    // Adds to the same record as ReadParameters, so a test sees the order of the two reads as well
    // as their number.
    int ReadParameterList(wxWindow*, zkx::InverterDocumentCore&) override
    {
        reads.push_back("list");
        return listAnswer;
    }
    int ReadParameters(wxWindow*, zkx::InverterDocumentCore&) override
    {
        reads.push_back("values");
        return readAnswer;
    }
    // With 5100 the read command goes on to its next step. The tests use 5101 for a refused read,
    // after which the MMI read is left out or, for a first read, the document goes offline.
    int listAnswer = 5100;
    std::vector<std::string> reads;
    int WriteParameters(wxWindow*, zkx::InverterDocumentCore&, zkx::ParameterEditing::WhatToWrite what) override
    {
        // Stored as a number; the tests expect 3, the value of the modified data sets selection.
        writes.push_back(static_cast<int>(what));
        return 5100;
    }
    int readAnswer = 5100;
    std::vector<int> writes;
};

// Both levels are read on each call, so a test can change them while a window is open and show the
// field again. The defaults make the status bar say "User".
class LevelServices : public zktest::RecordingAppServices {
public:
    int GetAccessLevel() const override { return level; }
    int GetMaxAccessLevel() const override { return maxLevel; }
    int level = zk::kAccessUser;
    int maxLevel = zk::kAccessDeveloper;
};

// A pane that counts its refreshes.
class CountingPane : public MainPanel {
public:
    explicit CountingPane(wxWindow* parent) : MainPanel(nullptr, parent) {}
    void RefreshValues() override { ++refreshes; }
    wxWindow* GetHostWindow() override { return this; }
    int refreshes = 0;
};

// OnDraw is pure virtual in wxView, so this empty override is all that a view without a window
// needs.
class PlainView : public wxView {
public:
    void OnDraw(wxDC*) override {}
};

// The cockpit and the empty schematic share one class and differ in whether the pane has a
// document. The welcome pane therefore also counts as "empty".
std::string PaneKind(MainFrame& frame)
{
    MainPanel* pane = frame.GetCurrentPane();
    if (dynamic_cast<MainPanelConnect*>(pane))
        return "connect";
    if (dynamic_cast<ControlMainPanel*>(pane))
        return "control";
    if (dynamic_cast<SchematicMainPanel*>(pane))
        return pane->GetDocument() ? "cockpit" : "empty";
    return pane ? "other" : "none";
}

// Keeps the documents it is asked to create for a path.
class RecordingDocManager : public zkx::DocManager {
public:
    // Null tells the caller that nothing was opened, so a test sees the path and flags without
    // touching a port.
    wxDocument* CreateDocument(const wxString& path, long flags) override
    {
        created.emplace_back(path, flags);
        return nullptr;
    }
    std::vector<std::pair<wxString, long>> created;
};

// Each installation is declared after the object it installs and so is destroyed before it. The
// destructor body runs ahead of both, which means windows and documents close while services,
// factory, makers and transfers are still in place.
class MainFrameDocumentTest : public testing::Test {
protected:
    ~MainFrameDocumentTest() override
    {
        manager_.CloseDocuments(true);
        // Collected first as weak references, since destroying a window can change the list being
        // walked and may take another window with it.
        std::vector<wxWeakRef<MainFrame>> frames;
        for (zkx::DocFrame* frame : zkx::DocFrame::GetFrames())
            if (auto* mainFrame = dynamic_cast<MainFrame*>(frame))
                frames.emplace_back(mainFrame);
        for (auto& frame : frames)
            if (frame)
                frame->Destroy();
        // Destroying a top-level window is deferred by the toolkit, so events are pumped until the
        // list of frames is empty.
        zktest::PumpUntil([&] { return zkx::DocFrame::GetFrames().empty(); });
    }

    // A device document on a port, shown through its main view in a new or
    // free main window, in the given state.
    InverterDocument* Open(DocumentState state, bool devicePort = true)
    {
        auto* document =
            new InverterDocument([](zkx::DocumentShell& shell) { return std::make_unique<TrackedCore>(shell); });
        manager_.AddDocument(document);
        if (devicePort)
            document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        // Set before the view brings the document to a frame, because SetDocument looks at the
        // state: kReady waits for the next update, while others get the empty schematic at once.
        document->Core().SetState(state);
        auto* view = new InverterViewMain;
        view->OnCreate(document, 0);
        return document;
    }
    // Valid only for documents whose core was made as a TrackedCore, as Open does.
    static TrackedCore& CoreOf(InverterDocument* document) { return static_cast<TrackedCore&>(document->Core()); }
    // Valid only while the document has a view in a main window; both casts are dereferenced
    // unchecked.
    static MainFrame& FrameOf(InverterDocument* document)
    {
        return *dynamic_cast<MainFrame*>(static_cast<wxView*>(document->GetFirstView())->GetFrame());
    }
    static void Move(InverterDocument* document, DocumentState state)
    {
        // Setting the state and updating the views belong together: the frame compares states
        // during the update, so a state replaced before it would go unnoticed.
        document->Core().SetState(state);
        document->UpdateAllViews();
    }
    static zkx::StatusBar& StatusBarOf(MainFrame& frame) { return *dynamic_cast<zkx::StatusBar*>(frame.GetStatusBar()); }

    LevelServices services_;
    zk::AppServicesInstallation installation_{services_};
    RecordingDocManager manager_;
    ProgramFrameFactory factory_;
    MainFrameFactoryInstallation factoryInstallation_{factory_};
    WindowMakers windowMakers_ = MakeProgramWindowMakers();
    WindowMakersInstallation windowMakersInstallation_{windowMakers_};
    ReadRecordingTransfers transfers_;
    FrameTransfersInstallation transfersInstallation_{transfers_};
};

TEST_F(MainFrameDocumentTest, EachStateChangeReactsOnceAndARepeatDoesNothing)
{
    // newPane tells whether this step must replace the pane object, which the kind alone cannot
    // show for a repeated state.
    struct Step {
        DocumentState state;
        std::string pane;
        bool newPane;
    };
    const std::vector<std::vector<Step>> sequences = {
        {{DocumentState::kConnecting, "connect", true},
         {DocumentState::kConnecting, "connect", false},
         {DocumentState::kConnected, "empty", true},
         {DocumentState::kConnected, "empty", false},
         {DocumentState::kReady, "cockpit", true},
         {DocumentState::kReady, "cockpit", false}},
        // Other states leave the pane; coming back reacts again.
        {{DocumentState::kConnecting, "connect", true},
         {DocumentState::kReconnecting, "connect", false},
         {DocumentState::kConnecting, "connect", true}},
    };
    for (const auto& sequence : sequences) {
        // kOpening differs from the first step of either sequence, so the first Move counts as a
        // change and replaces the empty schematic with the connect pane.
        InverterDocument* document = Open(DocumentState::kOpening);
        MainFrame& frame = FrameOf(document);
        for (const Step& step : sequence) {
            SCOPED_TRACE(static_cast<int>(step.state));
            // A pane made in place of a destroyed one may take its address.
            const wxWeakRef<MainPanel> before(frame.GetCurrentPane());
            Move(document, step.state);
            EXPECT_EQ(PaneKind(frame), step.pane);
            // If the old pane was destroyed the weak reference is null, so a new pane differs from
            // it even at the same address. If nothing was rebuilt, both sides are the same pane.
            EXPECT_EQ(frame.GetCurrentPane() != before.get(), step.newPane);
            EXPECT_EQ(frame.GetLastDocumentState(), static_cast<int32_t>(step.state));
        }
        manager_.CloseDocument(document, true);
    }
}

// Filters by handler, because the bars of the window register listeners of their own on the same
// document.
std::vector<zkx::ValueListenerEntry> ListenersOf(const InverterDocument& document, zkx::ListenerHandle handle)
{
    std::vector<zkx::ValueListenerEntry> entries;
    for (const zkx::ValueListenerEntry& entry : document.Core().Listeners().GetValueListeners())
        if (entry.handler == handle)
            entries.push_back(entry);
    return entries;
}

TEST_F(MainFrameDocumentTest, AReadyDocumentIsSetUpAtTheUpdateAfterItArrives)
{
    // A device document: listeners, state and level fields.
    InverterDocument* device = Open(DocumentState::kReady);
    MainFrame& frame = FrameOf(device);
    // The document arrived ready, so SetDocument left 0 and built no pane; the update below does
    // the set-up.
    EXPECT_EQ(frame.GetLastDocumentState(), 0);
    device->UpdateAllViews();
    EXPECT_EQ(PaneKind(frame), "cockpit");
    // Converted to wxEvtHandler first, as the frame does when it registers, so that both sides
    // compare the same base pointer.
    const auto self = static_cast<zkx::ListenerHandle>(static_cast<wxEvtHandler*>(&frame));
    // In order of registration: the drive id value, then the drive state, both under the frame's
    // document event id.
    const std::vector<zkx::ValueListenerEntry> expected = {{self, 8182, 0x10002}, {self, 8182, 0x70058}};
    EXPECT_EQ(ListenersOf(*device, self), expected) << "the bars listen for themselves";
    zkx::StatusBar& statusBar = StatusBarOf(frame);
    EXPECT_NE(statusBar.FindFieldTextCtrl(6046), nullptr);
    ASSERT_NE(statusBar.FindFieldTextCtrl(6047), nullptr);
    EXPECT_EQ(statusBar.FindFieldTextCtrl(6047)->GetValue(), "User");

    // Given again, the document is set up again at the next update.
    const wxWeakRef<MainPanel> cockpit(frame.GetCurrentPane());
    frame.SetDocument(device);
    EXPECT_EQ(frame.GetLastDocumentState(), 0);
    // Setting a ready document again resets the remembered state but keeps the present cockpit
    // until the update.
    EXPECT_EQ(frame.GetCurrentPane(), cockpit.get());
    device->UpdateAllViews();
    EXPECT_NE(frame.GetCurrentPane(), cockpit.get());
    EXPECT_EQ(PaneKind(frame), "cockpit");

    // A file: the cockpit, no listeners, no state field.
    InverterDocument* file = Open(DocumentState::kReady, false);
    MainFrame& fileFrame = FrameOf(file);
    // The first window still shows the device document, so the file must get a window of its own.
    ASSERT_NE(&fileFrame, &frame);
    file->UpdateAllViews();
    EXPECT_EQ(PaneKind(fileFrame), "cockpit");
    EXPECT_TRUE(ListenersOf(*file, static_cast<wxEvtHandler*>(&fileFrame)).empty());
    EXPECT_EQ(StatusBarOf(fileFrame).FindFieldTextCtrl(6046), nullptr);

    // A document that is not ready shows the empty schematic at once.
    InverterDocument* connecting = Open(DocumentState::kOpening);
    // No update has run here; the pane comes straight from SetDocument.
    EXPECT_EQ(PaneKind(FrameOf(connecting)), "empty");
}

TEST_F(MainFrameDocumentTest, ADocumentOfflineWithoutDataIsReportedAndClosed)
{
    struct Case {
        DocumentState state;
        bool quiet;
        // The connect failed and showed its own cause: E122 is only logged.
        bool connectFailureShown;
    };
    // The cases are a plain loss that shows a message box, a quiet run, and a loss after a connect
    // failure. All three log E122 exactly once, but only the first may show a box.
    for (const Case& c : {Case{DocumentState::kDisconnected, false, false},
                          Case{DocumentState::kDisconnectedAutoPort, true, false},
                          Case{DocumentState::kDisconnected, false, true}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << " " << c.connectFailureShown);
        services_.quiet = c.quiet;
        services_.messageBoxes.clear();
        services_.loggedErrors.clear();
        InverterDocument* document = Open(DocumentState::kConnecting);
        wxWeakRef<MainFrame> frame(&FrameOf(document));
        // Takes the frame through kConnecting first, so the loss below is a change of state seen
        // from a connect pane.
        document->UpdateAllViews();
        ASSERT_EQ(PaneKind(*frame), "connect");
        if (c.connectFailureShown)
            Move(document, DocumentState::kConnectFailed);
        // The update reports E122 at once but only queues the close, so the log and the boxes can
        // be checked before any event is pumped.
        Move(document, c.state);

        const std::wstring e122 = zkx::texts::application::E122.GetText();
        ASSERT_EQ(services_.loggedErrors.size(), 1u);
        EXPECT_EQ(services_.loggedErrors[0], e122);
        if (c.quiet || c.connectFailureShown) {
            EXPECT_TRUE(services_.messageBoxes.empty());
        } else {
            ASSERT_EQ(services_.messageBoxes.size(), 1u);
            EXPECT_EQ(services_.messageBoxes[0].message, e122);
            EXPECT_EQ(services_.messageBoxes[0].style, zk::message_style::kError);
        }
        // The posted close command closes the document; the welcome returns.
        ASSERT_TRUE(zktest::PumpUntil([&] { return manager_.GetDocuments().empty(); }));
        // This is the only main window, and it must outlive its document.
        ASSERT_TRUE(frame);
        EXPECT_FALSE(frame->HasDocument());
        EXPECT_EQ(frame->GetTitle(), MainFrame::WindowTitle());
        EXPECT_EQ(PaneKind(*frame), "empty");
    }
}

TEST_F(MainFrameDocumentTest, AReconnectionWritesTheOfflineEditsOnceWhenAutoWriteIsChecked)
{
    struct Case {
        bool checked;
        bool returningThread;
        std::vector<int> writes;
    };
    // Only a checked box without a returning thread may write. The expected 3 appears once
    // although two updates follow the reconnection.
    for (const Case& c : {Case{true, false, {3}}, Case{false, false, {}}, Case{true, true, {}}}) {
        SCOPED_TRACE(std::to_string(c.checked) + std::to_string(c.returningThread));
        transfers_.writes.clear();
        InverterDocument* document = Open(DocumentState::kReady);
        MainFrame& frame = FrameOf(document);
        // The set-up of the ready document runs first; then the test's own
        // box stands alone, without the tool bar's.
        document->UpdateAllViews();
        frame.GetMainToolBar().Destroy();
        auto* box = new wxCheckBox(&frame, MainFrame::kAutoWriteCheckBoxId, "AutoWrite");
        Access::AutoWriteBox(frame) = box;
        TrackedCore& core = CoreOf(document);
        core.connected = true;
        core.SetAutoWrite(c.checked);
        // Setting the flag on the core is enough to refresh the frame, with no update called here.
        // The bar goes from 1 to 2 in that refresh, yet nothing is written: the box is still
        // unchecked when the frame tests it and takes the flag only afterwards.
        EXPECT_EQ(box->IsChecked(), c.checked);
        EXPECT_EQ(StatusBarOf(frame).GetConnectionState(), 2);

        // With the link down the update puts the bar at 1, the value the frame needs to recognise
        // the reconnection.
        core.connected = false;
        document->UpdateAllViews();
        EXPECT_EQ(StatusBarOf(frame).GetConnectionState(), 1);
        core.connected = true;
        core.Connection().SetThreadReturning(c.returningThread);
        // The first update sees 1 with a live link and may write, then sets 2. The second sees 2
        // and must not write again.
        document->UpdateAllViews();
        document->UpdateAllViews();
        EXPECT_EQ(StatusBarOf(frame).GetConnectionState(), 2);
        EXPECT_EQ(transfers_.writes, c.writes);
        // Cleared before the box goes, so that closing the document does not reach a destroyed
        // control through the tool bar.
        Access::AutoWriteBox(frame) = nullptr;
        box->Destroy();
        manager_.CloseDocument(document, true);
    }
}

TEST_F(MainFrameDocumentTest, TheAutoWriteBoxSetsTheFlagAndWritesWhenChecked)
{
    InverterDocument* document = Open(DocumentState::kReady);
    MainFrame& frame = FrameOf(document);
    // The set-up of the ready document runs first; then the test's own box
    // stands alone, without the tool bar's.
    document->UpdateAllViews();
    frame.GetMainToolBar().Destroy();
    wxCommandEvent click(wxEVT_CHECKBOX, MainFrame::kAutoWriteCheckBoxId);
    // Without the box the flag goes off.
    document->Core().SetAutoWrite(true);
    // With the tool bar destroyed the frame finds no box, so the handler ends after it has cleared
    // the flag and writes nothing.
    frame.ProcessWindowEvent(click);
    EXPECT_FALSE(document->Core().IsAutoWrite());

    auto* box = new wxCheckBox(&frame, MainFrame::kAutoWriteCheckBoxId, "AutoWrite");
    Access::AutoWriteBox(frame) = box;
    // SetValue sends no event, so the click is delivered by hand after the box has its new value,
    // as with a real click.
    box->SetValue(true);
    frame.ProcessWindowEvent(click);
    EXPECT_TRUE(document->Core().IsAutoWrite());
    box->SetValue(false);
    frame.ProcessWindowEvent(click);
    EXPECT_FALSE(document->Core().IsAutoWrite());
    // Three clicks were handled, but only the one with a checked box may write, hence a single
    // entry.
    EXPECT_EQ(transfers_.writes, std::vector<int>{3});
    Access::AutoWriteBox(frame) = nullptr;
}

TEST_F(MainFrameDocumentTest, TheTimerAsksAReadyDriveForItsStateAndDataSet)
{
    struct Case {
        DocumentState state;
        bool devicePort;
        bool dataSetParameter;
        std::vector<zkx::NativeID> requested;
    };
    // The state 0x70058 is asked of any ready drive on a port; 0x700C2 is added only when the
    // document has that parameter. A file and a drive that is only connected are asked nothing.
    const std::vector<Case> cases = {
        {DocumentState::kReady, true, false, {0x70058}},
        {DocumentState::kReady, true, true, {0x70058, 0x700C2}},
        {DocumentState::kReady, false, true, {}},
        {DocumentState::kConnected, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        InverterDocument* document = Open(c.state, c.devicePort);
        if (c.dataSetParameter)
            document->Core().GetParameters()->CreateAndSet(0x700C2, L"value", zk::VariantValue(int32_t{1}),
                                                           zk::PropertySetMode::kCreateOrStore, nullptr);
        MainFrame& frame = FrameOf(document);
        // The event is built by hand, so the test does not wait for a real tick. The cast is
        // needed because the accessor gives a const timer and the event takes a mutable one.
        wxTimerEvent tick(const_cast<wxTimer&>(frame.GetTicks().GetTimer()));
        frame.ProcessWindowEvent(tick);
        EXPECT_EQ(CoreOf(document).requested, c.requested);
        manager_.CloseDocument(document, true);
    }
}

TEST_F(MainFrameDocumentTest, TheRefreshTickRefreshesThePaneOfAReadyDriveOnly)
{
    struct Case {
        DocumentState state;
        bool devicePort;
        int refreshes;
    };
    // Each row after the first breaks one condition: a ready document without a port, then a port
    // whose document is still connecting.
    for (const Case& c : {Case{DocumentState::kReady, true, 1}, Case{DocumentState::kReady, false, 0},
                          Case{DocumentState::kConnecting, true, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        InverterDocument* document = Open(c.state, c.devicePort);
        MainFrame& frame = FrameOf(document);
        // The pane that came with the document is removed first, so the counting pane takes its
        // place as the current one.
        frame.RemovePane();
        auto* pane = new CountingPane(&frame);
        Access::CurrentPane(frame) = pane;
        wxCommandEvent tick(zkxEVT_REFRESH_TIMER, MainFrame::kRefreshTimerId);
        frame.ProcessWindowEvent(tick);
        EXPECT_EQ(pane->refreshes, c.refreshes);
        manager_.CloseDocument(document, true);
    }
}

TEST_F(MainFrameDocumentTest, ValueNotificationsBlinkTheLampAndShowTheState)
{
    InverterDocument* document = Open(DocumentState::kReady);
    MainFrame& frame = FrameOf(document);
    CoreOf(document).connected = true;
    document->UpdateAllViews();
    zkx::StatusBar& statusBar = StatusBarOf(frame);
    // The shown state starts out equal to the connection state of a live link, so a difference
    // below comes from the notification.
    ASSERT_EQ(statusBar.GetShownState(), 2);
    wxCommandEvent activity(wxEVT_COMMAND_ENTER, MainFrame::kDocumentEventId);
    // The id of the drive id value, which signals activity only while the link is connected.
    activity.SetInt(0x10002);
    frame.ProcessWindowEvent(activity);
    EXPECT_NE(statusBar.GetShownState(), 2);
}

TEST_F(MainFrameDocumentTest, AFeatureChangeRebuildsEveryMainWindowOnce)
{
    InverterDocument* first = Open(DocumentState::kReady);
    InverterDocument* second = Open(DocumentState::kReady);
    first->UpdateAllViews();
    second->UpdateAllViews();
    // Weak references turn null when the old windows are destroyed, which is how the rebuild is
    // awaited below.
    wxWeakRef<MainFrame> firstFrame(&FrameOf(first));
    wxWeakRef<MainFrame> secondFrame(&FrameOf(second));
    // Only the second document reports a change, yet both windows must be rebuilt.
    CoreOf(second).featuresChanged = true;
    wxCommandEvent notice(wxEVT_COMMAND_ENTER, MainFrame::kDocumentEventId);
    notice.SetInt(0x70058);
    secondFrame->ProcessWindowEvent(notice);
    // The flag is already clear when the handler returns, although the old windows still wait for
    // their queued exit.
    EXPECT_FALSE(CoreOf(second).featuresChanged);
    // A second notice finds the report cleared.
    secondFrame->ProcessWindowEvent(notice);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !firstFrame && !secondFrame; }));

    // The other window was rebuilt first.
    std::vector<InverterDocument*> shown;
    for (zkx::DocFrame* frame : zkx::DocFrame::GetFrames())
        shown.push_back(dynamic_cast<InverterDocument*>(frame->GetDocument()));
    // New windows join the end of the list, so its order is the order of rebuilding: the other
    // window first, then the one that received the notice.
    EXPECT_EQ(shown, (std::vector<InverterDocument*>{first, second}));
    EXPECT_EQ(PaneKind(FrameOf(first)), "cockpit");
    EXPECT_EQ(PaneKind(FrameOf(second)), "cockpit");
}

TEST_F(MainFrameDocumentTest, ARebuiltWindowKeepsDocumentViewPlaceAndTexts)
{
    InverterDocument* document = Open(DocumentState::kReady);
    document->UpdateAllViews();
    wxWeakRef<MainFrame> old(&FrameOf(document));
    wxView* view = document->GetFirstView();
    old->SetSize(wxRect(50, 70, 900, 640));
    // The window system may apply a new size later, so the place is read only after the frame
    // reports it.
    ASSERT_TRUE(zktest::PumpUntil([&] { return old->GetSize() == wxSize(900, 640); }));
    const wxRect placed = old->GetRect();
    old->GetSideBarController().SetText("Pumps");
    old->GetTaskBarController().SetTaskText("errorpanel");

    old->RecreateFrame(true);
    // The newest frame is last in the list, and the old one is still there because its exit is
    // only queued.
    auto* rebuilt = dynamic_cast<MainFrame*>(zkx::DocFrame::GetFrames().back());
    ASSERT_NE(rebuilt, old.get());
    std::vector<wxString> replayed;
    // The task text was queued to the new window and not yet delivered, so a handler bound now
    // still receives it.
    rebuilt->Bind(zkxEVT_COMMAND, [&](zkxCommandEvent& event) { replayed.push_back(event.GetString()); });
    ASSERT_TRUE(zktest::PumpUntil([&] { return !old; }));

    EXPECT_EQ(rebuilt->GetDocument(), document);
    EXPECT_EQ(rebuilt->GetView(), view);
    // The link is checked from both ends: the frame must hold the view, and the view must name the
    // new frame instead of the old one.
    EXPECT_EQ(view->GetFrame(), rebuilt);
    EXPECT_EQ(rebuilt->GetSize(), placed.GetSize());
    EXPECT_EQ(rebuilt->GetSideBarController().GetText(), "Pumps");
    EXPECT_EQ(replayed, std::vector<wxString>{"errorpanel"});
    EXPECT_EQ(PaneKind(*rebuilt), "cockpit");
    EXPECT_EQ(zkx::DocFrame::GetFrames().size(), 1u);
}

TEST_F(MainFrameDocumentTest, TheAccessLevelFieldNamesTheLevel)
{
    InverterDocument* document = Open(DocumentState::kReady);
    document->UpdateAllViews();
    MainFrame& frame = FrameOf(document);
    zkx::StatusBar& statusBar = StatusBarOf(frame);
    // Levels 1 to 5 each have a name. The level is changed behind the frame's back, so each step
    // shows the field again to pick it up.
    const std::vector<std::pair<int, wxString>> names = {
        {1, "MMI"}, {2, "User"}, {3, "OEM"}, {4, "Application"}, {5, "Developer"}};
    for (const auto& [level, name] : names) {
        services_.level = level;
        Access::ShowAccessLevelField(frame);
        ASSERT_NE(statusBar.FindFieldTextCtrl(6047), nullptr);
        EXPECT_EQ(statusBar.FindFieldTextCtrl(6047)->GetValue(), name);
    }
    EXPECT_TRUE(services_.loggedErrors.empty());

    // 7 has no name: the field turns empty and an error is logged. It is shown twice to check that
    // the same unknown level is logged only once.
    services_.level = 7;
    Access::ShowAccessLevelField(frame);
    Access::ShowAccessLevelField(frame);
    EXPECT_EQ(statusBar.FindFieldTextCtrl(6047)->GetValue(), "");
    ASSERT_EQ(services_.loggedErrors.size(), 1u);
    EXPECT_TRUE(services_.loggedErrors[0].starts_with(L"E99998")) << services_.loggedErrors[0];

    // With the highest available level down at 2 the field is removed altogether, whatever the
    // current level is.
    services_.maxLevel = 2;
    Access::ShowAccessLevelField(frame);
    EXPECT_EQ(statusBar.FindFieldTextCtrl(6047), nullptr);
}

TEST_F(MainFrameDocumentTest, EachDoubleClickOnTheManualFieldOpensOneControlPane)
{
    InverterDocument* document = Open(DocumentState::kReady);
    // Created before the first update, so that the status bar has a manual field by the time it is
    // looked up.
    document->Core().GetParameters()->CreateAndSet(0xD0005, L"manual override", zk::VariantValue(true),
                                                   zk::PropertySetMode::kCreateOrStore, nullptr);
    document->UpdateAllViews();
    // The frame binds the field on each update; this second one would leave two bindings if the
    // first were not taken into account.
    document->UpdateAllViews();
    MainFrame& frame = FrameOf(document);
    wxTextCtrl* field = StatusBarOf(frame).FindFieldTextCtrl(6045);
    ASSERT_NE(field, nullptr);
    for (int click = 0; click < 2; ++click) {
        const wxWeakRef<MainPanel> before(frame.GetCurrentPane());
        wxMouseEvent doubleClick(wxEVT_LEFT_DCLICK);
        field->ProcessWindowEvent(doubleClick);
        EXPECT_EQ(PaneKind(frame), "control");
        // Each click must build a fresh pane even when a control pane is already shown.
        EXPECT_NE(frame.GetCurrentPane(), before.get());
    }
    // Counted last, because counting removes the bindings the clicks above rely on.
    EXPECT_EQ(Access::ManualFieldBindings(frame, *field), 1);
}

TEST_F(MainFrameDocumentTest, TheReadRequestReadsTheDocumentOfItsWindowOnly)
{
    ProgramMainWindowRequests requests;
    struct Case {
        int readAnswer;
        DocumentState after;
        int mmiReads;
    };
    // An accepted read leaves the document connected and starts one MMI read. A refused one takes
    // the document offline, which leads to E122 and the posted close.
    for (const Case& c : {Case{5100, DocumentState::kConnected, 1}, Case{5101, DocumentState::kDisconnected, 0}}) {
        SCOPED_TRACE(c.readAnswer);
        transfers_.readAnswer = c.readAnswer;
        services_.quiet = true;
        InverterDocument* document = Open(DocumentState::kConnected);
        document->UpdateAllViews();
        // The request only queues a command for the window that shows this document, so both
        // branches below pump for the outcome.
        requests.RequestReadParameters(document->Core());
        if (c.after == DocumentState::kConnected) {
            ASSERT_TRUE(zktest::PumpUntil([&] { return CoreOf(document).mmiReads == c.mmiReads; }));
            EXPECT_EQ(document->Core().GetState(), c.after);
            manager_.CloseDocument(document, true);
        } else {
            // Offline after the refused first read: E122, and the document goes.
            ASSERT_TRUE(zktest::PumpUntil([&] { return manager_.GetDocuments().empty(); }));
            ASSERT_FALSE(services_.loggedErrors.empty());
            EXPECT_EQ(services_.loggedErrors.back(), zkx::texts::application::E122.GetText());
        }
    }

    // A request for a document the window no longer shows is dropped.
    transfers_.readAnswer = 5100;
    InverterDocument* shown = Open(DocumentState::kConnected);
    auto* stale = new wxCommandEvent(wxEVT_MENU, MainFrame::kReadCommandId);
    int other = 0;
    // The address of a local variable matches no document, so the command names something the
    // window does not show.
    stale->SetClientData(&other);
    wxQueueEvent(&FrameOf(shown), stale);
    // Nothing is expected to happen, so there is no condition to wait for; a fixed time gives the
    // command its chance to arrive.
    zktest::Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(CoreOf(shown).mmiReads, 0);
}

TEST_F(MainFrameDocumentTest, DeviceConnectOpensThePortSilentlyAndKeepsPortsOutOfTheRecentFiles)
{
    manager_.AddFileToHistory("/data/drive.inv");
    // A port entry placed in the history on purpose: the connect must remove it and leave the real
    // file, so one entry remains.
    manager_.AddFileToHistory("serial.ziv:COM3");
    InverterDocument* document = Open(DocumentState::kReady);
    MainFrame& frame = FrameOf(document);
    ProgramMainWindowRequests requests;
    requests.RequestDeviceConnect(L"serial.ziv:COM3");
    ASSERT_TRUE(zktest::PumpUntil([&] { return !manager_.created.empty(); }));
    ASSERT_EQ(manager_.created.size(), 1u);
    EXPECT_EQ(manager_.created[0].first, "serial.ziv:COM3");
    // The silent flag keeps the document manager from asking the user anything while it opens the
    // port.
    EXPECT_EQ(manager_.created[0].second, wxDOC_SILENT);
    ASSERT_EQ(manager_.GetHistoryFilesCount(), 1u);
    EXPECT_EQ(manager_.GetHistoryFile(0), "/data/drive.inv");

    // Without a document, or with another command name, nothing opens.
    zkxCommandEvent other(L"devicedisconnect(COM4)");
    frame.ProcessWindowEvent(other);
    manager_.CloseDocument(document, true);
    zkxCommandEvent orphan(L"deviceconnect(COM4)");
    // The command name is right this time, but the window has no document any more, so the request
    // must be ignored.
    frame.ProcessWindowEvent(orphan);
    EXPECT_EQ(manager_.created.size(), 1u);
}

TEST_F(MainFrameDocumentTest, TheReadCommandReadsTheListFirstForSolvaneAndStopsAFailedFirstRead)
{
    struct Case {
        bool solvane;
        DocumentState state;
        int listAnswer;
        int readAnswer;
        std::vector<std::string> reads;
        int mmiReads;
        DocumentState after;
    };
    // A drive that is not solvane skips the list. In the fourth row the list fails during the
    // first read, so the values are not read and the document goes offline. In the fifth the
    // document is already ready, so the same failure stops neither the values nor the MMI read.
    const std::vector<Case> cases = {
        {false, DocumentState::kReady, 5100, 5100, {"values"}, 1, DocumentState::kReady},
        {false, DocumentState::kReady, 5100, 5101, {"values"}, 0, DocumentState::kReady},
        {true, DocumentState::kConnected, 5100, 5100, {"list", "values"}, 1, DocumentState::kConnected},
        {true, DocumentState::kConnected, 5101, 5100, {"list"}, 0, DocumentState::kDisconnected},
        {true, DocumentState::kReady, 5101, 5100, {"list", "values"}, 1, DocumentState::kReady},
    };
    services_.quiet = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.solvane) + " " + std::to_string(static_cast<int>(c.state)));
        transfers_.reads.clear();
        transfers_.listAnswer = c.listAnswer;
        transfers_.readAnswer = c.readAnswer;
        InverterDocument* document = Open(c.state);
        TrackedCore& core = CoreOf(document);
        core.solvane = c.solvane;
        wxCommandEvent read(wxEVT_MENU, MainFrame::kReadCommandId);
        // Sent without client data, unlike the stale request in the test above, so it applies to
        // whatever document the window shows.
        FrameOf(document).ProcessWindowEvent(read);
        EXPECT_EQ(transfers_.reads, c.reads);
        EXPECT_EQ(core.mmiReads, c.mmiReads);
        EXPECT_EQ(core.GetState(), c.after);
        manager_.CloseDocument(document, true);
    }
}

TEST_F(MainFrameDocumentTest, ThePostedCloseClosesOnlyTheDocumentItNames)
{
    services_.quiet = true;
    InverterDocument* failing = Open(DocumentState::kConnecting);
    wxWeakRef<MainFrame> frame(&FrameOf(failing));
    failing->UpdateAllViews();
    // This update queues a close that names the failing document; nothing is pumped yet, so it is
    // still pending when the document is closed by hand.
    Move(failing, DocumentState::kDisconnected);
    // Closed by hand before the posted close arrives, while a document
    // shown elsewhere is current.
    manager_.CloseDocument(failing, true);
    auto* other =
        new InverterDocument([](zkx::DocumentShell& shell) { return std::make_unique<TrackedCore>(shell); });
    manager_.AddDocument(other);
    auto* view = new PlainView;
    view->SetDocument(other);
    // Makes the other document the manager's current one, which is what a close that named no
    // document would hit.
    manager_.ActivateView(view);
    ASSERT_TRUE(frame);
    // The pending close arrives during this wait. Its document is gone, so the frame swallows the
    // command and the other document stays open.
    zktest::Pump(std::chrono::milliseconds(200));
    ASSERT_EQ(manager_.GetDocuments().size(), 1u);
    EXPECT_EQ(manager_.GetDocuments().front(), other);
}

} // namespace
