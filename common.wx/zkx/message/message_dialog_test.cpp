/*
 * Drives real message dialogs through their modal loops and checks results, layout, focus, copying
 * and the help picture, then the functions that show or log messages. ShowModalAndRun gets the
 * actions to perform while a dialog is up; where the tested function opens its own dialog, the
 * closing action is queued with CallAfter beforehand, since the call blocks until the dialog ends.
 * Clipboard and log are shared by the tests, so a test sets the clipboard first and reads the log
 * from its end or against an earlier count. Values seen inside a modal loop are mostly kept in
 * locals and checked after it.
 */
#include "zkx/message/message_box.h"

#include "zk/log/run_log.h"
#include "support/recording_app_services.h"
#include "zkx/message/message_dialog.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/statbmp.h>
#include <wx/stdpaths.h>
#include <wx/uiaction.h>

#include <wx/fileconf.h>
#include <wx/thread.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

namespace zkx {
namespace {

namespace id = zk::message_id;
namespace style = zk::message_style;

using namespace std::chrono_literals;

// wxDialog handles Escape in the char hook event, so this goes through the id that Build passed to
// SetEscapeId.
void PressEscape(wxDialog& dialog)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(key);
}

// The event goes straight to the given window and does not travel to its parent, so the choice of
// window decides whether the dialog's handler sees the key.
void ReleaseKey(wxWindow* window, int keyCode, bool control, bool shift)
{
    wxKeyEvent key(wxEVT_KEY_UP);
    key.m_keyCode = keyCode;
    key.SetControlDown(control);
    key.SetShiftDown(shift);
    key.SetEventObject(window);
    window->ProcessWindowEvent(key);
}

// The dialog itself is the sender, so OnButton does not find it among its buttons and falls to the
// branch for cancel commands.
void SendCancelCommand(wxDialog& dialog)
{
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(cancel);
}

void SetClipboardText(const wxString& text)
{
    wxClipboardLocker clipboard;
    // The locker offers only operator!, hence the double negation. A failed assertion leaves this
    // helper but not the test that called it.
    ASSERT_FALSE(!clipboard);
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

wxString ClipboardText()
{
    wxClipboardLocker clipboard;
    wxTextDataObject data;
    if (!clipboard || !wxTheClipboard->GetData(data))
        return "<none>";
    return data.GetText();
}

std::vector<int> ButtonIdsLeftToRight(const MessageDialog& dialog)
{
    std::vector<std::pair<int, int>> placed;
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child))
            placed.emplace_back(button->GetPosition().x, button->GetId());
    }
    // Pairs sort by their first member, the x position, so the ids come out in the order seen on
    // screen and not in the order of creation.
    std::sort(placed.begin(), placed.end());
    std::vector<int> ids;
    for (const auto& [x, id] : placed)
        ids.push_back(id);
    return ids;
}

TEST(MessageDialog, ErrorBoxEndsWithCloseByButtonEscapeAndCloseBox)
{
    const std::function<void(MessageDialog&)> ways[] = {
        [](MessageDialog& d) { zktest::Click(d.GetButton(wxID_CLOSE)); },
        [](MessageDialog& d) { PressEscape(d); },
        [](MessageDialog& d) { d.Close(); },
    };
    // A dialog is built anew for each way, because each way ends the one it is given.
    for (const auto& way : ways) {
        MessageDialog dialog(nullptr, "E10102 File 'x' not found!", "Error - test", style::kError);
        EXPECT_EQ(ButtonIdsLeftToRight(dialog), std::vector<int>{id::kClose});
        EXPECT_TRUE(dialog.HasFlag(wxCLOSE_BOX));
        EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
        EXPECT_EQ(zktest::ShowModalAndRun(dialog, [&] { way(dialog); }), id::kClose);
    }
}

