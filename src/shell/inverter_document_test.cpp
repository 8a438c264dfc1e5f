/*
 * Tests the document shell on a bare core, and the control warning dialog on a live screen. The
 * document tests check queued listener events, the status bar fields, and which view and window
 * the document finds. The dialog tests go through RunWarning, which queues an action, opens the
 * modal box and returns its end code. Installed application services decide whether the box
 * appears at all.
 */
#include "shell/inverter_document.h"

#include "shell/control_warning_dialog.h"
#include "model/read_progress.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zk/message/message_style.h"
#include "zkx/controls/status_bar.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The least a document needs to run: a core with an empty parameter vector and null for the base's
// last argument.
class PlainCore : public zkx::InverterDocumentCore {
public:
    explicit PlainCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
};

// Returns a bare pointer because ownership differs: some tests hold the document in a unique_ptr,
// while another leaves it to its last view.
InverterDocument* MakeDocument()
{
    return new InverterDocument([](zkx::DocumentShell& shell) { return std::make_unique<PlainCore>(shell); });
}

struct Received {
    int id;
    int integer;
    long extra;
    // Compares member by member, which lets a whole vector of events be checked in one
    // expectation.
    bool operator==(const Received&) const = default;
};

TEST(InverterDocumentTest, ListenerEventsAreQueuedCommandEnterEvents)
{
    std::unique_ptr<InverterDocument> document(MakeDocument());
    EXPECT_STREQ(document->GetClassInfo()->GetClassName(), L"InverterDocument");
    EXPECT_STREQ(document->GetClassInfo()->GetBaseClassName1(), L"Document");

    wxEvtHandler listener;
    std::vector<Received> received;
    listener.Bind(wxEVT_COMMAND_ENTER,
                  [&](wxCommandEvent& event) { received.push_back({event.GetId(), event.GetInt(), event.GetExtraLong()}); });
    // Each listener gives the id its event will carry, here 42 and 43, and the parameter it waits
    // for, which comes back as the event's integer. The 17 of the write notice arrives as the
    // extra long; the 7 used on both sides does not appear in the event.
    zkx::InverterDocumentCore& core = document->Core();
    core.Listeners().AddValueListener(&listener, 42, 0x20001);
    core.Listeners().AddPendingWrite(&listener, 43, 0x20002, 7);
    core.Listeners().NotifyValueListeners(0x20001);
    core.Listeners().NotifyPendingWrite(0x20002, 7, 17);
    EXPECT_TRUE(received.empty()) << "queued, never called during the notification";

    ASSERT_TRUE(zktest::PumpUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received, (std::vector<Received>{{42, 0x20001, 0}, {43, 0x20002, 17}}));
    // Locals are destroyed in reverse order, so the listener goes before the document and its
    // entries must leave the lists first.
    core.Listeners().RemoveListener(&listener);
}

TEST(InverterDocumentTest, StatusBarShowsManualAndReadProgressWhileThereAreAny)
{
    std::unique_ptr<InverterDocument> document(MakeDocument());
    zkx::InverterDocumentCore& core = document->Core();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "status", wxPoint(50, 50), wxSize(600, 200));
    auto* statusBar = new zkx::StatusBar(frame);
    frame->SetStatusBar(statusBar);
    frame->Show();

    document->UpdateStatusBar(frame);
    // 6045 is kManualFieldId, and 6044 is the id under which the gauge is found below. Neither may
    // exist before there is something to show.
    EXPECT_EQ(statusBar->FindWindow(6045), nullptr);
    EXPECT_EQ(statusBar->FindWindow(6044), nullptr);

    // Storing true in this parameter makes the core report a manual override.
    core.GetParameters()->CreateAndSet(0xD0005, L"manual override", zk::VariantValue(true),
                                       zk::PropertySetMode::kCreateOrStore, nullptr);
    // Position first, then range: the gauge must show 20 of 300.
    core.Attached<zkx::ReadProgress>() = {20, 300};
    document->UpdateStatusBar(frame);
    wxTextCtrl* manual = statusBar->FindFieldTextCtrl(6045);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->GetValue(), "Manual");
    EXPECT_EQ(manual->GetBackgroundColour(), wxColour(255, 255, 0));
    auto* gauge = dynamic_cast<wxGauge*>(statusBar->FindWindow(6044));
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->GetRange(), 300);
    EXPECT_EQ(gauge->GetValue(), 20);
    // The picture is taken only when the variable names a file; pumping first gives the window
    // time to paint.
    if (const char* shot = std::getenv("ZK_STATUS_SCREENSHOT")) {
        zktest::Pump(std::chrono::milliseconds(300));
        EXPECT_TRUE(zktest::TakeScreenshot(shot));
    }

    core.GetParameters()->CreateAndSet(0xD0005, L"manual override", zk::VariantValue(false),
                                       zk::PropertySetMode::kCreateOrStore, nullptr);
    // A range of 0 is below 1, so the next update must remove the gauge made earlier, just as the
    // false value removes the manual field.
    core.Attached<zkx::ReadProgress>() = {0, 0};
    document->UpdateStatusBar(frame);
    EXPECT_EQ(statusBar->FindFieldTextCtrl(6045), nullptr);
    EXPECT_EQ(statusBar->FindWindow(6044), nullptr);
    frame->Destroy();
}

