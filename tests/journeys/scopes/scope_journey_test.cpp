// A commissioning engineer records a drive's signals: the program and
// dravik-emu started as the README starts them, the windows driven with the
// keyboard and, where a control has no key, a click inside the window found
// by its title. The drive's signals are known (sines whose every value the
// emulator's log names, and its recorder's waves), so each exported
// recording is compared with what the drive holds, exactly.

#include "app/main_window_watch.h"
#include "app/program_run.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "journeys/support/emulator_process.h"
#include "journeys/support/patient_presses.h"
#include "journeys/support/popup_keys.h"
#include "journeys/support/tool_tip_read.h"
#include "journeys/support/user_settings.h"
#include "journeys/support/window_input.h"
#include "support/command_output.h"
#include "support/file_bytes.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::Contains;
using zktest::TestDisplay;
using WindowId = TestDisplay::WindowId;

// Where the device oscilloscope's controls lie in its frame, from the
// frame's top left corner, as its sizers place them with the toolkit's
// default theme and font on the test display.
constexpr int kChoiceX = 100;
constexpr int kChannel3ChoiceY = 282;
constexpr int kChannel3FieldX = 300;
constexpr int kDurationX = 180;
constexpr int kDurationY = 567;
// The duration field's text lies between these.
constexpr int kDurationLeft = 112;
constexpr int kDurationRight = 218;
constexpr int kRollModeX = 126;
constexpr int kRollModeY = 634;
// The diagram's plot after a recording of two seconds: a row inside it, the
// x right of the settings column from which its left border (0 s) is looked
// for, and its width at the least; its right border (2 s, ten divisions of
// 0.2 s later) lies where the window's width puts it.
constexpr int kPlotY = 300;
constexpr int kPlotSearchLeft = 370;
constexpr int kPlotMinimumWidth = 400;
constexpr double kRecordedSeconds = 2.0;
constexpr double kTimePerDivision = 0.2;
// The internal oscilloscope's frame: its third channel and its buttons.
constexpr int kInternalChannel3Y = 247;
constexpr int kButtonX = 105;
constexpr int kConfigureY = 703;
constexpr int kStartY = 747;
constexpr int kGetDataY = 791;

// The plot's left and right borders in a row of the diagram: the first and
// the last pixel of their colour right of the settings column, the grid's
// lines of that colour between them.
struct PlotBorders {
    int left = 0;
    int right = 0;
};

std::optional<PlotBorders> PlotBordersIn(const zktest::WindowImage& row)
{
    const zktest::Rgb border{192, 192, 192};
    std::optional<PlotBorders> found;
    for (int x = kPlotSearchLeft; !row.IsEmpty() && x < row.Width(); ++x) {
        if (row.At(x, 0) != border)
            continue;
        if (!found)
            found = PlotBorders{x, x};
        found->right = x;
    }
    if (found && found->right - found->left < kPlotMinimumWidth)
        return std::nullopt;
    return found;
}

class ScopeJourney : public testing::Test {
protected:
    ScopeJourney()
    {
        if (std::getenv("ZKTEST_SCREENSHOTS") == nullptr) {
            fs::create_directories(SCREENSHOTS);
            setenv("ZKTEST_SCREENSHOTS", SCREENSHOTS, 1);
        }
    }

    // The emulator with the log and options, COM3 mapped to it, and
    // "dravikpc COM3": the drive's main window once read and ready, or 0.
    WindowId StartDrive(const std::vector<std::string>& options)
    {
        const fs::path link = home_ / "dravik-com3";
        drive_ = std::make_unique<zktest::EmulatorProcess>(DRAVIK_EMU, zktest::OnPty(link, log_, options), home_,
                                                           "dravik-com3");
        if (!drive_->WaitListening() || !zktest::MapPort("COM3", link)) {
            ADD_FAILURE() << drive_->Output() << drive_->Errors();
            return 0;
        }
        program_ = std::make_unique<zktest::ProgramRun>(std::vector<std::string>{"COM3"}, home_);
        const WindowId window = display_.WaitForWindowTitled(zktest::IsPortWindow, 120s);
        EXPECT_NE(window, 0u) << program_->Errors();
        EXPECT_TRUE(zktest::WaitUntil([&] { return zktest::ShowsReadyDrive(display_, window); }, 300s))
            << "the drive is read and ready";
        return window;
    }