// Return as a person presses it, on whatever the dialog focused when it came up.
TEST(MessageDialog, ReturnPressesTheFirstButtonWithOrWithoutDetails)
{
    const std::vector<wxString> lines = {"COM3: in use by another program", "second detail"};
    // The cast gives both entries of the braced list the same type; a bare nullptr beside &lines
    // would not compile.
    for (const std::vector<wxString>* details : {static_cast<const std::vector<wxString>*>(nullptr), &lines}) {
        MessageDialog dialog(nullptr, "E102 Port not available", "caption", style::kError | style::kResizable);
        dialog.AddDetailList(details);
        const int result = zktest::ShowModalAndRun(dialog, [&] {
            // Build sets the focus from a queued event, so the key must wait until the focus is
            // inside this dialog; sent earlier it could go elsewhere.
            zktest::PumpUntil([&] { return wxWindow::FindFocus() && wxGetTopLevelParent(wxWindow::FindFocus()) == &dialog; },
                              5s);
            // Without a window manager the keyboard follows the pointer.
            wxUIActionSimulator simulator;
            simulator.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(5, 5));
            zktest::Pump(200ms);
            // Unlike ReleaseKey, the simulator sends the key through the window system, so the
            // window that really has the focus receives it.
            simulator.Char(WXK_RETURN);
        }, 20s);
        EXPECT_EQ(result, id::kClose) << (details ? "with details" : "without details");
    }
}

TEST(MessageDialog, NeverMuchTallerThanWide)
{
    MessageDialog dialog(nullptr, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10", "caption", style::kOk);
    const wxSize size = dialog.GetSize();
    // Width must be at least three quarters of the height, written without division: 300 by 400
    // gives 1200 >= 1200 and just passes. Halfway to 1.5 times the height can't fall below that:
    // 100 by 400 is widened to (100 + 600) / 2 = 350.
    EXPECT_GE(size.x * 4, size.y * 3);   // widened halfway towards 1.5 times the height
}

TEST(MessageDialog, EscapeFollowsTheButtonsShown)
{
    struct Row {
        zk::MessageStyle style;
        std::vector<int> buttons;
        int escape;   // 0: Escape does nothing
    };
    // The buttons are listed from left to right. Escape takes Close or Cancel where there is one
    // and a lone Ok otherwise; Yes/No offers it nothing.
    const Row rows[] = {
        {style::kClose | style::kOk, {id::kOk, id::kClose}, id::kClose},
        {style::kIconError | style::kOkCancel, {id::kOk, id::kCancel}, id::kCancel},
        {style::kIconWarning | style::kOk, {id::kOk}, id::kOk},
        {style::kYesNo, {id::kYes, id::kNo}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << "style 0x" << row.style);
        MessageDialog dialog(nullptr, "Question", "caption", row.style);
        EXPECT_EQ(ButtonIdsLeftToRight(dialog), row.buttons);
        // The close box acts like Escape, so it is present exactly where Escape has a result.
        EXPECT_EQ(dialog.HasFlag(wxCLOSE_BOX), row.escape != 0);
        const int result = zktest::ShowModalAndRun(dialog, [&] {
            PressEscape(dialog);
            // The pause gives a wrongly accepted Escape time to end the dialog. If it is still
            // modal, No is clicked, as the loop would not end otherwise.
            if (row.escape == 0) {
                zktest::Pump(200ms);
                if (dialog.IsModal())
                    zktest::Click(dialog.GetButton(id::kNo));
            }
        });
        EXPECT_EQ(result, row.escape != 0 ? row.escape : id::kNo);
    }
}

TEST(MessageDialog, OkAloneEndsWithCancelOnACancelCommand)
{
    MessageDialog dialog(nullptr, "Note", "caption", style::kOk);
    // Here the cancel command and Escape part ways: with a lone Ok button Escape gives kOk, while
    // the command gives kCancel.
    EXPECT_EQ(zktest::ShowModalAndRun(dialog, [&] { SendCancelCommand(dialog); }), id::kCancel);
}

TEST(MessageDialog, FocusOnNoWhenAsked)
{
    MessageDialog dialog(nullptr, "Discard the changes?", "caption",
                         style::kFocusNo | style::kIconQuestion | style::kYesNo);
    wxWindow* focused = nullptr;
    zktest::ShowModalAndRun(dialog, [&] {
        // No is the second button, so without kFocusNo the focus would have gone to Yes.
        zktest::PumpUntil([&] { return wxWindow::FindFocus() == dialog.GetButton(id::kNo); }, 2s);
        focused = wxWindow::FindFocus();
        dialog.EndModal(id::kYes);
    });
    EXPECT_EQ(focused, dialog.GetButton(id::kNo));
}

TEST(MessageDialog, DetailListGrowsTheDialogAndJoinsTheCopyText)
{
    const std::vector<wxString> lines = {"Text|Application|a", "Text|Application|b", "Button|Application|Ok"};
    MessageDialog dialog(nullptr, "E10105 Missing texts", "caption", style::kError | style::kResizable);
    // Taken before the list is added, because AddDetailList raises the minimum size.
    const wxSize before = dialog.GetMinSize();
    dialog.AddDetailList(&lines);
    ASSERT_NE(dialog.GetDetailList(), nullptr);
    EXPECT_EQ(dialog.GetDetailList()->GetItemCount(), 3);
    EXPECT_EQ(dialog.GetDetailList()->GetItemText(2), "Button|Application|Ok");
    EXPECT_EQ(dialog.GetDetailList()->GetColumnWidth(0), 1024);
    EXPECT_GE(dialog.GetMinSize().x, 500);
    // The list is created 500 by 300. Its full width must show in the minimum size, while 250 of
    // its height leaves some slack: from 150 high, the new minimum must exceed 400.
    EXPECT_GT(dialog.GetMinSize().y, before.y + 250);
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dialog.GetCopyText(),
              "E10105 Missing texts\n\nText|Application|a\nText|Application|b\nButton|Application|Ok\n");

    // An empty vector and a null pointer differ: the first still makes a list and adds the blank
    // line to the copy text, the second changes neither.
    const std::vector<wxString> empty;
    MessageDialog emptyList(nullptr, "msg", "caption", style::kError);
    emptyList.AddDetailList(&empty);
    EXPECT_EQ(emptyList.GetCopyText(), "msg\n\n");
    EXPECT_EQ(emptyList.GetDetailList()->GetItemCount(), 0);
    emptyList.AddDetailList(nullptr);
    EXPECT_EQ(emptyList.GetCopyText(), "msg\n\n");
}

