/*
 * Drives a real about dialog on a display and checks its title, version text, copying,
 * description, logo and link. The fixture gives each test a shown parent frame and a temporary
 * program folder; a test fills that folder before it constructs the dialog, because the logo is
 * looked up by then. Simulated mouse and key input takes effect only while events are pumped, so
 * steps that send input pump or poll afterwards. Brand texts and the PATH variable are
 * process-wide, so a test that changes them has to restore them for the ones after it.
 */
#include "zkx/app_ui/about_dialog.h"

#include "zk/app/version_text.h"
#include "zk/restext/brand_and_menu_texts.h"

#include "support/gui_driver.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/generic/statbmpg.h>
#include <wx/image.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zkx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The two marker texts tell a clipboard that would not open from one without text, so a poll can
// call this repeatedly and a failed check prints the reason.
wxString ClipboardText()
{
    wxTextDataObject data;
    if (!wxTheClipboard->Open())
        return "<no clipboard>";
    const bool got = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return got ? data.GetText() : wxString("<nothing>");
}

// The dialog sets no cursor but the hand; the default one is unset.
bool IsHandCursor(const wxCursor& cursor)
{
    return cursor.IsOk();
}

// A failed ASSERT leaves just this helper; the calling test goes on.
void PutOnClipboard(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

class AboutDialogTest : public testing::Test {
protected:
    AboutDialogTest()
    {
        wxTheApp->SetAppDisplayName("Dravik PC");
        parent_ = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(40, 40), wxSize(900, 600));
        parent_->Show();
        // Only the folder is made. The file that Program() names does not exist, and there is no
        // logo until a test puts one there.
        fs::create_directories(folder_.Path() / "bin" / "resources");
    }
    ~AboutDialogTest() override
    {
        // The tests' dialogs live on the stack and are gone by now, so the parent has none of them
        // left among its children to delete.
        parent_->Destroy();
        // Clearing the address here also covers a test that an ASSERT ended early.
        zkx::texts::brand::VendorUrl.ClearTranslation();
    }

    // The program file whose "resources/" folder the dialog looks in.
    wxFileName Program() const { return wxFileName(wxString((folder_.Path() / "bin" / "program").wstring())); }
    fs::path Resources() const { return folder_.Path() / "bin" / "resources"; }
    // copy_file throws when its target exists, so a test calls this at most once.
    void CopyLogo() const
    {
        fs::copy_file(fs::path(ZK_SOURCE_DIR) / "resources" / "logo.png", Resources() / "logo.png");
    }

    static bool Shown(wxWindow* window)
    {
        const bool shown = zktest::PumpUntil([window] { return window->IsShownOnScreen(); });
        zktest::Pump(200ms);
        return shown;
    }

    static void MoveMouseTo(const wxPoint& screen)
    {
        wxUIActionSimulator simulator;
        simulator.MouseMove(screen);
        zktest::Pump(200ms);
    }

    zktest::TempFolder folder_{"about"};
    wxFrame* parent_ = nullptr;
};

