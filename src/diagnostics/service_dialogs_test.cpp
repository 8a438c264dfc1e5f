/*
 * Exercises the service dialogs against a fake family document, without a drive. A test puts
 * values or options into the document, presses buttons through synthesised events, and then looks
 * at the controls, the recorded hooks and writes, and the recorded message boxes. Replies are
 * played by hand: pending writes are answered by token, confirmed operations by events posted to
 * the dialog's reply target. The last test goes through the window table and records the dialogs
 * instead of running them.
 */
#include "diagnostics/diagnostics_windows.h"
#include "diagnostics/drive_name_dialogs.h"
#include "diagnostics/service_confirmation_dialogs.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "shell/solvane_documents.h"
#include "shell/window_makers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "model/fake_family_document_test_support.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/controls/controls_test_support.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace std::chrono_literals;
using zktest::FakeFamilyDocument;

// The fake document's request hook prints these ids in hex, so a read of the first is recorded as
// "request 0x160001".
constexpr zkx::NativeID kProfinetId = 0x160001;
constexpr zkx::NativeID kBluetoothId = 0x200BD;

// Gives each test a shown parent frame, a document with a fake core and a recorder for message
// boxes. Members are destroyed in reverse order: the document goes first, then the installation,
// and last the services it refers to.
struct ServiceDialogs : ::testing::Test {
    void SetUp() override
    {
        main = zkx::test::ShowFrame(wxSize(500, 400));
        ASSERT_TRUE(zkx::test::WaitShown(main));
        document = std::make_unique<InverterDocument>(
            [](zkx::DocumentShell& shell) { return std::make_unique<FakeFamilyDocument>(shell); });
        Core().requestsSucceed = true;
        Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    }
    void TearDown() override
    {
        // Destroy only schedules the deletion of a top-level window, so the events are pumped to
        // let it happen while the document still exists.
        main->Destroy();
        zktest::Pump(20ms);
    }
    // The unchecked cast holds because the factory in SetUp makes a FakeFamilyDocument.
    FakeFamilyDocument& Core() { return static_cast<FakeFamilyDocument&>(document->Core()); }
    // The drive's answer to a read: the property set and its listeners told.
    void Arrive(zkx::NativeID id, const wchar_t* key, const std::wstring& text)
    {
        // The value is stored before the listeners are told, so a dialog that reads it on the
        // event finds the new one. The pump then gives queued events time to reach the dialog.
        Core().Put(id, key, zk::VariantValue(text));
        Core().Notify(id);
        zktest::Pump(50ms);
    }
    // For the name dialogs only: in a confirmation dialog 6050 is the id of the action button, and
    // the unchecked cast would be wrong there.
    static wxTextCtrl* Text(wxDialog& dialog) { return static_cast<wxTextCtrl*>(dialog.FindWindow(6050)); }
    static wxWindow* Write(wxDialog& dialog) { return dialog.FindWindow(6052); }
    static wxString Status(wxDialog& dialog)
    {
        // Finds the bar by the window name that LayOutServiceDialog gives it, as its id is
        // wxID_ANY.
        return static_cast<wxStatusBar*>(dialog.FindWindowByName("statusBar", &dialog))->GetStatusText(0);
    }
    // Runs the button's handlers before it returns, without mouse or event queue. It does not look
    // at whether the button is enabled, so a test that cares has to check IsEnabled itself.
    static void Press(wxDialog& dialog, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog.FindWindow(id));
        dialog.FindWindow(id)->ProcessWindowEvent(event);
    }
    std::vector<std::wstring> Messages() const
    {
        std::vector<std::wstring> texts;
        for (const auto& box : services.messageBoxes)
            texts.push_back(box.message);
        return texts;
    }

    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    wxFrame* main = nullptr;
    std::unique_ptr<InverterDocument> document;
};