    // The windows closed as a person closes them; the program ends cleanly.
    void CloseProgram()
    {
        EXPECT_TRUE(zktest::CloseMainWindows(display_));
        EXPECT_EQ(program_->Wait(60s), 0) << program_->Errors();
        EXPECT_FALSE(zktest::HasToolkitFault(program_->Errors())) << program_->Errors();
    }

    WindowId WaitForWindowWith(const std::string& part, std::chrono::milliseconds limit = 60s)
    {
        return display_.WaitForWindowTitled([&](const std::string& title) { return Contains(title, part); }, limit);
    }

    // Chooses a menu's item until the window it opens shows: the item stays
    // disabled until what it needs is there.
    WindowId ChooseUntilWindow(WindowId window, const std::vector<std::string>& keys, const std::string& title,
                               std::chrono::milliseconds limit)
    {
        return zktest::ChooseMenuItemUntil(
            window, keys, [&](std::chrono::milliseconds wait) { return display_.WaitForWindow(title, wait); }, limit);
    }

    // Types the path into the file dialog and confirms it. The name field
    // may first take Return for its completion of the typed folder.
    bool AnswerFileDialog(WindowId dialog, const std::string& title, const fs::path& path)
    {
        if (dialog == 0 || !zktest::FocusWindow(dialog) || !zktest::TypeTextInFocus(path.string()))
            return false;
        const auto gone = [&] {
            return display_.WindowsTitled([&](const std::string& t) { return t == title; }).empty();
        };
        return zktest::PressUntil([&] { return zktest::FocusWindow(dialog) && zktest::PressKeysInFocus("Return"); },
                                  gone, 120s);
    }

    // The drive's main window, ready, with a frame opened from its Selection
    // menu once the frame's third channel field is drawn.
    WindowId OpenFrame(WindowId main, const std::string& key, const std::string& titlePart, int channel3Y)
    {
        // The menu bar is built anew once the drive's data is read, and a
        // key pressed meanwhile goes by: chosen again until the frame shows.
        const WindowId frame = zktest::ChooseMenuItemUntil(
            main, {"alt+s", key}, [&](std::chrono::milliseconds wait) { return WaitForWindowWith(titlePart, wait); },
            120s);
        EXPECT_TRUE(frame != 0 && zktest::WaitUntil(
                                      [&] {
                                          const auto image = zktest::WindowImage::Capture(frame, channel3Y);
                                          return !image.IsEmpty() && image.At(kChoiceX, 0) == zktest::Rgb{255, 255, 255};
                                      },
                                      60s))
            << titlePart;
        return frame;
    }

    // A channel's signal: a click gives its field the focus, the first key
    // typed opens its list, which jumps to what is typed; Return takes it.
    // The frame keeps the focus all along: focused anew, it would close the
    // list.
    static bool PickInList(WindowId frame, int y, const std::string& typed)
    {
        return zktest::FocusWindow(frame) && zktest::ClickAt(frame, kChoiceX, y) &&
               TypeIntoPopup(typed.substr(0, 1), typed.substr(1), "Return");
    }

    // The key opens a field's pop-up editor; the rest is typed only once it
    // shows, and the closing key waits until it has closed (a tool tip may
    // show meanwhile where the pointer rests).
    static bool TypeIntoPopup(const std::string& key, const std::string& rest, const std::string& closingKey)
    {
        const std::vector<WindowId> before = zktest::OpenPopups();
        const auto closed = [&] {
            const std::vector<WindowId> now = zktest::OpenPopups();
            return std::all_of(now.begin(), now.end(), [&](WindowId popup) {
                return std::find(before.begin(), before.end(), popup) != before.end() || zktest::IsToolTip(popup);
            });
        };
        return zktest::PressKeysForPopup(key) && (rest.empty() || zktest::TypeTextInFocus(rest)) &&
               zktest::PressKeysInFocus(closingKey) && zktest::WaitUntil(closed, 30s);
    }

