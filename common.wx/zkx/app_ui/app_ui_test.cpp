/*
 * Checks window settings, file dialog preparation, filter strings and dialog placement against
 * real toolkit windows. The AppUiTest fixture installs a file-backed global configuration, so that
 * what the settings functions store can be read back through wxConfigBase::Get(). The chooser test
 * asks the window system for the rectangle, because the fitting happens on the native window after
 * it is mapped. The filter tests need neither windows nor settings.
 */
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/file_dialogs.h"
#include "zkx/app_ui/shown_size.h"
#include "zkx/app_ui/wildcard_builder.h"
#include "zkx/app_ui/window_settings.h"

#include "support/command_output.h"
#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/fileconf.h>
#include <wx/frame.h>

#include <array>
#include <optional>
#include <cstdlib>

namespace zkx {
namespace {

using namespace std::chrono_literals;

class AppUiTest : public testing::Test {
protected:
    AppUiTest()
    {
        // Set installs the new object and hands back the former one, which the caller then owns;
        // deleting null is harmless.
        delete wxConfigBase::Set(new wxFileConfig("test", "", wxString(std::getenv("HOME")) + "/settings.conf", "",
                                                  wxCONFIG_USE_LOCAL_FILE));
    }
    // Takes the configuration out of global use before deleting it, so no dangling pointer stays
    // behind.
    ~AppUiTest() override { delete wxConfigBase::Set(nullptr); }
};

TEST_F(AppUiTest, WindowValuesLiveUnderTheWindowsNameOrClass)
{
    // The last argument is the window's name, which the settings use as their group; the title
    // "named" plays no part.
    auto* named = new wxFrame(nullptr, wxID_ANY, "named", wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                              "ParameterFrame");
    auto* unnamed = new wxFrame(nullptr, wxID_ANY, "unnamed");   // the toolkit names it "frame"

    wxString value = "unchanged";
    // A missing value answers false and leaves the caller's variable alone, so callers can preload
    // it with their default.
    EXPECT_FALSE(ReadWindowString(named, "LogPath", value));
    EXPECT_EQ(value, "unchanged");
    EXPECT_TRUE(WriteWindowString(named, "LogPath", "/data/logs"));
    EXPECT_TRUE(WriteWindowString(unnamed, "LogPath", "/other"));
    EXPECT_TRUE(ReadWindowString(named, "LogPath", value));
    EXPECT_EQ(value, "/data/logs");
    // The last call was for the named window, and its group stays the configuration's current
    // path. Code that reads with a relative key afterwards would look there.
    EXPECT_EQ(wxConfigBase::Get()->GetPath(), "/LastRun/Wnd/ParameterFrame");
    // The absolute path makes this read independent of the current group. The toolkit's default
    // name "frame" does not count as a name, so the class name wxFrame is used.
    EXPECT_EQ(wxConfigBase::Get()->Read("/LastRun/Wnd/wxFrame/LogPath", ""), "/other");
    named->Destroy();
    unnamed->Destroy();
}

TEST_F(AppUiTest, WholeNumbersAndSwitchesBesideTheTexts)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "scope", wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                              "ScopeFrame");
    int channels = 7;
    bool grid = true;
    EXPECT_FALSE(ReadWindowInt(frame, "Channels", channels));
    EXPECT_FALSE(ReadWindowBool(frame, "Grid", grid));
    EXPECT_EQ(channels, 7);
    EXPECT_TRUE(grid);

    EXPECT_TRUE(WriteWindowInt(frame, "Channels", -4));
    EXPECT_TRUE(WriteWindowBool(frame, "Grid", false));
    EXPECT_TRUE(ReadWindowInt(frame, "Channels", channels));
    EXPECT_TRUE(ReadWindowBool(frame, "Grid", grid));
    EXPECT_EQ(channels, -4);
    EXPECT_FALSE(grid);

    // A text that is no number leaves the value as it was.
    EXPECT_TRUE(WriteWindowString(frame, "Channels", "many"));
    channels = 3;
    EXPECT_FALSE(ReadWindowInt(frame, "Channels", channels));
    EXPECT_EQ(channels, 3);
    // A switch is stored as a digit, so false reads back as the text "0".
    EXPECT_EQ(wxConfigBase::Get()->Read("/LastRun/Wnd/ScopeFrame/Grid", "?"), "0");
    frame->Destroy();
}