// Follows one name from the first request through arrival, typing and writing to a failed reply.
// The order matters, since each step starts from the text and the hooks the one before left.
TEST_F(ServiceDialogs, ProfinetNameIsReadCheckedWhileTypedAndWritten)
{
    Core().Put(kProfinetId, L"value", zk::VariantValue(std::wstring(L"old")));
    // Without this option the write button would stay disabled even for a valid name, as the next
    // test shows.
    Core().Values().SetOption(L"FeatureWriteProfiNetName", zk::VariantValue(true));
    ProfinetNameDialog dialog(document.get(), main, "PROFINET Name : Inverter");
    // Constructing the dialog already asks for the name. TakeHooks also empties the record, so
    // later checks see only what came after.
    EXPECT_EQ(Core().TakeHooks(), std::vector<std::string>{"request 0x160001"});
    // The mask checks that these style bits are all set and leaves the others open.
    EXPECT_EQ(dialog.GetWindowStyleFlag() & 0x20401C00, 0x20401C00);
    EXPECT_FALSE(Write(dialog)->IsEnabled());

    Arrive(kProfinetId, L"value", L"plc-1.line-2");
    EXPECT_EQ(Text(dialog)->GetValue(), "plc-1.line-2");
    EXPECT_EQ(Status(dialog), "");
    EXPECT_TRUE(Write(dialog)->IsEnabled());

    // SetValue raises the same text event as typing, so the check has run when it returns.
    // Positions count from 1: the capital P is the first character outside a-z, 0-9, '-' and '.'.
    Text(dialog)->SetValue("PLC1");
    EXPECT_EQ(Status(dialog), "Invalid character at position 1");
    EXPECT_FALSE(Write(dialog)->IsEnabled());
    // Each character is allowed here, but five labels are one more than the four a name may have,
    // so the message concerns the whole name.
    Text(dialog)->SetValue("a.b.c.d.e");
    EXPECT_EQ(Status(dialog), "Invalid PROFINET name");

    // A value event of another id leaves the text alone.
    wxCommandEvent other(wxEVT_COMMAND_ENTER, DriveNameDialog::kValueEvent);
    // The event carries the id of the value that changed. Were it taken for the dialog's own, the
    // stored "plc-1.line-2" would replace the typed text.
    other.SetInt(static_cast<int>(kBluetoothId));
    dialog.ProcessWindowEvent(other);
    EXPECT_EQ(Text(dialog)->GetValue(), "a.b.c.d.e");

    Text(dialog)->SetValue("plc-2");
    ASSERT_TRUE(Write(dialog)->IsEnabled());
    Press(dialog, DriveNameDialog::kWriteId);
    ASSERT_EQ(Core().writes.size(), 1u);
    EXPECT_EQ(Core().writes[0].id, kProfinetId);
    EXPECT_EQ(Core().writes[0].key, L"value");
    EXPECT_EQ(Core().writes[0].eventId, DriveNameDialog::kWriteResultEvent);
    // The new name is in the document's values as soon as the button is pressed, before a reply
    // arrives.
    EXPECT_EQ(Core().Values().GetString(kProfinetId, L"value", L""), L"plc-2");

    // A failed write is reported; the dialog and its text stay.
    ASSERT_EQ(Core().Listeners().GetPendingWrites().size(), 1u);
    // The reply is matched to its write by id and token; 3 stands for a result other than success.
    Core().Listeners().NotifyPendingWrite(kProfinetId, Core().Listeners().GetPendingWrites()[0].token, 3);
    zktest::Pump(50ms);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].message, Core().Values().FormatParameterError(3, kProfinetId));
    EXPECT_EQ(Text(dialog)->GetValue(), "plc-2");

    // Exactly one request also shows that neither the typing, the write nor its failure had asked
    // for the name again.
    Press(dialog, DriveNameDialog::kReadId);
    EXPECT_EQ(Core().TakeHooks(), std::vector<std::string>{"request 0x160001"});
}

// Validity and permission are separate: a valid name leaves the status empty while the button
// stays disabled until the document allows writing.
TEST_F(ServiceDialogs, ProfinetWriteFollowsTheDocumentsOptions)
{
    Core().Put(kProfinetId, L"value", zk::VariantValue(std::wstring()));
    ProfinetNameDialog dialog(document.get(), main, "PROFINET Name : Inverter");
    Arrive(kProfinetId, L"value", L"plc-1");
    EXPECT_EQ(Status(dialog), "");
    EXPECT_FALSE(Write(dialog)->IsEnabled()) << "writing is not allowed";

    // An empty name is refused as long as the extended option is off.
    Text(dialog)->SetValue("");
    EXPECT_EQ(Status(dialog), "Invalid PROFINET name");
    Core().Values().SetOption(L"FeatureProfiNetNameExtended", zk::VariantValue(true));
    Core().Values().SetOption(L"FeatureWriteProfiNetName", zk::VariantValue(true));
    // Setting an option does not check the text again; a text change does. The field is already
    // empty, so it goes through "x" to make the second SetValue a real change.
    Text(dialog)->SetValue("x");
    Text(dialog)->SetValue("");
    EXPECT_EQ(Status(dialog), "");
    EXPECT_TRUE(Write(dialog)->IsEnabled());
}