TEST(MessageDialog, CtrlCCopiesOnlyWithoutShiftAndNotFromTheList)
{
    const std::vector<wxString> lines = {"detail"};
    MessageDialog dialog(nullptr, "E200 Write failed", "caption", style::kError);
    dialog.AddDetailList(&lines);
    wxString afterShift;
    wxString afterList;
    wxString afterCtrlC;
    wxString afterMenuCopy;
    zktest::ShowModalAndRun(dialog, [&] {
        wxButton* close = dialog.GetButton(wxID_CLOSE);
        // One starting text serves the next two attempts, since neither the Shift combination nor
        // the key sent to the list may replace it.
        SetClipboardText("before");
        ReleaseKey(close, 'C', true, true);
        afterShift = ClipboardText();
        ReleaseKey(dialog.GetDetailList(), 'C', true, false);
        afterList = ClipboardText();
        ReleaseKey(close, 'C', true, false);
        afterCtrlC = ClipboardText();
        // The context menu's Copy sends the copy command.
        SetClipboardText("before");
        // The command is sent directly, because opening the real menu would block until someone
        // closed it.
        wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
        dialog.ProcessWindowEvent(copy);
        afterMenuCopy = ClipboardText();
        dialog.EndModal(id::kClose);
    });
    EXPECT_EQ(afterShift, "before");
    EXPECT_EQ(afterList, "before");
    EXPECT_EQ(afterCtrlC, "E200 Write failed\n\ndetail\n");
    EXPECT_EQ(afterMenuCopy, afterCtrlC);
}

TEST(MessageDialog, CallerButtonsWithTheirEscapeButton)
{
    // The second pair has an id but an empty label and the last two are empty, so one button
    // remains. Style 0 names no escape button, hence no close box.
    MessageDialog onlyFirst(nullptr, "Write?", "caption", 0, {{{id::kOk, L"Write"}, {id::kAbort, L""}, {}, {}}});
    EXPECT_EQ(ButtonIdsLeftToRight(onlyFirst), std::vector<int>{id::kOk});
    EXPECT_FALSE(onlyFirst.HasFlag(wxCLOSE_BOX));

    const std::function<void(MessageDialog&)> ways[] = {
        [](MessageDialog& d) { PressEscape(d); },
        [](MessageDialog& d) { d.Close(); },
        [](MessageDialog& d) { SendCancelCommand(d); },
    };
    for (const auto& way : ways) {
        // EscapeButton counts from 1, so 2 means the second pair, kAbort. Escape, the close box
        // and the cancel command must then give that id.
        MessageDialog dialog(nullptr, "Save the changes?", "caption", style::kIconQuestion | style::EscapeButton(2),
                             {{{id::kOk, L"Save"}, {id::kAbort, L"Discard"}, {}, {}}});
        EXPECT_TRUE(dialog.HasFlag(wxCLOSE_BOX));
        EXPECT_EQ(dialog.GetCopyText(), "");
        EXPECT_EQ(zktest::ShowModalAndRun(dialog, [&] { way(dialog); }), id::kAbort);
    }
}

