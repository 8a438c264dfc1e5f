// The service windows that show a drive's statistics as pictures, checked
// against what the emulator's drive holds.

#include "app/program_run.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "journeys/service/drive_session.h"
#include "journeys/support/window_input.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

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
// The main window's task bar entry of the utilisation pane, the pane's
// "Graphically" tab and, on it, the choice of what the times refer to.
constexpr int kTaskX = 90;
constexpr int kTaskY = 243;
constexpr int kChartTabX = 375;
constexpr int kChartTabY = 187;
constexpr int kReferenceX = 420;
constexpr int kReferenceY = 243;
// A slice's edge is drawn over in white and smoothed: the shares of pixels
// are that close to the shares of time.
constexpr double kShareTolerance = 0.01;

// One reference of the pie: how many entries down the choice it lies from
// the one before, and each class's share of the drive's 10 hours of running
// in the utilisation fixture.
struct PieCase {
    const char* reference;
    int stepsDown;
    std::array<double, 6> shares;
};

// Load referred to the rated motor current (the last two classes share the
// overload slice), then the internal temperature's four classes.
constexpr PieCase kPieCases[] = {
    {"motor current", 0, {0.1, 0.2, 0.3, 0.2, 0.1, 0.1}},
    {"internal temperature", 4, {0.55, 0.2, 0.15, 0.1, 0.0, 0.0}},
};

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
    const fs::path home_ = std::getenv("HOME");
    TestDisplay display_;
};

TEST_F(ServiceChartsJourney, TheUtilisationPieSharesOutTheDrivesLoadTimes)
{
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    zktest::DriveSession session(display_, home_, {"--fixture", FIXTURES "/utilisation.fixture"});
    const WindowId window = session.Start();
    ASSERT_NE(window, 0u) << session.Errors();

    zktest::ClickAt(window, kTaskX, kTaskY);
    zktest::SaveScreenshot("service-utilisation-table");
    zktest::ClickAt(window, kChartTabX, kChartTabY);
    for (const PieCase& pie : kPieCases) {
        if (pie.stepsDown > 0) {
            zktest::ClickAt(window, kReferenceX, kReferenceY);
            for (int step = 0; step < pie.stepsDown; ++step)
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

} // namespace
