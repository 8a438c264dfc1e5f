// A commissioning engineer switches the program to German and back, and
// works at two access levels on the default drive the emulator plays on
// COM3: its Ctrl 1 gain, the first parameter of group 7, needs level 4 to be
// written. At User it shows read-only in the parameter grid and typing into
// it sends nothing; at Application the same keys write it.

#include "app/program_run.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "journeys/support/drive_session.h"
#include "journeys/support/journey_fault.h"
#include "journeys/support/popup_keys.h"
#include "journeys/support/window_input.h"
#include "support/emulator_frame_log.h"
#include "support/file_bytes.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::Contains;
using zktest::Rgb;
using zktest::TestDisplay;
using zktest::WindowImage;
using WindowId = TestDisplay::WindowId;
// Menu keys, each pressed once the menu before it shows.
using Keys = std::vector<std::string>;

// The written record as the emulator logs it: its header (index 7182, its
// level byte: status 2, write 4, read 2), then 7.0 (0x40E00000,
// little-endian) in both value fields and the writer's level.
constexpr char kRecordHeader[] = "0e1ca201";
constexpr char kSeven[] = "0000e0400000e040";

// The grid's cell colours: read-only cells are grey, editable ones white.
constexpr Rgb kReadOnlyCell{232, 232, 232};
constexpr Rgb kEditableCell{255, 255, 255};
// Where the first row's cells lie from the row's top left; the Number
// column is always read-only. The header row stands above the first row.
constexpr int kNumberX = 5;
constexpr int kValueX = 355;
constexpr int kValueClickX = 324;
constexpr int kHeaderHeight = 29;
// A label's text is near black; the gap between two labels is wider than
// any between a label's letters.
constexpr int kTextDarkness = 100;
constexpr int kLabelGap = 12;
// The arrow of the group chooser in the parameter window's tool bar, right
// of its buttons; its list starts with all parameters, then group 1 on.
constexpr int kGroupChooserX = 488;
constexpr int kGroupChooserY = 57;
constexpr char kDownToController[] = "Home Down Down Down Down Down Down Down Return";

bool IsParameterFrame(const std::string& title)
{
    return title.rfind("COM3* - Parameter : Inverter", 0) == 0;
}

std::vector<std::string> WriteLines(const fs::path& log)
{
    std::vector<std::string> lines;
    std::ifstream file(log);
    for (std::string line; std::getline(file, line);) {
        if (Contains(line, "> 0 WR_RD_TABLE") && Contains(line, " table=9 ") && Contains(line, " mode=0 "))
            lines.push_back(line);
    }
    return lines;
}

// The top row of the grid's first row: the first of the read-only grey in
// the Number column.
int FirstRowTop(const WindowImage& image)
{
    for (int y = 0; y < image.Height(); ++y) {
        if (image.At(kNumberX, y) == kReadOnlyCell)
            return y;
    }
    return -1;
}

// The first row's number as the shape of its dark text pixels.
std::string FirstNumberShape(const WindowImage& image)
{
    const int top = FirstRowTop(image);
    std::string shape;
    for (int y = top; top >= 0 && y < top + kHeaderHeight - 4; ++y) {
        for (int x = kNumberX; x < kNumberX + 60; ++x) {
            const Rgb pixel = image.At(x, y);
            shape += pixel.red < kTextDarkness && pixel.green < kTextDarkness && pixel.blue < kTextDarkness ? '#' : '.';
        }
        shape += '\n';
    }
    return shape;
}

// The grid's column labels, each as the shape of its dark text pixels from
// its own left edge: the columns fit what they show, so where a label stands
// changes with the rows the access level shows, but not how it reads.
std::vector<std::string> HeaderLabels(const WindowImage& image)
{
    std::vector<std::string> labels;
    const int top = FirstRowTop(image) - kHeaderHeight;
    if (top < 0)
        return labels;
    const auto isText = [&](int x, int y) {
        const Rgb pixel = image.At(x, y);
        return pixel.red < kTextDarkness && pixel.green < kTextDarkness && pixel.blue < kTextDarkness;
    };
    const auto hasText = [&](int x) {
        for (int y = top; y < top + kHeaderHeight; ++y)
            if (isText(x, y))
                return true;
        return false;
    };
    for (int x = 0; x < image.Width();) {
        if (!hasText(x)) {
            ++x;
            continue;
        }
        // A label ends where a gap wider than a letter's spacing begins.
        int end = x + 1;
        for (int next = end; next < image.Width() && next - end < kLabelGap; ++next)
            if (hasText(next))
                end = next + 1;
        std::string shape;
        for (int y = top; y < top + kHeaderHeight; ++y) {
            for (int column = x; column < end; ++column)
                shape += isText(column, y) ? '#' : '.';
            shape += '\n';
        }
        labels.push_back(shape);
        x = end;
    }
    return labels;
}