    std::string CheckExport(const fs::path& exported, const std::vector<std::string>& channels) const
    {
        // One sample per interval at most over the duration; a busy machine polls less often.
        std::string command = "python3 '" SCOPE_LINK_CHECK "' dravik '" + exported.string() + "' '" +
                              log_.string() + "' 2 101";
        for (const std::string& channel : channels)
            command += " " + channel;
        return zktest::CommandOutput(command).value_or("python3 failed");
    }

    // The diagram's read-out at a sample of the export: the tool tip that
    // shows where the pointer rests equals the toolkit's drawing of the text
    // the sample's time and values make, and differs from that of the text
    // with one digit changed.
    void ExpectReadOutUnderThePointer(WindowId scope, const fs::path& exported)
    {
        // The plot lies where the pointer goes: its borders are drawn there.
        // A capture reads whatever covers the window, so it is raised before
        // each: the reopened recording's windows may come up over it.
        const auto findPlot = [&] {
            zktest::FocusWindow(scope);
            return PlotBordersIn(zktest::WindowImage::Capture(scope, kPlotY));
        };
        zktest::MovePointer(scope, 0, 0);
        std::optional<PlotBorders> plot;
        const bool plotShown = zktest::WaitUntil([&] { return (plot = findPlot()).has_value(); }, 30s);
        if (!plotShown)
            zktest::SaveScreenshot("scope-journey-no-plot");
        ASSERT_TRUE(plotShown) << "the plot's borders";

        const fs::path expected = home_ / "read-out.txt";
        const double plotWidth = plot->right - plot->left;
        // Four pixels between a sample and its neighbours leave no doubt which one the pointer is nearest.
        const double spacing = 4 * kRecordedSeconds / plotWidth;
        std::istringstream picked(
            zktest::CommandOutput("PYTHONPATH='" SCOPE_SCRIPTS "' python3 '" SCOPE_READOUT_TEXT "' '" +
                                  exported.string() + "' '" DRAVIK_VALUES "' " + std::to_string(kTimePerDivision) +
                                  " " + std::to_string(spacing) + " '" + expected.string() + "' 104 75 74")
                .value_or(""));
        int row = -1;
        double seconds = -1;
        ASSERT_TRUE(picked >> row >> seconds) << "a sample to point at";
        const zktest::WindowImage drawn = zktest::ToolTipDrawnFor(expected, home_);
        ASSERT_FALSE(drawn.IsEmpty()) << "the sample's read-out";
        // On a busy machine a capture may catch the pop-up while a window still
        // moves over it, and the window may be laid out again after its plot
        // was first found: the pointer leaves and comes back, to the sample's
        // place in the plot as drawn now, until the read-out shows what is
        // expected or the time is up.
        zktest::WindowImage readOut;
        const bool same = zktest::WaitUntil(
            [&] {
                zktest::MovePointer(scope, 0, 0);
                const std::optional<PlotBorders> now = findPlot();
                if (!now)
                    return false;
                const double width = now->right - now->left;
                const int x = now->left + static_cast<int>(std::lround(seconds / kRecordedSeconds * width));
                readOut = zktest::HoverForToolTip(scope, x, kPlotY);
                return zktest::SamePixels(readOut, drawn);
            },
            120s);
        ASSERT_FALSE(readOut.IsEmpty()) << "the read-out at row " << row;
        zktest::SaveScreenshot("scope-journey-read-out");
        EXPECT_TRUE(same) << zktest::ReadBytes(expected);
        const fs::path changed = expected.string() + ".changed";
        EXPECT_FALSE(zktest::SamePixels(readOut, zktest::ToolTipDrawnFor(changed, home_)))
            << zktest::ReadBytes(changed);
        zktest::MovePointer(scope, 0, 0);
    }

