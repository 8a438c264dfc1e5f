// The simulation bar on a drive that dravik-emu plays over COM3: "&Init"
// and "&Reset" write the simulation table, and the buttons go off while the
// document has lent its communication thread away and come back with it.

#include "diagnostics/simulation_panes.h"

#include "diagnostics/drive_link_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

class SimulationLinkTest : public zktest::DiagnosticsLinkTest {
protected:
    SimulationLinkTest() : DiagnosticsLinkTest("zktest-simulation-link")
    {
        StartDrive(FIXTURES "/default.fixture", {"--log", LogPath().string()});
    }
    static bool ButtonsOn(SimulationPanel& bar, bool on)
    {
        return zktest::PumpUntil([&] {
            return bar.FindWindow(SimulationPanel::kInitId)->IsEnabled() == on &&
                   bar.FindWindow(SimulationPanel::kResetId)->IsEnabled() == on;
        }, 5s);
    }
};

TEST_F(SimulationLinkTest, InitAndResetWriteTheTableAndTheButtonsFollowTheThread)
{
    DravikDeviceDocument* document = OpenDrive();
    ASSERT_NE(document, nullptr);
    auto* bar = new SimulationPanel(document, document->GetDocumentWindow(), "panel");
    ASSERT_TRUE(ButtonsOn(*bar, true));

    PressButton(*bar, SimulationPanel::kInitId);
    EXPECT_TRUE(Logged("table=224 ", "len=1 aa"));
    PressButton(*bar, SimulationPanel::kResetId);
    EXPECT_TRUE(Logged("table=224 ", "len=1 ab"));

    auto lent = document->Core().Link().TakeComThread();
    ASSERT_NE(lent, nullptr);
    EXPECT_TRUE(ButtonsOn(*bar, false)) << "the thread is gone";
    document->Core().Link().ReturnComThread(std::move(lent));
    EXPECT_TRUE(ButtonsOn(*bar, true)) << "the thread is back";

    bar->SetDocument(nullptr);
    bar->Destroy();
    CloseDrive(document);
}

} // namespace