// The write button needs both a valid name and an answer from the drive. The empty name stored
// beforehand does not count as that answer.
TEST_F(ServiceDialogs, BluetoothWriteWaitsForTheDrivesNameAndMarksAnEmptyOneUnused)
{
    Core().Put(kBluetoothId, L"usr_name", zk::VariantValue(std::wstring()));
    BluetoothNameDialog dialog(document.get(), main, "Bluetooth Name : Inverter");
    EXPECT_EQ(Core().TakeHooks(), std::vector<std::string>{"request 0x200BD"});
    EXPECT_FALSE(Write(dialog)->IsEnabled()) << "a click before the read would overwrite the drive's name";
    // This name keeps the rule, so only the missing answer can hold the button back.
    Text(dialog)->SetValue("Pump 1");
    EXPECT_FALSE(Write(dialog)->IsEnabled());

    // A name longer than can be typed shows in full and fails.
    Arrive(kBluetoothId, L"usr_name", L"Pump-Station");
    // The name has 12 characters against a limit of 10. The limit binds typing, not text set by
    // the program, so nothing is cut off and the check refuses it.
    EXPECT_EQ(Text(dialog)->GetValue(), "Pump-Station");
    EXPECT_EQ(Status(dialog), "Invalid Bluetooth name");
    EXPECT_FALSE(Write(dialog)->IsEnabled());

    // The drive's "no name" shows empty; an empty name is written as that marker.
    Arrive(kBluetoothId, L"usr_name", BluetoothNameDialog::kUnusedName);
    EXPECT_EQ(Text(dialog)->GetValue(), "");
    EXPECT_EQ(Status(dialog), "");
    // Unlike a PROFINET name, an empty Bluetooth name needs no option to be valid.
    ASSERT_TRUE(Write(dialog)->IsEnabled());
    Press(dialog, DriveNameDialog::kWriteId);
    ASSERT_EQ(Core().writes.size(), 1u);
    EXPECT_EQ(Core().writes[0].key, L"usr_name");
    EXPECT_EQ(Core().Values().GetString(kBluetoothId, L"usr_name", L""), BluetoothNameDialog::kUnusedName);
    // GetString answers its last argument when the key holds nothing, so "none" coming back means
    // no value was stored under this key.
    EXPECT_EQ(Core().Values().GetString(kBluetoothId, L"value", L"none"), L"none") << "the value is never written";
    // The marker stays in the document; the field goes on showing the empty name.
    EXPECT_EQ(Text(dialog)->GetValue(), "");
}

// Twelve letters are typed and the first ten remain. The dialog is shown and typed into because
// SetValue would pass by the length limit.
TEST_F(ServiceDialogs, BluetoothTypingStopsAtTenCharacters)
{
    BluetoothNameDialog dialog(document.get(), main, "Bluetooth Name : Inverter");
    dialog.Show();
    ASSERT_TRUE(zkx::test::WaitShown(&dialog));
    ASSERT_TRUE(zktest::Type(Text(dialog), "abcdefghijkl"));
    zktest::Pump(50ms);
    EXPECT_EQ(Text(dialog)->GetValue(), "abcdefghij");
}

// The status bar names a refusal; the rule under the field says what a name
// may hold before anything is typed, and follows the drive's options.
TEST_F(ServiceDialogs, EachNameDialogShowsItsRuleUnderTheField)
{
    const wxString profinetRule = "Up to 127 characters: up to four labels joined by '.', each up to 63 of a-z, "
                                  "0-9 and '-', not beginning or ending with '-'; not port-nnn, port-nnn-nnnnn or "
                                  "n.n.n.n.";
    // Answers the rule's text after checking that it lies below the field and fits the dialog's
    // width. A missing label fails the test and yields an empty string instead of a null access.
    const auto ruleOf = [](wxDialog& dialog) {
        auto* rule = dynamic_cast<wxStaticText*>(dialog.FindWindowByName("rule", &dialog));
        EXPECT_NE(rule, nullptr);
        if (!rule)
            return wxString();
        EXPECT_GT(rule->GetPosition().y, Text(dialog)->GetPosition().y) << "under the field";
        EXPECT_LE(rule->GetBestSize().GetWidth(), dialog.GetClientSize().GetWidth()) << "shown whole";
        wxString label = rule->GetLabel();
        // Line breaks become spaces, so the comparison does not depend on where the label wraps.
        label.Replace("\n", " ");
        return label;
    };
    {
        BluetoothNameDialog dialog(document.get(), main, "Bluetooth Name : Inverter");
        EXPECT_EQ(ruleOf(dialog), "Up to 10 characters: letters, digits, '-', ' ' and '_'.");
        // Six characters are within the limit; it is the '.' that the Bluetooth rule does not
        // allow.
        Arrive(kBluetoothId, L"usr_name", L"pump.1");
        EXPECT_EQ(Status(dialog), "Invalid Bluetooth name") << "the status text stays as it was";
    }
    ProfinetNameDialog dialog(document.get(), main, "PROFINET Name : Inverter");
    EXPECT_EQ(ruleOf(dialog), profinetRule);
    Core().Values().SetOption(L"FeatureProfiNetNameExtended", zk::VariantValue(true));
    // The rule is brought up to date when the text changes, so the new option shows only after
    // this call.
    Text(dialog)->SetValue("plc");
    EXPECT_EQ(ruleOf(dialog), profinetRule + " An empty name is allowed.");
}