    const fs::path home_ = std::getenv("HOME");
    std::unique_ptr<zktest::EmulatorProcess> drive_;
    std::unique_ptr<zktest::ProgramRun> program_;
    const fs::path log_ = home_ / "dravik-emu.log";
    TestDisplay display_;
};

// Channels and stop condition chosen, recorded, saved, reopened from the
// file and exported: the export holds what the drive sent.
TEST_F(ScopeJourney, ARecordingOfKnownWavesIsSavedReopenedAndExportedExactly)
{
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    // Ramp output, current and voltage, the first two the channels a new
    // oscilloscope offers, the third chosen.
    const WindowId main =
        StartDrive({"--wave", "104=sine:8:400", "--wave", "75=sine:2.5:1000", "--wave", "74=sine:300:700"});
    ASSERT_NE(main, 0u);

    // Selection > Oscilloscope; its controls show a while after the frame.
    const WindowId scope = OpenFrame(main, "o", " - Oscilloscope : ", kChannel3ChoiceY);
    ASSERT_NE(scope, 0u) << program_->Errors();
    ASSERT_TRUE(PickInList(scope, kChannel3ChoiceY, "Volt"));
    // Two seconds, then the recording stops by itself: roll mode off. The
    // first digit typed opens the duration's editor with it, Tab takes it,
    // and the field shows a duration other than the one it had.
    const auto durationField = [&] {
        std::vector<zktest::Rgb> row;
        const zktest::WindowImage image = zktest::WindowImage::Capture(scope, kDurationY);
        for (int x = kDurationLeft; !image.IsEmpty() && x < kDurationRight; ++x)
            row.push_back(image.At(x, 0));
        return row;
    };
    const std::vector<zktest::Rgb> untyped = durationField();
    ASSERT_TRUE(zktest::ClickAt(scope, kDurationX, kDurationY));
    ASSERT_TRUE(TypeIntoPopup("2", "", "Tab")) << "the duration's editor";
    ASSERT_TRUE(zktest::WaitUntil([&] { return durationField() != untyped; }, 30s))
        << "the duration typed";
    ASSERT_TRUE(zktest::ClickAt(scope, kRollModeX, kRollModeY));
    zktest::SaveScreenshot("scope-journey-chosen");
    // Start: the drive is told the channels' tables.
    ASSERT_TRUE(zktest::WaitUntil(
        [&] {
            zktest::FocusWindow(scope);
            zktest::PressKeysInFocus("alt+s");
            return zktest::WaitUntil([&] { return Contains(zktest::ReadBytes(log_), "table=1 address=0 mode=0"); }, 5s);
        },
        60s))
        << "Start";

    // Oscilloscope > Save oscilloscope data opens once the recording ended.
    const std::string saveTitle = "Select scope data file";
    const fs::path saved = home_ / "recording.invscope";
    const WindowId saveDialog = ChooseUntilWindow(scope, {"alt+o", "o"}, saveTitle, 120s);
    ASSERT_NE(saveDialog, 0u) << "the recording ends after its duration";
    ASSERT_TRUE(AnswerFileDialog(saveDialog, saveTitle, saved));
    ASSERT_TRUE(zktest::WaitUntil([&] { return fs::exists(saved) && fs::file_size(saved) > 0; }));

    // File > Open in the drive's window: the recording in a window of its own.
    ASSERT_TRUE(AnswerFileDialog(ChooseUntilWindow(main, {"alt+f", "o"}, "Open File", 30s), "Open File", saved));
    const WindowId reopened = WaitForWindowWith("recording.invscope - Inverter");
    ASSERT_NE(reopened, 0u);
    const fs::path exported = home_ / "recording.csv";
    ASSERT_TRUE(AnswerFileDialog(ChooseUntilWindow(reopened, {"alt+o", "d"}, "Select data file", 30s),
                                 "Select data file", exported));
    ASSERT_TRUE(zktest::WaitUntil([&] { return fs::exists(exported) && fs::file_size(exported) > 0; }));
    zktest::SaveScreenshot("scope-journey-reopened");
    // The recording as a person looks at it: its channel fields, disabled
    // once it is made, are grey where the dialogs were white.
    ASSERT_TRUE(zktest::FocusWindow(scope));
    EXPECT_TRUE(zktest::WaitUntil(
        [&] {
            const auto image = zktest::WindowImage::Capture(scope, kChannel3ChoiceY);
            return !image.IsEmpty() && !(image.At(kChannel3FieldX, 0) == zktest::Rgb{255, 255, 255});
        },
        30s));
    ExpectReadOutUnderThePointer(scope, exported);
    zktest::SaveScreenshot("oscilloscope");
    // The drive's values reach the export unscaled.
    EXPECT_EQ(CheckExport(exported, {"104=1:0", "75=1:0", "74=1:0"}), "ok\n");

    CloseProgram();
}