class LanguageAndAccessJourney : public testing::Test {
protected:
    void SetUp() override { zktest::KeepScreenshotsIn(SCREENSHOTS); }

    // The window titled so that was not open before, once it shows.
    WindowId WaitForNewWindow(const std::function<bool(const std::string&)>& wanted,
                              const std::vector<WindowId>& before)
    {
        WindowId found = 0;
        zktest::WaitUntil(
            [&] {
                for (const WindowId window : display_.WindowsTitled(wanted)) {
                    if (std::find(before.begin(), before.end(), window) == before.end())
                        found = window;
                }
                return found != 0;
            },
            120s);
        return found;
    }

    // The menu entry the keys reach opens the dialog titled so; Escape closes it.
    bool OpensDialog(WindowId window, const Keys& menu, const std::string& title)
    {
        zktest::ChooseMenuItem(window, menu);
        const WindowId dialog = display_.WaitForWindow(title, 60s);
        if (dialog == 0)
            return false;
        zktest::PressKeys(dialog, "Escape");
        return zktest::WaitUntil([&] { return display_.WindowsTitled([&](auto& t) { return t == title; }).empty(); },
                                 60s);
    }

    // Chooses an entry of the language list, moving from the current
    // language's. The title is matched by its start: the window's name
    // property carries no umlaut as it is.
    WindowId ChooseLanguage(zktest::DriveSession& session, WindowId window, const Keys& menu,
                            const std::string& titleStart, const std::string& move)
    {
        zktest::ChooseMenuItem(window, menu);
        const WindowId dialog =
            display_.WaitForWindowTitled([&](const std::string& t) { return t.rfind(titleStart, 0) == 0; }, 60s);
        if (dialog == 0)
            return 0;
        zktest::PressKeys(dialog, move + " Return");
        // The main window is built again in the new language.
        return session.WaitForDriveWindowAfter(window);
    }

    WindowId OpenParameterFrame(WindowId window, const Keys& menu)
    {
        const std::vector<WindowId> before = display_.WindowsTitled(IsParameterFrame);
        zktest::ChooseMenuItem(window, menu);
        const WindowId frame = WaitForNewWindow(IsParameterFrame, before);
        // The grid is filled once its first row shows.
        zktest::WaitUntil([&] { return FirstRowTop(WindowImage::Capture(frame)) >= 0; }, 60s);
        return frame;
    }

    // Group 7 in the window's group chooser, picked in its list with the
    // keys; the grid then starts with Ctrl 1 gain. The list closes with the
    // pick.
    bool ChooseController(WindowId frame)
    {
        const std::string before = FirstNumberShape(WindowImage::Capture(frame));
        if (!zktest::ClickForPopup(frame, kGroupChooserX, kGroupChooserY) || !zktest::PressKeysInFocus(kDownToController))
            return false;
        return zktest::WaitUntil(
            [&] {
                const std::string now = FirstNumberShape(WindowImage::Capture(frame));
                return !now.empty() && now != before;
            },
            60s);
    }

    Rgb FirstValueCell(WindowId frame)
    {
        const WindowImage image = WindowImage::Capture(frame);
        return image.At(kValueX, FirstRowTop(image) + 6);
    }

    void ClickControllerGain(WindowId frame)
    {
        const int top = FirstRowTop(WindowImage::Capture(frame));
        zktest::ClickAt(frame, kValueClickX, top + 11);
    }

    // Types a new Ctrl 1 gain into its value cell and commits it. The cell
    // editor pops up a moment after F2: keys typed before it shows would go
    // to the grid.
    bool TypeControllerGain(WindowId frame)
    {
        ClickControllerGain(frame);
        if (!zktest::PressKeysForPopup("F2"))
            return false;
        return zktest::TypeTextInFocus("7") && zktest::PressKeysInFocus("Return");
    }

    const fs::path home_ = std::getenv("HOME");
    TestDisplay display_;
};