// wxView leaves OnDraw pure virtual, so even a view that draws nothing has to define it.
class NamedView : public wxView {
public:
    explicit NamedView(const wxString& name) { SetViewName(name); }
    void OnDraw(wxDC*) override {}
};

TEST(InverterDocumentTest, ViewsWindowsAndTheToolkitOperations)
{
    zkx::DocManager manager;
    // The document goes with its last view.
    InverterDocument* document = MakeDocument();
    // With no view attached there is no window to find, so both answers are null.
    EXPECT_EQ(document->GetDocumentWindow(), nullptr);
    EXPECT_EQ(document->GetParentWindow(), nullptr);
    EXPECT_FALSE(document->OnOpenDocument("/data/drive.inv"));
    EXPECT_FALSE(document->OnSaveDocument("/data/drive.inv"));
    EXPECT_TRUE(document->OnNewDocument());
    EXPECT_EQ(document->Core().GetState(), zkx::DocumentState::kReady);

    auto* main = new NamedView("main");
    auto* para = new NamedView("para");
    // Attached first, so main supplies the document's window even after para becomes the current
    // view.
    main->SetDocument(document);
    para->SetDocument(document);
    auto* mainFrame = new wxFrame(nullptr, wxID_ANY, "main");
    auto* paraFrame = new wxFrame(nullptr, wxID_ANY, "para");
    main->SetFrame(mainFrame);
    para->SetFrame(paraFrame);

    EXPECT_EQ(document->FindView("para"), para);
    EXPECT_EQ(document->FindView("control"), nullptr);
    EXPECT_EQ(document->GetDocumentWindow(), mainFrame);
    // Before any activation the parent is the main frame; once para is current, it is para's
    // frame.
    EXPECT_EQ(document->GetParentWindow(), mainFrame);
    manager.ActivateView(para);
    EXPECT_EQ(document->GetParentWindow(), paraFrame);

    // Deactivating first keeps the manager from holding a current view that is about to be
    // deleted. The document pointer must not be used after both views are gone.
    manager.ActivateView(para, false);
    delete para;
    delete main;
    mainFrame->Destroy();
    paraFrame->Destroy();
}

// Runs the warning and does the action once it shows; a guard ends it.
int RunWarning(const std::function<void(wxDialog&)>& action)
{
    // Runs inside the dialog's own modal loop. After 10 seconds it ends a box left open with
    // wxID_ABORT, which matches none of the expected answers, so a stuck test fails and does not
    // hang.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        if (auto* dialog = dynamic_cast<wxDialog*>(wxWindow::FindWindowByName("dialog")); dialog && dialog->IsModal())
            dialog->EndModal(wxID_ABORT);
    });
    guard.StartOnce(10000);
    // Queued before the box opens, because ShowControlWarningDialog blocks until it closes; the
    // modal loop then runs the action. The lambda keeps its own copy of the action.
    wxTheApp->CallAfter([action] {
        wxDialog* dialog = nullptr;
        if (zktest::PumpUntil([&] {
                dialog = dynamic_cast<wxDialog*>(wxWindow::FindWindowByName("dialog"));
                return dialog && dialog->IsShownOnScreen();
            }))
            action(*dialog);
    });
    return ShowControlWarningDialog(nullptr);
}

