// The service windows that show a drive's statistics as pictures, checked
// against what the emulator's drive holds.

#include "app/program_run.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "journeys/support/drive_session.h"
#include "journeys/support/journey_fault.h"
#include "journeys/support/popup_keys.h"
#include "journeys/support/task_bar.h"
#include "journeys/support/window_input.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::Rgb;
using zktest::TestDisplay;
using WindowId = TestDisplay::WindowId;

// The utilisation classes' colours, class 1 first; the pie paints each
// class's slice in its colour.
constexpr std::array<Rgb, 6> kClassColours{{{247, 70, 74}, {70, 191, 189}, {245, 242, 66},
                                            {148, 159, 177}, {77, 83, 96}, {66, 84, 245}}};
// The main window's task bar entry after the standard five: the utilisation
// pane for one drive, the multi-pump pane for another. Then the utilisation
// pane's "Graphically" tab and, on it, the choice of what the times refer to.
constexpr int kServiceTask = 5;
// The tabs stand where the scrolled pane lays them out: found by the
// selected tab's underline below the "Tabular" label, with the other tab's
// label and the choice at fixed distances from it.
constexpr int kSelectedTabX = 283;
constexpr Rgb kTabUnderline{53, 132, 228};
constexpr int kTabUnderlineRows = 3;
constexpr int kChartTabX = 375;
constexpr int kChartTabAboveUnderline = 16;
constexpr int kReferenceX = 420;
constexpr int kReferenceBelowUnderline = 41;
// A slice's edge is drawn over in white and smoothed: the shares of pixels
// are that close to the shares of time.
constexpr double kShareTolerance = 0.01;

// One reference of the pie: how many entries down the choice it lies from
// the one before, and each class's share of the default drive's 840 hours
// of running. What it runs while the journey lasts adds less than a
// thousandth of a share.
struct PieCase {
    const char* reference;
    int stepsDown;
    std::array<double, 6> shares;
};

// Load referred to the rated motor current (the last two classes share the
// overload slice), then the internal temperature's four classes.
constexpr PieCase kPieCases[] = {
    {"motor current", 0, {0.05, 0.1, 0.3, 0.4, 0.14, 0.01}},
    {"internal temperature", 4, {0.7714, 0.2, 0.0286, 0.0, 0.0, 0.0}},
};

// A cell of the multi-pump pane's grid by its background, where no text
// covers it; the pumps' columns are 240 wide. The pane is narrower than
// the grid: the last three pumps show once it is scrolled to its right end.
// Rows are counted from the grid's top edge, which follows the pane's layout.
struct PumpCell {
    const char* what;
    bool scrolledRight;
    int x;
    int belowTop;
    Rgb colour;
};

constexpr int kFunctionRowY = 11;
constexpr int kStatusRowY = 136;
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kFault{255, 64, 64};
constexpr Rgb kInactive{192, 192, 192};
// The fixture's group of four: the master leads; pump 1 (the master, this
// drive) turns at speed, pump 2 (the second master) stands ready, pump 3 is
// faulted, pump 4 does not answer; pumps 5 and 6 are not in the group.
constexpr PumpCell kPumpCells[] = {
    {"pump 1 leads", false, 560, kFunctionRowY, {0, 176, 80}},
    {"pump 2 stands by to lead", false, 800, kFunctionRowY, {255, 128, 0}},
    {"pump 3 is a slave", false, 920, kFunctionRowY, kWhite},
    {"pump 1 runs at speed", false, 490, kStatusRowY, {0, 176, 80}},
    {"pump 2 stands still", false, 731, kStatusRowY, {152, 255, 152}},
    {"pump 3 is faulted", false, 900, kStatusRowY, kFault},
    {"pump 4 is a slave", true, 380, kFunctionRowY, kWhite},
    {"pump 4 is faulted by its timeout", true, 380, kStatusRowY, kFault},
    {"pump 5 is inactive", true, 600, kStatusRowY, kInactive},
    {"pump 6 is inactive", true, 850, kStatusRowY, kInactive},
};
// The grid's top edge, before the pane is scrolled: where a column through
// the first pump leaves the pane's background below the pane's heading.
constexpr int kGridProbeX = 560;
constexpr int kBelowHeading = 100;
constexpr Rgb kPaneBackground{232, 232, 232};