TEST(MessageDialog, CtrlCInACallerButtonDialogCopiesNothing)
{
    MessageDialog dialog(nullptr, "Save?", "caption", 0, {{{id::kSave, L"Save"}, {}, {}, {}}});
    wxString copied;
    zktest::ShowModalAndRun(dialog, [&] {
        // The known text shows that the copy does take place: it replaces "before" with the empty
        // copy text.
        SetClipboardText("before");
        ReleaseKey(dialog.GetButton(id::kSave), 'C', true, false);
        copied = ClipboardText();
        dialog.EndModal(id::kSave);
    });
    EXPECT_EQ(copied, "");
}

class HelpPictureTest : public testing::Test {
protected:
    // Puts a picture where LoadHelpPicture searches, beside the running test program, unless one
    // is there already. The PNG handler has to be registered before SaveFile can write the format.
    HelpPictureTest()
    {
        const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
        folder_ = std::filesystem::path(exe.GetPath().ToStdString()) / "resources";
        picture_ = folder_ / "mmifaq.png";
        created_ = !std::filesystem::exists(picture_);
        if (created_) {
            std::filesystem::create_directories(folder_);
            wxImage::AddHandler(new wxPNGHandler);
            wxImage(40, 30).SaveFile(picture_.string(), wxBITMAP_TYPE_PNG);
        }
    }
    ~HelpPictureTest() override
    {
        // A picture that was there before the test stays; the folder is left in place in either
        // case.
        if (created_)
            std::filesystem::remove(picture_);
    }

    std::filesystem::path folder_;
    std::filesystem::path picture_;
    bool created_ = false;
};

TEST_F(HelpPictureTest, ShownForTheSerialVariantsOnly)
{
    struct Row {
        const char* text;
        bool picture;
    };
    // The rows come in pairs that differ in one detail: E103 counts with a COM port but not with
    // an IP address, and E109 with result 10 counts only when a colon follows the number.
    const Row rows[] = {
        {"E103 No answer from the drive at COM3!", true},
        {"E103 No answer from the drive at IP address 192.168.0.5!", false},
        {"E109 Result 10 at COM3", false},
        {"E109 Result 10: at COM3", true},
    };
    for (const auto& row : rows) {
        MessageDialog dialog(nullptr, row.text, "caption", style::kError);
        EXPECT_EQ(dialog.GetHelpPicture() != nullptr, row.picture) << row.text;
    }
    // The text is the one that shows the picture in the first row, but Build adds no help picture
    // for caller buttons.
    MessageDialog caller(nullptr, rows[0].text, "caption", 0, {{{id::kOk, L"Ok"}, {}, {}, {}}});
    EXPECT_EQ(caller.GetHelpPicture(), nullptr);
}

TEST_F(HelpPictureTest, ADamagedPictureIsLeftOut)
{
    // The next step cuts the file short, which must not happen to a picture this fixture did not
    // create.
    if (!created_)
        GTEST_SKIP() << "a real help picture is in place";
    // Ten bytes still pass the FileExists check but can't be decoded, so the test reaches the
    // failed load and not the missing file.
    std::filesystem::resize_file(picture_, 10);
    MessageDialog dialog(nullptr, "E103 No answer from the drive at COM3!", "caption", style::kError);
    EXPECT_EQ(dialog.GetHelpPicture(), nullptr);
}

// The services of a person at the screen: not quiet.
class ShownServices : public ToolkitAppServices {
public:
    // False lets the boxes appear; a test that wants messages logged without a box sets it before
    // raising them.
    bool quiet = false;
    bool IsWarningsOnly() const override { return false; }
    bool IsQuiet() const override { return quiet; }
    bool IsBatchMode() const override { return false; }
    std::wstring GetBatchInterface() const override { return L"serial.ziv:"; }
};