TEST(ControlWarningDialogTest, ContinueOnlyAfterTheAcknowledgement)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation(services);
    // A failed ASSERT leaves only the lambda, not the test. The box then stays open until the
    // guard ends it, and the end code fails the comparison as well.
    EXPECT_EQ(RunWarning([](wxDialog& dialog) {
                  auto* continueButton = dynamic_cast<wxButton*>(dialog.FindWindow(zk::message_id::kForward));
                  ASSERT_NE(continueButton, nullptr);
                  EXPECT_FALSE(continueButton->IsEnabled());
                  EXPECT_EQ(dialog.GetTitle(), "Manual Control");
                  zktest::Click(dialog.FindWindow(zk::message_id::kCancel));
              }),
              zk::message_id::kCancel);

    EXPECT_EQ(RunWarning([](wxDialog& dialog) {
                  auto* check = dynamic_cast<wxCheckBox*>(dialog.FindWindowByName("check", &dialog));
                  auto* continueButton = dialog.FindWindow(zk::message_id::kForward);
                  ASSERT_TRUE(check && continueButton);
                  // Ticking enables the button, unticking disables it, and ticking again enables
                  // it once more, so the button follows the box's present state and not merely the
                  // first click.
                  ASSERT_TRUE(zktest::Click(check));
                  ASSERT_TRUE(zktest::PumpUntil([&] { return continueButton->IsEnabled(); }));
                  if (const char* shot = std::getenv("ZK_WARNING_SCREENSHOT")) {
                      EXPECT_TRUE(zktest::TakeScreenshot(shot));
                  }
                  ASSERT_TRUE(zktest::Click(check));
                  ASSERT_TRUE(zktest::PumpUntil([&] { return !continueButton->IsEnabled(); }));
                  ASSERT_TRUE(zktest::Click(check));
                  ASSERT_TRUE(zktest::PumpUntil([&] { return continueButton->IsEnabled(); }));
                  zktest::Click(continueButton);
              }),
              zk::message_id::kForward);
}

void PutClipboardText(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

wxString ClipboardText()
{
    wxTextDataObject data;
    // ASSERT cannot be used in a function that returns a value, so a failed open gives a text that
    // no expectation accepts.
    if (!wxTheClipboard->Open())
        return "(no clipboard)";
    wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return data.GetText();
}

// A key as the dialog's key hook sees it.
void PressKey(wxDialog& dialog, int code, bool ctrl, bool shift)
{
    // The event goes straight to the dialog's handler, so the result does not depend on which
    // window has the keyboard focus.
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = code;
    event.SetControlDown(ctrl);
    event.SetShiftDown(shift);
    event.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(event);
}

TEST(ControlWarningDialogTest, CtrlCOrTheMessagesContextMenuCopyItAndEscapeCancels)
{
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation(services);
    const struct {
        const char* how;
        std::function<void(wxDialog&)> copy;
        bool copies;
    } rows[] = {
        {"Ctrl+C", [](wxDialog& dialog) { PressKey(dialog, 'C', true, false); }, true},
        {"Ctrl+Shift+C", [](wxDialog& dialog) { PressKey(dialog, 'C', true, true); }, false},
        {"context menu",
         [](wxDialog& dialog) {
             wxWindow* line = nullptr;
             // The message line is found by its first word, as the test has no id for it.
             for (wxWindow* child : dialog.GetChildren())
                 if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabel().StartsWith("Please"))
                     line = text;
             ASSERT_NE(line, nullptr);
             // The menu's own loop runs the queued choice.
             dialog.CallAfter([&dialog] {
                 // Sends the menu's command directly instead of clicking the entry. The menu is
                 // still open after that, so the simulated Escape closes it and lets its loop end.
                 wxCommandEvent copy(wxEVT_MENU, 5032);
                 dialog.GetEventHandler()->ProcessEvent(copy);
                 wxUIActionSimulator().Char(WXK_ESCAPE);
             });
             wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, line->GetId(), line->GetScreenPosition());
             menu.SetEventObject(line);
             line->GetEventHandler()->ProcessEvent(menu);
         },
         true},
    };
    for (const auto& row : rows) {
        // A known text goes in first, so a row that must not copy can be told by finding it
        // unchanged.
        PutClipboardText("before");
        EXPECT_EQ(RunWarning([&](wxDialog& dialog) {
                      row.copy(dialog);
                      // Copying leaves the box open in every row, so Escape is what ends it with
                      // kCancel.
                      PressKey(dialog, WXK_ESCAPE, false, false);
                  }),
                  zk::message_id::kCancel)
            << row.how;
        const wxString copied = ClipboardText();
        if (row.copies) {
            // Checking both the start and the end shows that the whole message was copied.
            EXPECT_TRUE(copied.StartsWith("Please make sure that no danger")) << row.how << ": " << copied;
            EXPECT_TRUE(copied.EndsWith("This might cause a restart of the drive!")) << row.how;
        } else {
            EXPECT_EQ(copied, "before") << row.how;
        }
    }
}

TEST(ControlWarningDialogTest, QuietAndBatchRunsAnswerCancelWithoutABox)
{
    // Sets one flag at a time, quiet in the first round and batch in the second, so each must be
    // enough alone. The dialog is called without RunWarning, so no guard would close a box that
    // did appear.
    for (bool batch : {false, true}) {
        zktest::RecordingAppServices services;
        services.quiet = !batch;
        services.batchMode = batch;
        zk::AppServicesInstallation installation(services);
        EXPECT_EQ(ShowControlWarningDialog(nullptr), zk::message_id::kCancel);
    }
}

} // namespace