std::optional<int> GridTop(const zktest::WindowImage& image)
{
    if (image.IsEmpty() || kGridProbeX >= image.Width())
        return std::nullopt;
    bool inPane = false;
    for (int y = kBelowHeading; y < image.Height(); ++y) {
        const bool background = image.At(kGridProbeX, y) == kPaneBackground;
        if (inPane && !background)
            return y;
        inPane = inPane || background;
    }
    return std::nullopt;
}

// Below the grid, in the pane.
constexpr int kPaneX = 600;
constexpr int kPaneY = 600;
constexpr int kScrollRightButton = 7;

// The top row of the selected tab's underline; none before the tabs show.
std::optional<int> TabUnderlineTop(const zktest::WindowImage& image)
{
    if (image.IsEmpty() || kSelectedTabX >= image.Width())
        return std::nullopt;
    for (int y = 0; y + kTabUnderlineRows <= image.Height(); ++y) {
        int rows = 0;
        while (rows < kTabUnderlineRows && image.At(kSelectedTabX, y + rows) == kTabUnderline)
            ++rows;
        if (rows == kTabUnderlineRows)
            return y;
    }
    return std::nullopt;
}

// Each class's share of the pixels painted in a class colour.
std::array<double, 6> ClassShares(const zktest::WindowImage& image)
{
    std::array<int, 6> counts{};
    for (size_t c = 0; c < kClassColours.size(); ++c)
        counts[c] = image.CountInRows(0, kClassColours[c]);
    int total = 0;
    for (int count : counts)
        total += count;
    std::array<double, 6> shares{};
    for (size_t c = 0; c < counts.size(); ++c)
        shares[c] = total == 0 ? 0.0 : static_cast<double>(counts[c]) / total;
    return shares;
}

class ServiceChartsJourney : public testing::Test {
protected:
    void SetUp() override { zktest::KeepScreenshotsIn(SCREENSHOTS); }

    const fs::path home_ = std::getenv("HOME");
    TestDisplay display_;
};

TEST_F(ServiceChartsJourney, TheUtilisationPieSharesOutTheDrivesLoadTimes)
{
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    zktest::DriveSession session(display_);
    const WindowId window = session.WaitForReadyDrive();
    ASSERT_NE(window, 0u) << session.Errors();

    ASSERT_TRUE(zktest::ClickTaskEntry(window, kServiceTask)) << "the task";
    zktest::SaveScreenshot("service-utilisation-table");
    // A click that came while the pane was still being laid out is lost:
    // the tab is clicked again until the pie shows, as a person would.
    std::optional<int> underline;
    ASSERT_TRUE(zktest::WaitUntil(
        [&] { return (underline = TabUnderlineTop(zktest::WindowImage::Capture(window))).has_value(); }, 60s))
        << "the pane's tabs";
    const auto showsPie = [&] {
        const std::array<double, 6> shares = ClassShares(zktest::WindowImage::Capture(window));
        return std::any_of(shares.begin(), shares.end(), [](double share) { return share > 0.0; });
    };
    EXPECT_TRUE(zktest::WaitUntil(
        [&] {
            zktest::ClickAt(window, kChartTabX, *underline - kChartTabAboveUnderline);
            return zktest::WaitUntil(showsPie, 3s);
        },
        90s))
        << "the pie";
    for (const PieCase& pie : kPieCases) {
        if (pie.stepsDown > 0) {
            ASSERT_TRUE(zktest::ClickForPopup(window, kReferenceX, *underline + kReferenceBelowUnderline)) << "the reference's list";
            // The fault "igbt-temperature" goes one entry further down, to the
            // IGBT temperature, whose shares the check must tell apart.
            const int steps = pie.stepsDown + (zktest::JourneyFault("igbt-temperature") ? 1 : 0);
            for (int step = 0; step < steps; ++step)
                zktest::PressKeysInFocus("Down");
            zktest::PressKeysInFocus("Return");
        }
        std::array<double, 6> shares{};
        const auto matches = [&] {
            shares = ClassShares(zktest::WindowImage::Capture(window));
            for (size_t c = 0; c < shares.size(); ++c)
                if (std::abs(shares[c] - pie.shares[c]) > kShareTolerance)
                    return false;
            return true;
        };
        EXPECT_TRUE(zktest::WaitUntil(matches, 60s))
            << pie.reference << ": " << shares[0] << " " << shares[1] << " " << shares[2] << " " << shares[3] << " "
            << shares[4] << " " << shares[5];
        zktest::SaveScreenshot(std::string("service-utilisation-pie-") + (pie.stepsDown > 0 ? "second" : "first"));
    }

    EXPECT_EQ(session.Close(), 0) << session.Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(session.Errors())) << session.Errors();
}