// On the default drive, as the README offers it: configured with a third
// signal, recorded in the drive, its memory transferred page by page, looked
// at, saved and exported: the export holds the recorder's 2000 samples of
// what the drive did, its motor at 40 Hz.
TEST_F(ScopeJourney, AnInternalRecordingIsTransferredFromTheDrivesMemoryAndSaved)
{
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    const WindowId main = StartDrive({});
    ASSERT_NE(main, 0u);

    // Selection > Internal Oscilloscope: motor current and DC voltage
    // offered, phase current U chosen for the third channel.
    const WindowId scope = OpenFrame(main, "i", " - InternalOscilloscope : ", kInternalChannel3Y);
    ASSERT_NE(scope, 0u) << program_->Errors();
    ASSERT_TRUE(PickInList(scope, kInternalChannel3Y, "phase"));
    const auto logHas = [&](const std::string& text) { return Contains(zktest::ReadBytes(log_), text); };
    ASSERT_TRUE(zktest::ClickAt(scope, kButtonX, kConfigureY));
    ASSERT_TRUE(zktest::WaitUntil([&] { return logHas("table=197 address=0 mode=0"); }, 60s)) << "configured";
    ASSERT_TRUE(zktest::ClickAt(scope, kButtonX, kStartY));
    // The recorder's state, read as the panel polls it: data available.
    ASSERT_TRUE(zktest::WaitUntil([&] { return logHas("WR_RD_TABLE result=0 len=48 05"); }, 60s)) << "recorded";
    // Get data: the drive is asked for its memory page by page. A click that
    // went by under load is clicked again; one that took shows in the log
    // long before a second click could come.
    ASSERT_TRUE(zktest::WaitUntil(
        [&] {
            zktest::ClickAt(scope, kButtonX, kGetDataY);
            return zktest::WaitUntil([&] { return logHas("table=64 address="); }, 20s);
        },
        60s))
        << "the transfer starts";

    // Internal Oscilloscope > Save oscilloscope data opens once the transfer ended.
    const std::string saveTitle = "Select scope data file";
    const fs::path saved = home_ / "internal.invscope";
    ASSERT_TRUE(AnswerFileDialog(ChooseUntilWindow(scope, {"alt+i", "o"}, saveTitle, 120s), saveTitle, saved))
        << "the transfer ends";
    ASSERT_TRUE(zktest::WaitUntil([&] { return fs::exists(saved) && fs::file_size(saved) > 0; }));
    const fs::path exported = home_ / "internal.csv";
    ASSERT_TRUE(AnswerFileDialog(ChooseUntilWindow(scope, {"alt+i", "d"}, "Select data file", 30s), "Select data file",
                                 exported));
    ASSERT_TRUE(zktest::WaitUntil([&] { return fs::exists(exported) && fs::file_size(exported) > 0; }));
    // Motor current, DC voltage and phase current U, one sample every 0.125 ms.
    EXPECT_EQ(zktest::CommandOutput("PYTHONPATH='" SCOPE_SCRIPTS "' python3 '" INTERNAL_SCOPE_CHECK "' '" +
                                    exported.string() + "'")
                  .value_or("python3 failed"),
              "ok\n");
    ASSERT_TRUE(zktest::FocusWindow(scope));
    zktest::SaveScreenshot("scope-journey-internal");

    CloseProgram();
}

} // namespace