TEST_F(AppUiTest, FileDialogsRememberTheFolderPerWindow)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "files", wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                              "DecodeFrame");
    // Nothing is remembered yet, so the folder stays empty and the whole default path goes into
    // the file name. The empty title and filter are replaced by defaults.
    const FileDialogStart first = PrepareFileDialog(frame, FileDialogMode::kOpen, "", "/home/u/in/drive.inv", "");
    EXPECT_EQ(first.title, "Open file");
    EXPECT_EQ(first.folder, "");
    EXPECT_EQ(first.fileName, "/home/u/in/drive.inv");
    EXPECT_EQ(first.wildcard, "All files (*)|*");

    RememberFileDialogFolder(frame, FileDialogMode::kOpen, "/home/u/chosen");
    const FileDialogStart second = PrepareFileDialog(frame, FileDialogMode::kOpen, "Pick", "/home/u/in/drive.inv",
                                                     "Parameter files (*.inv)|*.inv");
    EXPECT_EQ(second.title, "Pick");
    // The remembered folder wins over the one in the default path, which is cut down to its file
    // name.
    EXPECT_EQ(second.folder, "/home/u/chosen");
    EXPECT_EQ(second.fileName, "drive.inv");
    EXPECT_EQ(second.wildcard, "Parameter files (*.inv)|*.inv");

    // Saving remembers its own folder, and a dialog without a parent none at all.
    EXPECT_EQ(PrepareFileDialog(frame, FileDialogMode::kSave, "", "out.inv", "").folder, "");
    EXPECT_EQ(PrepareFileDialog(frame, FileDialogMode::kSave, "", "out.inv", "").title, "Save file");
    RememberFileDialogFolder(nullptr, FileDialogMode::kOpen, "/nowhere");
    EXPECT_EQ(PrepareFileDialog(nullptr, FileDialogMode::kOpen, "", "/a/b.inv", "").fileName, "/a/b.inv");
    EXPECT_FALSE(wxConfigBase::Get()->HasGroup("/LastRun/Wnd/wxFrame"));
    frame->Destroy();
}

// The window system's rectangle of the top-level window with that title.
std::optional<wxRect> WindowSystemRect(const wxString& title)
{
    // The title is wrapped in single quotes, so it must not contain one itself.
    const std::optional<std::string> info = zktest::CommandOutput("xwininfo -name '" + title.ToStdString() + "'");
    if (!info)
        return std::nullopt;
    // Reads the number after "name:"; atoi skips the blanks and stops at the line's end, so
    // "Width: 640" gives 640. A missing field gives -1, and a width of -1 makes the whole result
    // empty.
    const auto field = [&](const std::string& name) {
        const size_t at = info->find(name + ":");
        return at == std::string::npos ? -1 : std::atoi(info->c_str() + at + name.size() + 1);
    };
    const wxRect rect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    return rect.width > 0 ? std::optional<wxRect>(rect) : std::nullopt;
}

// The desktop's chooser opens at a size of its own, taller than a laptop's
// screen: its bottom row with the buttons would be cut off.
TEST(FileDialogs, TheChooserFitsTheScreen)
{
    // The main window as the program opens it on a laptop's screen.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(1280, 700));
    frame->Show();
    zktest::PumpUntil([&] { return frame->IsShownOnScreen(); });
    const wxString kTitle = "Chooser under test";
    // These are the same two style combinations that the save and open dialogs are shown with.
    for (const long style : {wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxFD_OPEN | wxFD_FILE_MUST_EXIST}) {
        wxFileDialog dialog(frame, kTitle, "", "drive.inv", "Parameter files (*.inv)|*.inv", style);
        // Must come before the dialog is shown, because it hooks into the moment the window is
        // mapped.
        FitFileDialogToScreen(dialog);
        std::optional<wxRect> shown;
        zktest::ShowModalAndRun(dialog, [&] {
            zktest::PumpUntil([&] { return (shown = WindowSystemRect(kTitle)).has_value(); }, 10s);
            zktest::Pump(300ms);
            // Measured a second time because the first answer may come before the resize and move
            // have taken effect.
            shown = WindowSystemRect(kTitle);
            dialog.EndModal(wxID_CANCEL);
        }, 30s);
        ASSERT_TRUE(shown.has_value());
        const wxRect area = wxDisplay(frame).GetClientArea();
        EXPECT_TRUE(area.Contains(*shown)) << "at " << shown->x << "," << shown->y << ", " << shown->width << "x"
                                           << shown->height << " on " << area.width << "x" << area.height;
    }
    frame->Destroy();
}