// Two name dialogs with a read and a write each give four reports, and the deletion adds the
// fifth.
TEST_F(ServiceDialogs, WithoutADocumentReadAndWriteReportAnInternalError)
{
    ProfinetNameDialog profinet(nullptr, main, "PROFINET Name : Inverter");
    BluetoothNameDialog bluetooth(nullptr, main, "Bluetooth Name : Inverter");
    DeleteErrorHistoryDialog deletion(nullptr, main, "Delete error history : Inverter");
    for (wxDialog* dialog : {static_cast<wxDialog*>(&profinet), static_cast<wxDialog*>(&bluetooth)}) {
        Press(*dialog, DriveNameDialog::kReadId);
        Press(*dialog, DriveNameDialog::kWriteId);
    }
    Press(deletion, ServiceConfirmationDialog::kActionId);
    ASSERT_EQ(services.messageBoxes.size(), 5u);
    // Only the error code is compared, so the rest of the message may change freely.
    for (const std::wstring& message : Messages())
        EXPECT_TRUE(message.starts_with(L"E99999")) << message;
}

// Runs both confirmations through the same course: two presses, a failed reply, a successful one,
// and a reply after the dialog is gone. Each case supplies the dialog, the hook its operation
// leaves, its reply event and its failure text.
TEST_F(ServiceDialogs, ConfirmedOperationsCloseOnSuccessAndStayOnFailure)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<ServiceConfirmationDialog>(InverterDocument*, wxWindow*)> make;
        std::string hook;
        std::function<wxEvent*(int32_t)> reply;
        std::wstring failure;
    };
    const Case cases[] = {
        {"delete history",
         [](InverterDocument* d, wxWindow* p) { return std::make_unique<DeleteErrorHistoryDialog>(d, p, "t"); },
         "delete history 1", [](int32_t r) -> wxEvent* { return new ZIV::DravikDeleteErrorHistoryReplyWxEvent(r); },
         L"E261 Sending delete error history failed!"},
        {"reset EtherNet/IP",
         [](InverterDocument* d, wxWindow* p) { return std::make_unique<EthernetipParameterResetDialog>(d, p, "t"); },
         "reset ethernet/ip",
         [](int32_t r) -> wxEvent* { return new ZIV::DravikResetEthernetipParameterReplyWxEvent(r); },
         L"E263 Sending reset EtherNet/IP parameter failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.messageBoxes.clear();
        auto dialog = c.make(document.get(), main);
        // The test owns both events and posts them by reference, so the failed one can be posted a
        // second time after the dialog has been destroyed.
        const std::unique_ptr<wxEvent> failed(c.reply(3));
        const std::unique_ptr<wxEvent> succeeded(c.reply(0));
        bool stayedOpen = false;
        const int end = zktest::ShowModalAndRun(*dialog, [&] {
            // Pressing twice queues the operation twice: the button is not locked while a reply is
            // awaited.
            Press(*dialog, ServiceConfirmationDialog::kActionId);
            Press(*dialog, ServiceConfirmationDialog::kActionId);
            EXPECT_EQ(Core().TakeHooks(), (std::vector<std::string>{c.hook, c.hook}));
            // The operation has to carry this dialog's token, or its reply could not find the way
            // back.
            EXPECT_EQ(Core().lastReplyTarget, dialog->GetReplyToken());
            ASSERT_TRUE(zkx::PostToReplyTarget(dialog->GetReplyToken(), *failed));
            zktest::Pump(50ms);
            // Taken between the two replies, because the successful one ends the modal loop.
            stayedOpen = dialog->IsModal();
            ASSERT_TRUE(zkx::PostToReplyTarget(dialog->GetReplyToken(), *succeeded));
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(end, wxID_CANCEL);
        // A single message means that the failure was reported once and the success not at all.
        EXPECT_EQ(Messages(), std::vector<std::wstring>{c.failure});
        // The token is copied while the dialog lives; it may outlive the dialog, and posting to it
        // then answers false.
        const zkx::ReplyToken token = dialog->GetReplyToken();
        dialog.reset();
        EXPECT_FALSE(zkx::PostToReplyTarget(token, *failed)) << "a reply after closing reaches no window";
    }
}

TEST_F(ServiceDialogs, TheWarningsStandAsTheyAreAndCloseWritesNothing)
{
    EthernetipParameterResetDialog reset(document.get(), main, "t");
    auto* warning = static_cast<wxStaticText*>(reset.FindWindowByName("staticText", &reset));
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->GetLabel(), "This resets all EhterNet/IP parameter.\nThis process cannot be undone.");
    // The close button ends the dialog with the same result as a successful reply, so the empty
    // hook list is what shows that nothing was queued.
    const int end = zktest::ShowModalAndRun(reset, [&] { Press(reset, wxID_CANCEL); });
    EXPECT_EQ(end, wxID_CANCEL);
    EXPECT_TRUE(Core().TakeHooks().empty());
}

// A Solvane document takes none of these operations: nothing shows, nothing closes.
TEST_F(ServiceDialogs, ASolvaneDocumentShowsNothing)
{
    SolvaneDocument solvane;
    DeleteErrorHistoryDialog deletion(&solvane, main, "t");
    EthernetipParameterResetDialog reset(&solvane, main, "t");
    // The list names its element type because the two pointers have different types and it could
    // not be deduced.
    for (ServiceConfirmationDialog* dialog : std::initializer_list<ServiceConfirmationDialog*>{&deletion, &reset}) {
        bool stayed = false;
        zktest::ShowModalAndRun(*dialog, [&] {
            Press(*dialog, ServiceConfirmationDialog::kActionId);
            // Leaves time for a report or a close to come through before the state is read. The
            // test then ends the dialog itself, as no reply will.
            zktest::Pump(100ms);
            stayed = dialog->IsModal();
            dialog->EndModal(wxID_CANCEL);
        });
        EXPECT_TRUE(stayed) << (dialog == &deletion ? "deletion" : "reset");
    }
    ProfinetNameDialog profinet(&solvane, main, "t");
    BluetoothNameDialog bluetooth(&solvane, main, "t");
    zktest::Pump(100ms);
    for (wxDialog* dialog : std::initializer_list<wxDialog*>{&profinet, &bluetooth}) {
        EXPECT_TRUE(Text(*dialog)->IsEmpty());
        EXPECT_FALSE(Write(*dialog)->IsEnabled());
    }
    // A document that does not take the operation is passed over silently, whereas a null document
    // is reported as E99999.
    EXPECT_TRUE(services.messageBoxes.empty());
}

// Records which dialog each key made instead of running it.
class RecordingModalDialogs : public FrameDialogs {
public:
    // Notes the dialog's dynamic type and title during the call, so nothing refers to the dialog
    // afterwards, and answers as if it had been closed.
    int RunModal(wxDialog& dialog) override
    {
        made.push_back(typeid(dialog).name());
        titles.push_back(dialog.GetTitle());
        return wxID_CANCEL;
    }
    std::vector<std::string> made;
    std::vector<wxString> titles;
};

// The recorder is installed before the first RunDialog, so no dialog enters a modal loop that
// would wait for input. The recorded types have to come in the order of the keys, each with the
// title of the request.
TEST_F(ServiceDialogs, TheWindowTableMakesTheRealDialogs)
{
    WindowMakers makers;
    AddDiagnosticsWindows(makers);
    RecordingModalDialogs dialogs;
    const FrameDialogsInstallation installed(dialogs);
    WindowRequest request;
    request.document = document.get();
    request.parent = main;
    request.title = "caption";
    for (WindowKey key : {WindowKey::ProfinetNameDialog, WindowKey::BluetoothNameDialog,
                          WindowKey::DeleteErrorHistoryDialog, WindowKey::EthernetipParameterResetDialog})
        makers.RunDialog(key, request);
    EXPECT_EQ(dialogs.made, (std::vector<std::string>{typeid(ProfinetNameDialog).name(), typeid(BluetoothNameDialog).name(),
                                                      typeid(DeleteErrorHistoryDialog).name(),
                                                      typeid(EthernetipParameterResetDialog).name()}));
    EXPECT_EQ(dialogs.titles, std::vector<wxString>(4, "caption"));
}

} // namespace