TEST_F(AboutDialogTest, ShowsThisBuildsVersionAndCopiesItWithCtrlC)
{
    CopyLogo();
    // The title passed in is not shown: the dialog makes its own from the application's display
    // name.
    AboutDialog dialog(parent_, "ignored", "frame", Program());
    EXPECT_EQ(dialog.GetTitle(), "About Dravik PC");
    EXPECT_EQ(dialog.GetClassInfo()->GetClassName(), wxString("AboutDialog"));
    const wxString version = "Dravik PC\nVersion " + wxString(zk::FileVersionText()) + " (Build " +
                             wxString(zk::BuildNumberText()) + ")";
    EXPECT_EQ(dialog.GetVersionText(), version);
    EXPECT_NE(zk::FileVersionText().find(L'.'), std::wstring::npos) << "the build's version parses";
    ASSERT_NE(dialog.GetLogo(), nullptr);
    // Placed over the middle of its parent, less 100 pixels each way.
    const wxRect parent = parent_->GetScreenRect();
    // The parent's rectangle is read back because a window manager may move the frame. At exactly
    // (40, 40) with 900 by 600 pixels the dialog would stand at (390, 240).
    EXPECT_EQ(dialog.GetPosition(), wxPoint(parent.x + parent.width / 2 - 100, parent.y + parent.height / 2 - 100));
    auto* ok = wxDynamicCast(dialog.FindWindow(wxID_CANCEL), wxButton);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetLabel(), "&Ok");
    EXPECT_EQ(ok->GetName(), "button");

    dialog.Show();
    ASSERT_TRUE(Shown(&dialog));
    // With the focus on the button, the key press goes to a child, and the dialog must still act
    // on it.
    ok->SetFocus();
    MoveMouseTo(ok->GetScreenRect().GetPosition() + wxPoint(3, 3));
    PutOnClipboard("before");
    wxUIActionSimulator simulator;
    // That nothing happens cannot be polled for, so the two wrong key combinations get a fixed
    // wait before the clipboard is compared.
    simulator.Char('c', wxMOD_CONTROL | wxMOD_SHIFT);
    zktest::Pump(300ms);
    EXPECT_EQ(ClipboardText(), "before");
    simulator.Char('c', wxMOD_CONTROL | wxMOD_ALT);
    zktest::Pump(300ms);
    EXPECT_EQ(ClipboardText(), "before");
    simulator.Char('c', wxMOD_CONTROL);
    EXPECT_TRUE(zktest::PumpUntil([&] { return ClipboardText() == version; }, 3s)) << ClipboardText();

    // Ctrl let go before the C: the keys went down together all the same.
    PutOnClipboard("before");
    // KeyDown with a modifier presses Ctrl as well as C, so each key needs a release of its own.
    simulator.KeyDown('c', wxMOD_CONTROL);
    simulator.KeyUp(WXK_CONTROL);
    simulator.KeyUp('c');
    EXPECT_TRUE(zktest::PumpUntil([&] { return ClipboardText() == version; }, 3s)) << ClipboardText();

    // The copy command does the same.
    PutOnClipboard("before");
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    // ProcessEvent runs the handler before it returns, so the clipboard is read at once, without
    // polling.
    dialog.GetEventHandler()->ProcessEvent(copy);
    EXPECT_EQ(ClipboardText(), version);

    if (const char* path = std::getenv("ZK_SCREENSHOT")) {
        EXPECT_TRUE(zktest::TakeScreenshot(path));
    }
}

TEST_F(AboutDialogTest, SaysWhatTheProgramIsAndWhoseOnlyWhenTheBrandNamesAVendor)
{
    {
        AboutDialog dialog(parent_, "ignored", "frame", Program());
        EXPECT_EQ(dialog.GetDescriptionText(),
                  "A desktop engineering tool for drive-integrated frequency inverters of the Dravik and Solvane "
                  "families.");
    }
    zkx::texts::brand::VendorLong.SetTranslation(L"Kelvash Drives");
    AboutDialog dialog(parent_, "ignored", "frame", Program());
    // The dialog has taken its text by now. Clearing the translation before the check keeps the
    // vendor out of later tests even when the check fails.
    zkx::texts::brand::VendorLong.ClearTranslation();
    EXPECT_TRUE(dialog.GetDescriptionText().EndsWith("\n\nCopyright \u00A9 Kelvash Drives. All rights reserved."))
        << dialog.GetDescriptionText();
}