TEST(MessageBox, CaptionNamesTheApplicationAndDetailsMakeItResizable)
{
    ShownServices services;
    // Declared after the services it is given, so it is destroyed before them.
    const zk::AppServicesInstallation installation(services);
    wxTheApp->SetAppDisplayName("Drive Tool");
    EXPECT_EQ(GetErrorCaption(), "Error - Drive Tool");
    const std::vector<wxString> lines = {"one"};
    wxDialog* shown = nullptr;
    bool resizable = false;
    wxString title;
    // ShowMessageBox does not return while its box is open, so this is queued first and runs
    // inside the box's own modal loop.
    wxTheApp->CallAfter([&] {
        zktest::PumpUntil([&] {
            for (wxWindow* window : wxTopLevelWindows) {
                if (auto* dialog = dynamic_cast<MessageDialog*>(window); dialog && dialog->IsModal())
                    shown = dialog;
            }
            return shown != nullptr;
        });
        if (shown) {
            // A picture of the box is taken only when the environment variable is set; its value
            // is passed on as the target, and the pause lets the box be drawn first.
            if (const char* shot = std::getenv("ZK_MESSAGE_SCREENSHOT")) {
                zktest::Pump(300ms);
                zktest::TakeScreenshot(shot);
            }
            // Style and title are read before EndModal, because the dialog belongs to
            // ShowMessageBox and may be gone once that returns.
            resizable = shown->HasFlag(wxRESIZE_BORDER);
            title = shown->GetTitle();
            shown->EndModal(id::kClose);
        }
    });
    EXPECT_EQ(ShowMessageBox(nullptr, "E103 No answer from the drive at COM3!", &lines, style::kError),
              id::kClose);
    EXPECT_TRUE(resizable);
    EXPECT_EQ(title, "Error - Drive Tool");
}

TEST(MessageBox, QuietRunsLogTheMessageAndShowNothing)
{
    ShownServices services;
    services.quiet = true;
    const zk::AppServicesInstallation installation(services);
    const std::vector<wxString> lines = {"first detail"};
    const int boxResult = ShowMessageBox(nullptr, "E10102 File 'q' not found!", &lines, style::kError);
    const int questionResult =
        ShowMessageDialog(nullptr, "Discard?", "caption", style::kFocusNo | style::kIconQuestion | style::kYesNo);
    const int callerResult = ShowOkAbortDialog(nullptr, "Write?", "caption", 0, "Write", "Abort");

    // Without a user the calls return fixed answers: Close for the error box, Yes for the question
    // although its focus is on No, and Ok for the caller's pair.
    EXPECT_EQ(boxResult, id::kClose);
    EXPECT_EQ(questionResult, id::kYes);
    EXPECT_EQ(callerResult, id::kOk);
    const auto& log = zk::GetLogLines();
    // Earlier tests may have logged lines too, so the newest four are checked from the end:
    // message, its detail, question, caller's text. The size is asserted first because size() - 4
    // would wrap round on a shorter log.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[log.size() - 4], L"E10102 File 'q' not found!");
    EXPECT_EQ(log[log.size() - 3], L"first detail");
    EXPECT_EQ(log[log.size() - 2], L"Discard?");
    EXPECT_EQ(log.back(), L"Write?");
    EXPECT_TRUE(zk::TheRunLog().RunFailed());
}

TEST(MessageBox, SoftwareErrorReportsNameThePlace)
{
    ShownServices services;
    services.quiet = true;
    const zk::AppServicesInstallation installation(services);
    // The services are quiet here, so both reports return at once and nobody has to close a box.
    ReportInternalError("src/doc/document.cpp", 120);
    ReportUnexpectedCase(-7, "src/doc/view.cpp", 33);
    const auto& log = zk::GetLogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2],
              L"E99999 Software: Internal error encountered, \nin file \n'src/doc/document.cpp' \nat line 120");
    EXPECT_EQ(log.back(),
              L"E99998 Software: Unexpected default case encountered, \nvalue=-7 in file \n'src/doc/view.cpp' \nat line 33");
}

TEST(MessageBox, ReportedErrorsAreLoggedOnceAndShown)
{
    ShownServices services;
    const zk::AppServicesInstallation installation(services);
    // The log may already hold lines, so the count is taken first; one line more afterwards shows
    // that the report was logged once and not again by the box.
    const std::size_t before = zk::GetLogLines().size();
    int result = 0;
    wxTheApp->CallAfter([&] {
        zktest::PumpUntil([&] {
            for (wxWindow* window : wxTopLevelWindows) {
                if (auto* dialog = dynamic_cast<MessageDialog*>(window); dialog && dialog->IsModal()) {
                    // Merely a mark that a box was seen; it also ends the waiting.
                    result = 1;
                    dialog->EndModal(id::kClose);
                }
            }
            return result != 0;
        });
    });
    zk::ReportError(nullptr, L"E10203 Unable to open file 'a'!");
    EXPECT_EQ(result, 1);
    ASSERT_EQ(zk::GetLogLines().size(), before + 1);
    EXPECT_EQ(zk::GetLogLines().back(), L"E10203 Unable to open file 'a'!");
}