TEST_F(LanguageAndAccessJourney, GermanAndBackThenWritesOnlyAtTheNeededLevel)
{
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    zktest::DriveSession session(display_, {});
    WindowId window = session.WaitForReadyDrive();
    ASSERT_NE(window, 0u) << session.Errors();

    // At User the level-4 value is grey, and what is typed into it goes
    // nowhere; the first of all parameters, Min. frequency, is not.
    WindowId frame = OpenParameterFrame(window, {"alt+s", "p"});
    ASSERT_NE(frame, 0u);
    const std::vector<std::string> englishHeaders = HeaderLabels(WindowImage::Capture(frame));
    ASSERT_FALSE(englishHeaders.empty());
    EXPECT_EQ(FirstValueCell(frame), kEditableCell);
    ASSERT_TRUE(ChooseController(frame)) << "group 7 in the chooser";
    const std::string controllerNumber = FirstNumberShape(WindowImage::Capture(frame));
    EXPECT_EQ(FirstValueCell(frame), kReadOnlyCell);
    // A read-only cell has no editor to wait for: the keys go to the grid.
    ClickControllerGain(frame);
    zktest::PressKeys(frame, "F2 7 Return");
    zktest::SaveScreenshot("language-access-user");

    // German: the menus answer to their German mnemonics and name their dialogs in German.
    window = ChooseLanguage(session, window, {"alt+e", "l"}, "Select language", "Down");
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(OpensDialog(window, {"alt+x", "z"}, "Zugriffsebene : Inverter"));
    frame = OpenParameterFrame(window, {"alt+a", "p"});
    ASSERT_NE(frame, 0u);
    EXPECT_NE(HeaderLabels(WindowImage::Capture(frame)), englishHeaders);
    zktest::SaveScreenshot("language-access-german");

    // And back: the English mnemonics again, for the access level, and the English headers.
    window = ChooseLanguage(session, window, {"alt+x", "s"}, "Sprache w", "Up");
    ASSERT_NE(window, 0u);
    zktest::ChooseMenuItem(window, {"alt+e", "a"});
    const WindowId levels = display_.WaitForWindow("Access Level : Inverter", 60s);
    ASSERT_NE(levels, 0u) << "the English access level entry";
    // From 2 : User to 4 : Application; with the fault "developer-level" on
    // to 5 : Developer, which the check of the writer's level must notice.
    zktest::PressKeys(levels, zktest::JourneyFault("developer-level") ? "Down Down Down alt+o" : "Down Down alt+o");
    window = session.WaitForDriveWindowAfter(window);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(Contains(zktest::ReadBytes(home_ / ".config" / "Inverter.conf"), "AccessLevel=4"));

    frame = OpenParameterFrame(window, {"alt+s", "p"});
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(HeaderLabels(WindowImage::Capture(frame)), englishHeaders);
    // The window may come back with the group it showed last.
    if (FirstNumberShape(WindowImage::Capture(frame)) != controllerNumber) {
        ASSERT_TRUE(ChooseController(frame)) << "group 7 in the chooser";
    }
    EXPECT_EQ(FirstNumberShape(WindowImage::Capture(frame)), controllerNumber);
    EXPECT_EQ(FirstValueCell(frame), kEditableCell);
    ASSERT_TRUE(TypeControllerGain(frame)) << "the cell editor";
    ASSERT_TRUE(zktest::WaitUntil([&] { return !WriteLines(session.Log()).empty(); }, 60s));
    zktest::SaveScreenshot("language-access-application");

    // One write reached the drive, the one made at level 4: the one typed at
    // User would have been queued before it.
    const std::vector<std::string> writes = WriteLines(session.Log());
    ASSERT_EQ(writes.size(), 1u);
    const std::string payload = writes[0].substr(writes[0].rfind(' ') + 1);
    EXPECT_EQ(payload.substr(0, 8), kRecordHeader);
    EXPECT_TRUE(Contains(payload, kSeven)) << payload;
    EXPECT_EQ(payload.substr(payload.size() - 2), "04") << "the writer's access level";
    EXPECT_GE(zktest::CountFrameLogLines(session.Log(), "< 0 WR_RD_TABLE result=0", kSeven), 1)
        << "the drive answers with the record it holds now";

    EXPECT_EQ(session.Close(), 0) << session.Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(session.Errors())) << session.Errors();
}

} // namespace