TEST_F(AboutDialogTest, TheLogoLinksToTheVendorsPage)
{
    CopyLogo();
    // A stand-in browser that notes the address it was given.
    const fs::path tools = folder_.Path() / "tools";
    fs::create_directories(tools);
    const fs::path opened = folder_.Path() / "opened.txt";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is made executable and run.
    std::ofstream(tools / "xdg-open") << "#!/bin/sh\necho \"$1\" > '" << opened.string() << "'\n";
    fs::permissions(tools / "xdg-open", fs::perms::owner_all);
    // The value is copied into a string because setenv may invalidate the pointer that getenv
    // returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH is replaced, not extended, so no other xdg-open can be found. The script itself needs
    // no PATH: its shell has a full path and echo is built in.
    setenv("PATH", tools.c_str(), 1);

    zkx::texts::brand::VendorUrl.SetTranslation(L"https://www.example.com/drives");
    AboutDialog dialog(parent_, "", "frame", Program());
    wxGenericStaticBitmap* logo = dialog.GetLogo();
    ASSERT_NE(logo, nullptr);
    dialog.Show();
    ASSERT_TRUE(Shown(&dialog));
    // The pointer starts outside the dialog, so that the next move really enters the logo.
    MoveMouseTo(dialog.GetScreenRect().GetBottomRight() + wxPoint(20, 20));

    MoveMouseTo(logo->GetScreenRect().GetPosition() + logo->GetSize() / 2);
    EXPECT_TRUE(IsHandCursor(dialog.GetCursor()));
    ASSERT_NE(logo->GetToolTip(), nullptr);
    EXPECT_EQ(logo->GetToolTip()->GetTip(), "https://www.example.com/drives");

    wxUIActionSimulator simulator;
    simulator.MouseClick();
    // The shell creates the file before echo writes to it, so its existence alone would let the
    // test read an empty line.
    EXPECT_TRUE(zktest::PumpUntil([&] { return fs::exists(opened) && fs::file_size(opened) > 0; }, 5s));
    std::string address;
    std::getline(std::ifstream(opened), address);
    EXPECT_EQ(address, "https://www.example.com/drives");

    MoveMouseTo(dialog.GetScreenRect().GetBottomRight() + wxPoint(20, 20));
    // Tooltip and hand cursor last only while the pointer is over the logo.
    EXPECT_EQ(logo->GetToolTip(), nullptr);
    EXPECT_FALSE(IsHandCursor(dialog.GetCursor()));
    setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(AboutDialogTest, WithoutAVendorAddressTheLogoIsOnlyAPicture)
{
    CopyLogo();
    AboutDialog dialog(parent_, "", "frame", Program());
    wxGenericStaticBitmap* logo = dialog.GetLogo();
    ASSERT_NE(logo, nullptr);
    dialog.Show();
    ASSERT_TRUE(Shown(&dialog));
    MoveMouseTo(logo->GetScreenRect().GetPosition() + logo->GetSize() / 2);
    EXPECT_EQ(logo->GetToolTip(), nullptr);
    EXPECT_FALSE(IsHandCursor(dialog.GetCursor()));
}

TEST_F(AboutDialogTest, AJpegStandsInForTheLogoAndNoneMeansNoLogo)
{
    EXPECT_EQ(AboutDialog(parent_, "", "frame", Program()).GetLogo(), nullptr);

    // A file that exists but does not decode counts as no logo.
    std::ofstream(Resources() / "logo.png") << "not a picture";
    EXPECT_EQ(AboutDialog(parent_, "", "frame", Program()).GetLogo(), nullptr);
    fs::remove(Resources() / "logo.png");

    // Saving needs the JPEG handler. The handler list is global and owns what is added, hence the
    // look before adding.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    wxImage picture(30, 20);
    picture.SetRGB(wxRect(0, 0, 30, 20), 200, 40, 40);
    ASSERT_TRUE(picture.SaveFile(wxString((Resources() / "logo.jpg").wstring()), wxBITMAP_TYPE_JPEG));
    AboutDialog dialog(parent_, "", "frame", Program());
    ASSERT_NE(dialog.GetLogo(), nullptr);
    // JPEG is lossy, so the size is compared and not the colours.
    EXPECT_EQ(dialog.GetLogo()->GetBitmap().GetSize(), wxSize(30, 20));
}

} // namespace
} // namespace zkx