// The modal message dialog once one is shown, ended with Close.
void CloseTheShownBoxSoon(bool& closed, bool& onGuiThread, std::vector<std::wstring>& details)
{
    // The queued function runs after this helper has returned and writes through the caller's
    // references, so those variables must live until the box is closed.
    wxTheApp->CallAfter([&] {
        zktest::PumpUntil([&] {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<MessageDialog*>(window);
                if (!dialog || !dialog->IsModal())
                    continue;
                onGuiThread = wxThread::IsMain();
                // The rows are copied before EndModal, while the dialog and its list certainly
                // exist.
                if (wxListCtrl* list = dialog->GetDetailList()) {
                    for (long item = 0; item < list->GetItemCount(); ++item)
                        details.push_back(list->GetItemText(item).ToStdWstring());
                }
                dialog->EndModal(id::kClose);
                closed = true;
            }
            return closed;
        });
    });
}

TEST(ToolkitServices, AReportFromAWorkerIsShownOnTheGuiThread)
{
    ShownServices services;
    const zk::AppServicesInstallation installation(services);
    std::optional<int> answer;
    std::thread worker([&] {
        EXPECT_FALSE(services.IsGuiThread());
        // The call returns to the worker without an answer; the button arrives later through the
        // callback.
        zk::AskMessageBox(nullptr, L"Errors in file 'd.csv':", {L"line 2", L"line 5"}, style::kError,
                          [&](int button) { answer = button; });
    });
    // Joining blocks the GUI thread, so a worker that waited for the box would hang here. No
    // events are handled meanwhile either, so the answer must still be empty.
    worker.join();
    EXPECT_FALSE(answer) << "the worker did not wait for the box";

    bool closed = false;
    bool onGuiThread = false;
    std::vector<std::wstring> details;
    // Queued behind the worker's report, so it runs once the box is up. The pumping below sets
    // both in motion.
    CloseTheShownBoxSoon(closed, onGuiThread, details);
    EXPECT_TRUE(zktest::PumpUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(onGuiThread);
    EXPECT_EQ(details, (std::vector<std::wstring>{L"line 2", L"line 5"}));
    EXPECT_EQ(answer, id::kClose);
}

TEST(ToolkitServices, TheAccessLevelIsKeptForTheNextRun)
{
    // Set returns the previous configuration, which the caller must delete. The new one keeps its
    // file in the HOME folder.
    delete wxConfigBase::Set(new wxFileConfig("test", "", wxString(std::getenv("HOME")) + "/settings.conf", "",
                                              wxCONFIG_USE_LOCAL_FILE));
    ShownServices first;
    EXPECT_EQ(first.GetAccessLevel(), zk::kAccessUser);
    EXPECT_FALSE(first.SetAccessLevel(zk::kAccessMmi));
    EXPECT_TRUE(first.SetAccessLevel(zk::kAccessApplication));

    // A second object has not seen the level set above, so it can know it only from the stored
    // configuration.
    ShownServices next;
    next.RestoreAccessLevel();
    EXPECT_EQ(next.GetAccessLevel(), zk::kAccessApplication);
    // Overwrites the stored level with one that SetAccessLevel refuses; the restoring object must
    // then stay at the level it started with, kAccessUser.
    wxConfigBase::Get()->Write("/LastRun/App/AccessLevel", 9);
    ShownServices odd;
    odd.RestoreAccessLevel();
    EXPECT_EQ(odd.GetAccessLevel(), zk::kAccessUser) << "a stored level that cannot be set is ignored";
    EXPECT_TRUE(first.GetDeveloperPath(L"tools.csv").ends_with(L"/developer/tools.csv"));
    // Takes the test's configuration out of use and frees it, so that later tests do not write to
    // it.
    delete wxConfigBase::Set(nullptr);
}

} // namespace
} // namespace zkx
