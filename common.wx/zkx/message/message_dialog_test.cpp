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

#include <cstdlib>
#include <filesystem>

namespace zkx {
namespace {

using namespace std::chrono_literals;

void PressEscape(wxDialog& dialog)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(key);
}

void ReleaseKey(wxWindow* window, int keyCode, bool control, bool shift)
{
    wxKeyEvent key(wxEVT_KEY_UP);
    key.m_keyCode = keyCode;
    key.SetControlDown(control);
    key.SetShiftDown(shift);
    key.SetEventObject(window);
    window->ProcessWindowEvent(key);
}

void SendCancelCommand(wxDialog& dialog)
{
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(cancel);
}

void SetClipboardText(const wxString& text)
{
    wxClipboardLocker clipboard;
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
    for (const auto& way : ways) {
        MessageDialog dialog(nullptr, "E10102 File 'x' not found!", "Error - test", zk::message_style::kError);
        EXPECT_EQ(ButtonIdsLeftToRight(dialog), std::vector<int>{5001});
        EXPECT_TRUE(dialog.HasFlag(wxCLOSE_BOX));
        EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
        EXPECT_EQ(zktest::ShowModalAndRun(dialog, [&] { way(dialog); }), 5001);
    }
}

TEST(MessageDialog, NeverMuchTallerThanWide)
{
    MessageDialog dialog(nullptr, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10", "caption", 0x1);
    const wxSize size = dialog.GetSize();
    EXPECT_GE(size.x * 4, size.y * 3);   // widened halfway towards 1.5 times the height
}

TEST(MessageDialog, EscapeFollowsTheButtonsShown)
{
    struct Row {
        zk::MessageStyle style;
        std::vector<int> buttons;
        int escape;   // 0: Escape does nothing
    };
    const Row rows[] = {
        {0x401, {5100, 5001}, 5001},
        {0x20003, {5100, 5101}, 5101},
        {0x10001, {5100}, 5100},
        {0x18, {5103, 5104}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << "style 0x" << row.style);
        MessageDialog dialog(nullptr, "Question", "caption", row.style);
        EXPECT_EQ(ButtonIdsLeftToRight(dialog), row.buttons);
        EXPECT_EQ(dialog.HasFlag(wxCLOSE_BOX), row.escape != 0);
        const int result = zktest::ShowModalAndRun(dialog, [&] {
            PressEscape(dialog);
            if (row.escape == 0) {
                zktest::Pump(200ms);
                if (dialog.IsModal())
                    zktest::Click(dialog.GetButton(5104));
            }
        });
        EXPECT_EQ(result, row.escape != 0 ? row.escape : 5104);
    }
}

TEST(MessageDialog, OkAloneEndsWithCancelOnACancelCommand)
{
    MessageDialog dialog(nullptr, "Note", "caption", 0x1);
    EXPECT_EQ(zktest::ShowModalAndRun(dialog, [&] { SendCancelCommand(dialog); }), 5101);
}

TEST(MessageDialog, FocusOnNoWhenAsked)
{
    MessageDialog dialog(nullptr, "Discard the changes?", "caption", 0x2040018);
    wxWindow* focused = nullptr;
    zktest::ShowModalAndRun(dialog, [&] {
        zktest::PumpUntil([&] { return wxWindow::FindFocus() == dialog.GetButton(5104); }, 2s);
        focused = wxWindow::FindFocus();
        dialog.EndModal(5103);
    });
    EXPECT_EQ(focused, dialog.GetButton(5104));
}

TEST(MessageDialog, DetailListGrowsTheDialogAndJoinsTheCopyText)
{
    const std::vector<wxString> lines = {"Text|Application|a", "Text|Application|b", "Button|Application|Ok"};
    MessageDialog dialog(nullptr, "E10105 Missing texts", "caption", zk::message_style::kError | 0x10000000);
    const wxSize before = dialog.GetMinSize();
    dialog.AddDetailList(&lines);
    ASSERT_NE(dialog.GetDetailList(), nullptr);
    EXPECT_EQ(dialog.GetDetailList()->GetItemCount(), 3);
    EXPECT_EQ(dialog.GetDetailList()->GetItemText(2), "Button|Application|Ok");
    EXPECT_EQ(dialog.GetDetailList()->GetColumnWidth(0), 1024);
    EXPECT_GE(dialog.GetMinSize().x, 500);
    EXPECT_GT(dialog.GetMinSize().y, before.y + 250);
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dialog.GetCopyText(),
              "E10105 Missing texts\n\nText|Application|a\nText|Application|b\nButton|Application|Ok\n");

    const std::vector<wxString> empty;
    MessageDialog emptyList(nullptr, "msg", "caption", zk::message_style::kError);
    emptyList.AddDetailList(&empty);
    EXPECT_EQ(emptyList.GetCopyText(), "msg\n\n");
    EXPECT_EQ(emptyList.GetDetailList()->GetItemCount(), 0);
    emptyList.AddDetailList(nullptr);
    EXPECT_EQ(emptyList.GetCopyText(), "msg\n\n");
}

TEST(MessageDialog, CtrlCCopiesOnlyWithoutShiftAndNotFromTheList)
{
    const std::vector<wxString> lines = {"detail"};
    MessageDialog dialog(nullptr, "E200 Write failed", "caption", zk::message_style::kError);
    dialog.AddDetailList(&lines);
    wxString afterShift;
    wxString afterList;
    wxString afterCtrlC;
    wxString afterMenuCopy;
    zktest::ShowModalAndRun(dialog, [&] {
        wxButton* close = dialog.GetButton(wxID_CLOSE);
        SetClipboardText("before");
        ReleaseKey(close, 'C', true, true);
        afterShift = ClipboardText();
        ReleaseKey(dialog.GetDetailList(), 'C', true, false);
        afterList = ClipboardText();
        ReleaseKey(close, 'C', true, false);
        afterCtrlC = ClipboardText();
        // The context menu's Copy sends the copy command.
        SetClipboardText("before");
        wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
        dialog.ProcessWindowEvent(copy);
        afterMenuCopy = ClipboardText();
        dialog.EndModal(5001);
    });
    EXPECT_EQ(afterShift, "before");
    EXPECT_EQ(afterList, "before");
    EXPECT_EQ(afterCtrlC, "E200 Write failed\n\ndetail\n");
    EXPECT_EQ(afterMenuCopy, afterCtrlC);
}

TEST(MessageDialog, CallerButtonsWithTheirEscapeButton)
{
    MessageDialog onlyFirst(nullptr, "Write?", "caption", 0, {{{5100, L"Write"}, {5115, L""}, {}, {}}});
    EXPECT_EQ(ButtonIdsLeftToRight(onlyFirst), std::vector<int>{5100});
    EXPECT_FALSE(onlyFirst.HasFlag(wxCLOSE_BOX));

    const std::function<void(MessageDialog&)> ways[] = {
        [](MessageDialog& d) { PressEscape(d); },
        [](MessageDialog& d) { d.Close(); },
        [](MessageDialog& d) { SendCancelCommand(d); },
    };
    for (const auto& way : ways) {
        MessageDialog dialog(nullptr, "Save the changes?", "caption", 0x240000,
                             {{{5100, L"Save"}, {5115, L"Discard"}, {}, {}}});
        EXPECT_TRUE(dialog.HasFlag(wxCLOSE_BOX));
        EXPECT_EQ(dialog.GetCopyText(), "");
        EXPECT_EQ(zktest::ShowModalAndRun(dialog, [&] { way(dialog); }), 5115);
    }
}

TEST(MessageDialog, CtrlCInACallerButtonDialogCopiesNothing)
{
    MessageDialog dialog(nullptr, "Save?", "caption", 0, {{{5003, L"Save"}, {}, {}, {}}});
    wxString copied;
    zktest::ShowModalAndRun(dialog, [&] {
        SetClipboardText("before");
        ReleaseKey(dialog.GetButton(5003), 'C', true, false);
        copied = ClipboardText();
        dialog.EndModal(5003);
    });
    EXPECT_EQ(copied, "");
}

class HelpPictureTest : public testing::Test {
protected:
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
    const Row rows[] = {
        {"E103 No answer from the drive at COM3!", true},
        {"E103 No answer from the drive at IP address 192.168.0.5!", false},
        {"E109 Result 10 at COM3", false},
        {"E109 Result 10: at COM3", true},
    };
    for (const auto& row : rows) {
        MessageDialog dialog(nullptr, row.text, "caption", zk::message_style::kError);
        EXPECT_EQ(dialog.GetHelpPicture() != nullptr, row.picture) << row.text;
    }
    MessageDialog caller(nullptr, rows[0].text, "caption", 0, {{{5100, L"Ok"}, {}, {}, {}}});
    EXPECT_EQ(caller.GetHelpPicture(), nullptr);
}

TEST_F(HelpPictureTest, ADamagedPictureIsLeftOut)
{
    if (!created_)
        GTEST_SKIP() << "a real help picture is in place";
    std::filesystem::resize_file(picture_, 10);
    MessageDialog dialog(nullptr, "E103 No answer from the drive at COM3!", "caption", zk::message_style::kError);
    EXPECT_EQ(dialog.GetHelpPicture(), nullptr);
}

// The services of a person at the screen: not quiet.
class ShownServices : public ToolkitAppServices {
public:
    bool quiet = false;
    bool IsWarningsOnly() const override { return false; }
    bool IsQuiet() const override { return quiet; }
    std::wstring GetBatchInterface() const override { return L"serial.ziv:"; }
};

TEST(MessageBox, CaptionNamesTheApplicationAndDetailsMakeItResizable)
{
    ShownServices services;
    const zk::AppServicesInstallation installation(services);
    wxTheApp->SetAppDisplayName("Drive Tool");
    EXPECT_EQ(GetErrorCaption(), "Error - Drive Tool");
    const std::vector<wxString> lines = {"one"};
    wxDialog* shown = nullptr;
    bool resizable = false;
    wxString title;
    wxTheApp->CallAfter([&] {
        zktest::PumpUntil([&] {
            for (wxWindow* window : wxTopLevelWindows) {
                if (auto* dialog = dynamic_cast<MessageDialog*>(window); dialog && dialog->IsModal())
                    shown = dialog;
            }
            return shown != nullptr;
        });
        if (shown) {
            if (const char* shot = std::getenv("ZK_MESSAGE_SCREENSHOT")) {
                zktest::Pump(300ms);
                zktest::TakeScreenshot(shot);
            }
            resizable = shown->HasFlag(wxRESIZE_BORDER);
            title = shown->GetTitle();
            shown->EndModal(5001);
        }
    });
    EXPECT_EQ(ShowMessageBox(nullptr, "E103 No answer from the drive at COM3!", &lines, zk::message_style::kError),
              5001);
    EXPECT_TRUE(resizable);
    EXPECT_EQ(title, "Error - Drive Tool");
}

TEST(MessageBox, QuietRunsLogTheMessageAndShowNothing)
{
    ShownServices services;
    services.quiet = true;
    const zk::AppServicesInstallation installation(services);
    const std::vector<wxString> lines = {"first detail"};
    const int boxResult = ShowMessageBox(nullptr, "E10102 File 'q' not found!", &lines, zk::message_style::kError);
    const int questionResult = ShowMessageDialog(nullptr, "Discard?", "caption", 0x2040018);
    const int callerResult = ShowOkAbortDialog(nullptr, "Write?", "caption", 0, "Write", "Abort");

    EXPECT_EQ(boxResult, 5001);
    EXPECT_EQ(questionResult, 5103);
    EXPECT_EQ(callerResult, 5100);
    const auto& log = zk::GetLogLines();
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
    const std::size_t before = zk::GetLogLines().size();
    int result = 0;
    wxTheApp->CallAfter([&] {
        zktest::PumpUntil([&] {
            for (wxWindow* window : wxTopLevelWindows) {
                if (auto* dialog = dynamic_cast<MessageDialog*>(window); dialog && dialog->IsModal()) {
                    result = 1;
                    dialog->EndModal(5001);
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

} // namespace
} // namespace zkx