TEST_F(ServiceChartsJourney, TheMultiPumpPaneShowsTheGroupsPumpsInTheirStates)
{
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    std::vector<std::string> drive{"--fixture", FIXTURES "/multipump-master.fixture"};
    // The fault "pump-3-healthy" clears pump 3's error flag and words in the
    // pump table, which the check of pump 3's state must notice.
    if (zktest::JourneyFault("pump-3-healthy")) {
        const fs::path healthy = home_ / "pump-3-healthy.fixture";
        std::ofstream(healthy) << "table 203 = u32:36000 u32:7200 u32:3661 u32:59 u32:0 u32:0 03 02 02 04 00 00 zeros:6 "
                                  "zeros:6 01 00 00 00 00 01 00 00 zeros:2 u32:0 u32:0 u32:0 u32:0 u32:0 u32:0 u32:0 "
                                  "u32:0 u32:0 u32:0 u32:0 u32:0 f32:40.0 f32:38.5 f32:0.0 f32:0.0 f32:0.0 f32:0.0\n";
        drive.push_back(healthy.string());
    }
    zktest::DriveSession session(display_, drive);
    const WindowId window = session.WaitForReadyDrive();
    ASSERT_NE(window, 0u) << session.Errors();
    // Maximised, as a person makes it to see the group's pumps.
    ASSERT_TRUE(zktest::MaximizeWindow(display_, window));

    ASSERT_TRUE(zktest::ClickTaskEntry(window, kServiceTask)) << "the task";
    // The cells of one side that do not show as they should, by name.
    std::optional<int> top;
    const auto missing = [&](bool scrolledRight) {
        const zktest::WindowImage image = zktest::WindowImage::Capture(window);
        // Scrolled sideways, the grid's top stays where the unscrolled pane showed it.
        if (!scrolledRight)
            top = GridTop(image);
        std::string names;
        for (const PumpCell& cell : kPumpCells)
            if (cell.scrolledRight == scrolledRight &&
                (!top || *top + cell.belowTop >= image.Height() || !(image.At(cell.x, *top + cell.belowTop) == cell.colour)))
                names += std::string(names.empty() ? "" : ", ") + cell.what;
        return names;
    };
    // The states come with the pane's first refresh.
    EXPECT_TRUE(zktest::WaitUntil([&] { return missing(false).empty(); }, 60s)) << missing(false);
    zktest::SaveScreenshot("service-multipump-left");
    // The wheel's sideways steps, as a person scrolls to the last pump.
    EXPECT_TRUE(zktest::WaitUntil(
        [&] {
            zktest::ClickAt(window, kPaneX, kPaneY, kScrollRightButton);
            return missing(true).empty();
        },
        60s))
        << missing(true);
    zktest::SaveScreenshot("service-multipump-right");

    EXPECT_EQ(session.Close(), 0) << session.Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(session.Errors())) << session.Errors();
}

} // namespace
