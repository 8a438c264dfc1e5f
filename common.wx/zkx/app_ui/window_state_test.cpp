/*
 * Checks that window rectangles, states and typed values survive the way through the settings
 * store, and that unusable stored values leave a window as it was created. The fixture installs a
 * store for each test and collects the frames and dialogs to destroy afterwards. Tests fill the
 * store through the functions under test or by hand with Store, then look at the window, the keys
 * or the file on disk. Dialog placement, widening to the title and the search for top-level
 * parents are covered as well.
 */
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/settings/settings_file.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zkx {

// A dialog the toolkit names "dialog": its values go under its class name.
class AccessLevelDialog : public wxDialog {
public:
    // wxIMPLEMENT_DYNAMIC_CLASS creates objects without arguments and so needs this constructor.
    AccessLevelDialog() = default;
    // No window name is passed, so the dialog gets the toolkit's default one, the case in which
    // the class name has to step in.
    explicit AccessLevelDialog(wxWindow* parent)
        : wxDialog(parent, wxID_ANY, "access", wxPoint(50, 60), wxSize(300, 200))
    {
    }

private:
    // Gives the class its own run-time name; without it GetClassInfo would answer with that of
    // wxDialog.
    wxDECLARE_DYNAMIC_CLASS(AccessLevelDialog);
};
wxIMPLEMENT_DYNAMIC_CLASS(AccessLevelDialog, wxDialog);

namespace {

// Notes the maximise request, which has no effect without a window manager.
class RecordingFrame : public wxFrame {
public:
    RecordingFrame(const wxString& name, const wxPoint& position, const wxSize& size)
        : wxFrame(nullptr, wxID_ANY, "frame", position, size, wxDEFAULT_FRAME_STYLE, name)
    {
    }
    // RestoreMaximized calls this through a wxTopLevelWindow pointer, so the virtual override sees
    // the request.
    void Maximize(bool maximize) override
    {
        maximized_ = maximize;
        wxFrame::Maximize(maximize);
    }
    bool maximized_ = false;
};

class WindowStateTest : public testing::Test {
protected:
    // Set takes over the new store and returns the one it replaces, which the caller must delete.
    WindowStateTest() { delete wxConfigBase::Set(OpenSettingsFile("geometry").release()); }
    ~WindowStateTest() override
    {
        for (wxWindow* window : windows_)
            window->Destroy();
        // Takes the store out of the global slot and deletes it, so the next test does not inherit
        // its path or values.
        delete wxConfigBase::Set(nullptr);
    }

    // The fixture destroys the frame, so tests must not. Frames made with the same name share one
    // settings group, which lets a second frame restore what the first one saved.
    RecordingFrame* Frame(const wxString& name, const wxRect& rect = wxRect(30, 40, 320, 240))
    {
        auto* frame = new RecordingFrame(name, rect.GetPosition(), rect.GetSize());
        windows_.push_back(frame);
        return frame;
    }

    // The settings file as it is on disk.
    static std::string SettingsText()
    {
        // Reading the file instead of the store shows that a value was really flushed.
        // XDG_CONFIG_HOME must be set, as a std::string cannot be made from a null pointer.
        std::ifstream file(std::string(std::getenv("XDG_CONFIG_HOME")) + "/geometry.conf");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Stores the values as text, so a test can plant what SaveWindowState would not write, such as
    // "abc". An empty text leaves its key out, and deleting the group first keeps values of an
    // earlier case from filling that gap.
    static void Store(const wxString& group, const wxString& x, const wxString& y, const wxString& width,
                      const wxString& height)
    {
        wxConfigBase* settings = wxConfigBase::Get();
        settings->DeleteGroup(group);
        settings->SetPath(group);
        // The first pair fixes the element type; the braced ones after it are converted to it.
        for (const auto& [key, value] : {std::pair{"XPosition", x}, {"YPosition", y}, {"Width", width},
                                         {"Height", height}}) {
            if (!value.empty())
                settings->Write(key, value);
        }
        // With the path back at the root, the code under test has to find the window's group by
        // itself.
        settings->SetPath("/");
    }

    std::vector<wxWindow*> windows_;
};

TEST_F(WindowStateTest, AFrameComesBackWhereItWasLeft)
{
    RecordingFrame* frame = Frame("ToolFrame");
    frame->Show();
    // ShownSize asks the window system only for a mapped window, so the frame must be on screen
    // before the save.
    ASSERT_TRUE(zktest::PumpUntil([frame] { return frame->IsShownOnScreen(); }));
    frame->SetSize(100, 120, 400, 300);
    // Gives the resize time to pass through the window system before the state is saved.
    zktest::Pump(std::chrono::milliseconds(100));
    SaveWindowState(frame);
    EXPECT_EQ(wxConfigBase::Get()->GetPath(), "/LastRun/Wnd/ToolFrame");

    const std::string text = SettingsText();
    const size_t group = text.find("[LastRun/Wnd/ToolFrame]\n");
    ASSERT_NE(group, std::string::npos) << text;
    // The lines are matched as one block behind the group header, so the order of the writes in
    // SaveWindowState counts here.
    EXPECT_NE(text.find("XPosition=100\nYPosition=120\nWidth=400\nHeight=300\nState=normal\n", group),
              std::string::npos)
        << text;

    // This frame starts at 30, 40 with 320 by 240, so the rectangle expected below can only come
    // from the store.
    RecordingFrame* again = Frame("ToolFrame");
    RestoreWindowState(again);
    EXPECT_EQ(again->GetRect(), wxRect(100, 120, 400, 300));
    EXPECT_FALSE(again->maximized_);

    // Only the state changes; the stored rectangle must still be applied before the frame is
    // maximised.
    wxConfigBase::Get()->Write("/LastRun/Wnd/ToolFrame/State", "maximized");
    RecordingFrame* maximized = Frame("ToolFrame");
    RestoreWindowState(maximized);
    EXPECT_EQ(maximized->GetRect(), wxRect(100, 120, 400, 300));
    EXPECT_TRUE(maximized->maximized_);
}

TEST_F(WindowStateTest, ACorruptedStoreLeavesTheWindowAsCreated)
{
    // The two large numbers are 2^32 + 100 and 2^32 + 400. Cut to 32 bits they would turn into the
    // valid values 100 and 400, so those rows catch a missing range check. The row with x = -900
    // ends at -900 + 400 = -500, left of a display that starts at 0.
    const struct {
        const char *x, *y, *width, *height;
        bool positionUsable;   // RestoreDialogPosition needs only the position
    } cases[] = {
        {"5000", "100", "400", "300", false},      // on no display
        {"100", "5000", "400", "300", false},
        {"-900", "100", "400", "300", false},
        {"abc", "100", "400", "300", false},       // no number
        {"100", "4294967396", "400", "300", false}, // beyond 32 bits
        {"100", "100", "0", "300", true},          // shrunk to nothing
        {"100", "100", "400", "-300", true},
        {"100", "100", "150", "300", true},        // below the minimum size
        {"100", "100", "400", "3e2", true},
        {"100", "100", "4294967696", "300", true},
        {"100", "100", "400", "", true},           // a key missing
    };
    for (const auto& c : cases) {
        Store("/LastRun/Wnd/Stored", c.x, c.y, c.width, c.height);
        RecordingFrame* frame = Frame("Stored");
        // The minimum makes a width of 150 too small, while the 400 by 300 of the control case
        // passes.
        frame->SetMinSize(wxSize(200, 100));
        const wxRect created = frame->GetRect();
        RestoreWindowState(frame);
        EXPECT_EQ(frame->GetRect(), created) << c.x << " " << c.y << " " << c.width << " " << c.height;
        RestoreDialogPosition(frame);
        // RestoreDialogPosition does not read width or height, so a row with only a bad size still
        // moves the frame to 100, 100 and keeps its created size.
        const wxPoint position = c.positionUsable ? wxPoint(100, 100) : created.GetPosition();
        EXPECT_EQ(frame->GetRect(), wxRect(position, created.GetSize())) << c.x << " " << c.y;
    }
    // The control case: the same frame takes a sound geometry.
    Store("/LastRun/Wnd/Stored", "100", "100", "400", "300");
    RecordingFrame* frame = Frame("Stored");
    frame->SetMinSize(wxSize(200, 100));
    RestoreWindowState(frame);
    EXPECT_EQ(frame->GetRect(), wxRect(100, 100, 400, 300));
}

TEST_F(WindowStateTest, AFrameOffEveryDisplayKeepsTheStoredRectangle)
{
    Store("/LastRun/Wnd/Away", "100", "110", "400", "300");
    RecordingFrame* frame = Frame("Away", wxRect(5000, 5000, 400, 300));
    // The frame is placed beyond the displays, so the save skips the rectangle but still writes
    // the state.
    SaveWindowState(frame);
    wxConfigBase* settings = wxConfigBase::Get();
    EXPECT_EQ(settings->Read("/LastRun/Wnd/Away/XPosition", ""), "100");
    EXPECT_EQ(settings->Read("/LastRun/Wnd/Away/Width", ""), "400");
    // Store wrote no "State" key, so this value proves that the save ran.
    EXPECT_EQ(settings->Read("/LastRun/Wnd/Away/State", ""), "normal");
}

TEST_F(WindowStateTest, ADialogNamedDialogKeepsItsValuesUnderItsClass)
{
    auto* dialog = new AccessLevelDialog(nullptr);
    windows_.push_back(dialog);
    ASSERT_EQ(dialog->GetName(), "dialog");
    EXPECT_EQ(GetWindowConfigPath(dialog), "/LastRun/Wnd/AccessLevelDialog");
    // The dialog is not shown, so ShownSize answers its laid-out size and the constructor's
    // numbers are what gets stored.
    SaveWindowState(dialog);
    wxConfigBase* settings = wxConfigBase::Get();
    // 0L selects the long read; a missing key would give 0 and fail the comparison.
    EXPECT_EQ(settings->Read("/LastRun/Wnd/AccessLevelDialog/XPosition", 0L), 50);
    EXPECT_EQ(settings->Read("/LastRun/Wnd/AccessLevelDialog/Height", 0L), 200);

    // Only the position comes back; the dialog keeps its own size.
    settings->Write("/LastRun/Wnd/AccessLevelDialog/XPosition", 210);
    // This width must not show up in the result: x = 210 comes from the store, while 300 by 200 is
    // the dialog's own size.
    settings->Write("/LastRun/Wnd/AccessLevelDialog/Width", 900);
    auto* again = new AccessLevelDialog(nullptr);
    windows_.push_back(again);
    RestoreDialogPosition(again);
    EXPECT_EQ(again->GetRect(), wxRect(210, 60, 300, 200));
    EXPECT_EQ(settings->GetPath(), "/LastRun/Wnd/AccessLevelDialog");
}

TEST_F(WindowStateTest, TypedValuesOfAWindow)
{
    RecordingFrame* frame = Frame("Typed");
    std::uint32_t unsignedValue = 7;
    std::int32_t signedValue = 7;
    double number = 0.5;
    // Nothing is stored under these keys yet, so the reads must fail and leave the starting values
    // alone.
    EXPECT_FALSE(ReadWindowULong(frame, "U", unsignedValue));
    EXPECT_FALSE(ReadWindowLong(frame, "L", signedValue));
    EXPECT_FALSE(ReadWindowDouble(frame, "D", number));
    EXPECT_EQ(unsignedValue, 7u);
    EXPECT_EQ(signedValue, 7);
    EXPECT_EQ(number, 0.5);

    // 4000000000 exceeds the signed limit of 2147483647 and -2000000000 is below zero, so each
    // number fits its own type but not the other. The crossed reads further down rely on this.
    EXPECT_TRUE(WriteWindowULong(frame, "U", 4000000000u));
    EXPECT_TRUE(WriteWindowLong(frame, "L", -2000000000));
    EXPECT_TRUE(WriteWindowDouble(frame, "D", 2.25));
    EXPECT_TRUE(ReadWindowULong(frame, "U", unsignedValue));
    EXPECT_TRUE(ReadWindowLong(frame, "L", signedValue));
    EXPECT_TRUE(ReadWindowDouble(frame, "D", number));
    EXPECT_EQ(unsignedValue, 4000000000u);
    EXPECT_EQ(signedValue, -2000000000);
    EXPECT_EQ(number, 2.25);
    // The text on disk shows the decimal point and that the write was flushed without a further
    // call.
    EXPECT_NE(SettingsText().find("D=2.25\n"), std::string::npos);

    // A number beyond the type is no value of it.
    int whole = 3;
    // The variables still hold the results of the earlier reads, so a reader that stored a cut-off
    // number would be noticed.
    EXPECT_FALSE(ReadWindowLong(frame, "U", signedValue));
    EXPECT_FALSE(ReadWindowInt(frame, "U", whole));
    EXPECT_FALSE(ReadWindowULong(frame, "L", unsignedValue));
    EXPECT_EQ(signedValue, -2000000000);
    EXPECT_EQ(whole, 3);
    EXPECT_EQ(unsignedValue, 4000000000u);

    // Without a window SettingsAt answers null, so neither call reaches the store.
    EXPECT_FALSE(WriteWindowLong(nullptr, "L", 1));
    EXPECT_FALSE(ReadWindowLong(nullptr, "L", signedValue));

    // Names from layout files stay inside the window groups.
    auto* panel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "../Side/Bar");
    // With both slashes replaced, ".." is only part of a longer name and cannot climb out of the
    // group.
    EXPECT_EQ(GetWindowConfigPath(panel), "/LastRun/Wnd/.._Side_Bar");
}

TEST_F(WindowStateTest, PlacementWidthsAndTopLevelParents)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    // With a width of 400 the frame reaches about 100 pixels past the right edge of the area, so a
    // wide dialog placed by its middle would not fit.
    RecordingFrame* parent = Frame("Parent", wxRect(area.GetRight() - 300, 100, 400, 300));
    parent->Show();
    ASSERT_TRUE(zktest::PumpUntil([parent] { return parent->IsShownOnScreen(); }));
    EXPECT_EQ(ComputeDialogPosition(nullptr), wxDefaultPosition);
    const wxRect parentRect = parent->GetScreenRect();
    const wxPoint proposed = ComputeDialogPosition(parent);
    // The expected point is worked out from the actual rectangle, as a window manager may place
    // the frame elsewhere than asked. At the requested place x is right - 300 + 200 - 100 = right
    // - 200, which is less than the limit of right - 100, so the parent's middle decides.
    EXPECT_EQ(proposed, wxPoint(std::min(parentRect.x + parentRect.width / 2 - 100, area.GetRight() - 100),
                                parentRect.y + parentRect.height / 2 - 100));

    // A 600-pixel-wide dialog ends with its right edge 50 pixels inside.
    wxDialog dialog(parent, wxID_ANY, "A title a good deal wider than the dialog itself", wxDefaultPosition,
                    wxSize(600, 100));
    // The dialog is a local object and is gone before the fixture destroys its parent.
    PlaceDialogNearParent(&dialog);
    // In an area 1920 pixels wide that starts at 0 this is 1920 - 50 - 1 - 600 = 1269, where the
    // parent's middle alone would have given 1719.
    EXPECT_EQ(dialog.GetPosition().x, area.x + area.width - 50 - 1 - 600);

    const int titleWidth = GetTextSize(&dialog, dialog.GetTitle()).x;
    dialog.SetSize(100, 100);
    WidenToTitle(&dialog);
    EXPECT_EQ(dialog.GetSize(), wxSize(titleWidth + 150, 100));
    // A second call must change nothing: the width follows from the title and is not added to the
    // present one.
    WidenToTitle(&dialog);
    EXPECT_EQ(dialog.GetSize(), wxSize(titleWidth + 150, 100));

    auto* panel = new wxPanel(&dialog);
    auto* button = new wxButton(panel, wxID_OK);
    // The chain runs from button to panel to dialog to frame: the nearest top-level window is the
    // dialog, the outermost the frame.
    EXPECT_EQ(FindTopLevelParent(button), &dialog);
    EXPECT_EQ(FindTopLevelParent(&dialog), &dialog);
    EXPECT_EQ(FindTopLevelParent(nullptr), nullptr);
    EXPECT_EQ(FindOutermostTopLevel(button), parent);
    EXPECT_EQ(FindOutermostTopLevel(parent), parent);
    EXPECT_EQ(FindOutermostTopLevel(nullptr), nullptr);
}

// Last: without a store on demand, none comes back for the rest of the run.
TEST(WindowSettingsWithoutStore, NothingHappensAndReadsAnswerFalse)
{
    // A plain TEST, since the fixture would install a store. Both steps are needed: this one
    // removes a store already there, the next keeps Get(true) from making another.
    delete wxConfigBase::Set(nullptr);
    wxConfigBase::DontCreateOnDemand();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "no store", wxPoint(10, 20), wxSize(200, 100));
    wxString text = "kept";
    int number = 4;
    EXPECT_FALSE(WriteWindowString(frame, "Key", "value"));
    EXPECT_FALSE(ReadWindowString(frame, "Key", text));
    EXPECT_FALSE(ReadWindowInt(frame, "Key", number));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(number, 4);
    SaveWindowState(frame);
    RestoreWindowState(frame);
    RestoreDialogPosition(frame);
    // The three calls above return nothing, so the unchanged rectangle is the evidence that they
    // did nothing to the frame.
    EXPECT_EQ(frame->GetRect(), wxRect(10, 20, 200, 100));
    // There is no fixture to collect this frame, so the test destroys it itself.
    frame->Destroy();
}

} // namespace
} // namespace zkx