TEST(WildcardBuilder, FiltersJoinedByBarsWithTheirTypes)
{
    WildcardBuilder csvThenAll;
    csvThenAll.AddCsv();
    csvThenAll.AddAllFiles();
    EXPECT_EQ(csvThenAll.GetWildcard(), "CSV text files (*.csv)|*.csv|All files (*)|*");
    EXPECT_EQ(csvThenAll.GetCount(), 2);
    // Filters added without a type answer 0.
    EXPECT_EQ(csvThenAll.GetTypeAt(0), 0);
    EXPECT_EQ(csvThenAll.GetTypeAt(1), 0);
    // An index the dialog cannot have reported answers PNG.
    EXPECT_EQ(csvThenAll.GetTypeAt(2), 15);
    EXPECT_EQ(csvThenAll.GetTypeAt(5), 15);
    EXPECT_EQ(csvThenAll.GetTypeAt(-1), 15);

    WildcardBuilder several;
    several.Add("Parameter files", "inv", 7);
    several.Add("Two", "a", "b");
    several.Add("Three", "a", "b", "c");
    // The temporary array lives until the end of the full expression, long enough for
    // wxArrayString to copy its strings.
    EXPECT_TRUE(several.AddList("List", wxArrayString(2, std::array<const char*, 2>{"x", "y"}.data())));
    // An empty list is refused and adds no filter, which is why the count below is 4 after five
    // calls.
    EXPECT_FALSE(several.AddList("Empty", wxArrayString()));
    EXPECT_EQ(several.GetWildcard(), "Parameter files (*.inv)|*.inv|Two (*.a;*.b)|*.a;*.b|"
                                     "Three (*.a;*.b;*.c)|*.a;*.b;*.c|List (*.x;*.y)|*.x;*.y");
    EXPECT_EQ(several.GetCount(), 4);
    EXPECT_EQ(several.GetTypeAt(0), 7);
    EXPECT_EQ(several.GetTypeAt(3), 0);

    WildcardBuilder fixed;
    fixed.AddExcelTabCsv();
    fixed.AddTxt();
    fixed.AddXml();
    EXPECT_EQ(fixed.GetWildcard(), "Excel CSV (Tab separated) files (*.csv)|*.csv|Text files (*.txt)|*.txt|"
                                   "XML EXtensible Markup Language files (*.xml)|*.xml");
}

// GetTypeAt hands back the toolkit's number for the bitmap type, for instance 17 for JPEG. PNG's
// 15 is also the answer for an index out of range.
TEST(WildcardBuilder, ImageTypesCarryTheirBitmapType)
{
    struct Case {
        wxBitmapType type;
        int value;
        const char* filter;
    };
    const Case cases[] = {
        {wxBITMAP_TYPE_BMP, 1, "BMP Windows bitmap files (*.bmp)|*.bmp"},
        {wxBITMAP_TYPE_TIFF, 11, "Tagged image file format files (*.tif)|*.tif"},
        {wxBITMAP_TYPE_GIF, 13, "GIF files (*.gif)|*.gif"},
        {wxBITMAP_TYPE_PNG, 15, "PNG Portale network graphics files (*.png)|*.png"},
        {wxBITMAP_TYPE_JPEG, 17, "JPG files (*.jpg)|*.jpg"},
    };
    for (const Case& c : cases) {
        WildcardBuilder builder;
        EXPECT_TRUE(builder.AddImageType(c.type));
        EXPECT_EQ(builder.GetWildcard(), c.filter);
        EXPECT_EQ(builder.GetTypeAt(0), c.value);
    }
    WildcardBuilder builder;
    builder.AddImageType(wxBITMAP_TYPE_JPEG);
    // A refused image type leaves the builder as it was, so indexes keep matching the filters
    // added.
    EXPECT_FALSE(builder.AddImageType(wxBITMAP_TYPE_ICO));
    EXPECT_FALSE(builder.AddImageType(wxBITMAP_TYPE_XPM));
    EXPECT_EQ(builder.GetCount(), 1);
    EXPECT_EQ(builder.GetWildcard(), "JPG files (*.jpg)|*.jpg");
}

TEST(DialogServices, WidenAndPlaceNearTheParent)
{
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(100, 100), wxSize(600, 400));
    parent->Show();
    wxDialog dialog(parent, wxID_ANY, "tall", wxDefaultPosition, wxSize(100, 300));
    WidenDialog(&dialog);
    EXPECT_EQ(dialog.GetSize(), wxSize(275, 300));   // (450 + 100) / 2
    WidenDialog(&dialog);
    // The second call starts from the new width: (450 + 275) / 2 is 362.5, cut to 362. Each call
    // halves the remaining gap, so repeating it keeps widening the dialog.
    EXPECT_EQ(dialog.GetSize().x, 362);
    WidenDialog(nullptr);

    // The parent's rectangle is read only once it is on screen, since a window manager may still
    // move it before that.
    ASSERT_TRUE(zktest::PumpUntil([parent] { return parent->IsShownOnScreen(); }));
    const wxRect parentRect = parent->GetScreenRect();
    PlaceDialogNearParent(&dialog);
    // The corner lies 100 pixels left of and above the parent's middle. For a parent at exactly
    // (100, 100) with 600 by 400 pixels that is (300, 200).
    EXPECT_EQ(dialog.GetPosition(),
              wxPoint(parentRect.x + parentRect.width / 2 - 100, parentRect.y + parentRect.height / 2 - 100));

    wxDialog orphan(nullptr, wxID_ANY, "orphan", wxPoint(7, 9), wxSize(100, 100));
    PlaceDialogNearParent(&orphan);
    EXPECT_EQ(orphan.GetPosition(), wxPoint(7, 9));
    SetAppIcon(&orphan);   // no icon file beside the test: nothing happens
    // Destroy only queues the frame for deletion, so the dialog on the stack, its child, is
    // destroyed first at the end of the test.
    parent->Destroy();
}

} // namespace
} // namespace zkx
