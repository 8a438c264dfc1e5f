// The internal oscilloscope's settings panels and frames on a drive document
// whose recorder is played by the test: the offline panel of a recording
// with a channel off, the trigger and spin rules of the settings column, and
// the online frame through Configure, Start, the state reads, Get Data page
// by page and Reset.

#include "scope/internal_oscilloscope_control_panel.h"
#include "scope/internal_oscilloscope_control_panel_online.h"
#include "scope/internal_oscilloscope_frames.h"

#include "shell/inverter_document.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_link_test_support.h"
#include "scope/model/internal_scope_steps.h"
#include "support/gui_driver.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/scope/scope_data.h"
#include "zkx/scope/scope_notifiers.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/spin_button.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <bit>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr uint32_t kPanelRecordingBase = 0x8000;

// A drive whose commands are written down; the test answers them.
class PlayedDriveCore : public dravik::DravikDocumentCore {
public:
    explicit PlayedDriveCore(zkx::DocumentShell& shell) : DravikDocumentCore(shell, nullptr)
    {
        Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        UseDriveOperations(operations_);
        auto link = std::make_unique<zktest::TestDravikLink>(*this);
        link->connected = [] { return true; };
        link->linked = [] { return true; };
        UseDravikLink(std::move(link));
    }
    std::vector<int32_t> commands;
    std::vector<std::pair<int, int>> pages;

private:
    class Operations : public dravik::DravikDriveOperations {
    public:
        explicit Operations(PlayedDriveCore& core) : DravikDriveOperations(core), core_(core) {}
        zkx::ParameterError InternalScopeCommand(int32_t command, const zkx::InternalScopeSettings&) override
        {
            core_.commands.push_back(command);
            return 0;
        }
        zkx::ParameterError ReadInternalScopeData(uint32_t, uint8_t set, uint8_t block) override
        {
            core_.pages.emplace_back(set, block);
            return 0;
        }

    private:
        PlayedDriveCore& core_;
    };
    Operations operations_{*this};
};

class InternalScopePanelsTest : public testing::Test {
protected:
    InternalScopePanelsTest()
        : document_(std::make_unique<InverterDocument>(
              [this](zkx::DocumentShell& shell) {
                  auto core = std::make_unique<PlayedDriveCore>(shell);
                  core_ = core.get();
                  return core;
              }))
    {
        host_ = new wxFrame(nullptr, wxID_ANY, "host");
    }
    ~InternalScopePanelsTest() override
    {
        host_->Destroy();
        zktest::Pump(50ms);
    }

    zkx::ScopeData& Data() { return document_->Core().Scopes().GetInternalScope(2000, 4); }

    // The drive's state answer as the communication thread leaves it.
    void AnswerState(uint32_t driveState, uint32_t oldest = 0)
    {
        Data().SetScopeStatus(static_cast<int64_t>(uint64_t{kPanelRecordingBase} << 32 | driveState),
                              static_cast<int32_t>(oldest));
        core_->Scopes().OnScopeNotice(zkx::kInternalScopeStateRead, 0);
        zktest::Pump(20ms);
    }

    // As the control would send it: to itself first, then up to the panel.
    void Click(wxWindow* panel, int id)
    {
        wxWindow* button = panel->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    void Spin(wxWindow* panel, int id, bool up)
    {
        wxWindow* spin = panel->FindWindow(id);
        ASSERT_NE(spin, nullptr) << id;
        wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, id);
        event.SetEventObject(spin);
        spin->GetEventHandler()->ProcessEvent(event);
    }

    // Before the document, whose construction sets it.
    PlayedDriveCore* core_ = nullptr;
    std::unique_ptr<InverterDocument> document_;
    wxFrame* host_ = nullptr;
};

TEST_F(InternalScopePanelsTest, OfflinePanelShowsTheRecordingWithAChannelOff)
{
    zkx::ScopeData& data = Data();
    data.SetChannelID(0, 26 << 16 | 9);
    zkx::ScopeChannelInfo info;
    info.name = L"motor_current";
    info.unit = L"A";
    data.SetChannelInfo(0, info);
    data.SetChannelScale(0, 5);
    data.SetTrigger(5);
    data.SetThreshold(0.5);
    data.SetTimePerDiv(0.02);
    auto* panel = new InternalOscilloscopeControlPanelOffline(data, document_.get(), host_);
    const auto& channels = panel->Channels();
    ASSERT_EQ(channels.size(), 4u);
    EXPECT_FALSE(channels[0].signal->IsEnabled());
    EXPECT_EQ(channels[0].signal->GetShownText(), "motor_current");
    EXPECT_EQ(channels[0].scale->GetValue(), 5);
    EXPECT_EQ(channels[0].scale->GetUnit(), "A/div");
    EXPECT_TRUE(channels[0].show->IsEnabled());
    for (size_t c = 1; c < 4; ++c) {
        EXPECT_EQ(channels[c].scale->GetUnit(), "") << c;
        EXPECT_FALSE(channels[c].scale->IsEnabled()) << c;
        EXPECT_FALSE(channels[c].position->IsEnabled()) << c;
        EXPECT_FALSE(channels[c].show->GetValue()) << c;
        EXPECT_FALSE(channels[c].show->IsEnabled()) << c;
    }
    auto* timeScale = dynamic_cast<zkx::DoubleWithUnitCtrl*>(panel->FindWindow(6050));
    ASSERT_NE(timeScale, nullptr);
    EXPECT_EQ(timeScale->GetUnit(), "s") << "the stored time per division in plain seconds";
    auto* threshold = dynamic_cast<zkx::DoubleWithUnitCtrl*>(panel->FindWindow(6057));
    ASSERT_NE(threshold, nullptr);
    EXPECT_FALSE(threshold->IsEnabled());
    EXPECT_EQ(threshold->GetValue(), 0.5);
    EXPECT_EQ(threshold->GetUnit(), "");
    // The first spin step switches to a table unit: 0.02 s up is 50 ms.
    data.SetDuration(10);
    Spin(panel, 6051, true);
    EXPECT_EQ(timeScale->GetUnit(), "ms/div");
    EXPECT_EQ(timeScale->GetValue(), 50);
    EXPECT_DOUBLE_EQ(data.GetTimePerDiv(), 0.05);
    // Channel scale spins follow 1, 2, 5; positions move by half a division.
    Spin(panel, channels[0].scaleSpinId, true);
    EXPECT_EQ(data.GetChannelScale(0), 10);
    Spin(panel, channels[0].positionSpinId, false);
    Spin(panel, channels[0].positionSpinId, false);
    EXPECT_EQ(data.GetChannelPosition(0), -1);
}

TEST_F(InternalScopePanelsTest, OnlinePanelRecordsAndReadsTheRecordingBack)
{
    auto* frame = new InternalOscilloscopeFrameOnline(document_.get(), nullptr, nullptr, "internal", "frame");
    InternalOscilloscopeControlPanelOnline* panel = frame->GetControlPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(frame->GetDiagramPanel(), nullptr);
    frame->Show();
    zkx::ScopeData& data = Data();
    // A Dravik drive without stored settings records its current and DC voltage.
    EXPECT_EQ(data.GetChannelID(0), 26 << 16 | 9);
    EXPECT_EQ(data.GetChannelID(1), 26 << 16 | 8);
    EXPECT_EQ(data.GetChannelID(2), scope::kInternalSignalOff);
    EXPECT_EQ(data.GetChannelScale(0), 10);
    EXPECT_EQ(data.GetChannelScale(1), 2);

    auto* start = dynamic_cast<wxButton*>(panel->FindWindow(6187));
    auto* getData = dynamic_cast<wxButton*>(panel->FindWindow(6189));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(getData, nullptr);
    Click(panel, 6188);
    Click(panel, 6187);
    EXPECT_EQ(core_->commands, (std::vector<int32_t>{6, 1}));

    AnswerState(0);
    AnswerState(5);
    EXPECT_EQ(start->GetLabel(), "&Stop");

    // The drive's three seconds would end the transfer on a busy machine
    // before the test hands over a page; only a hang runs into this one.
    panel->Acquisition().Transfer().SetPageWatchdogMs(60'000);
    Click(panel, 6189);
    EXPECT_EQ(getData->GetLabel(), "Stop Get Data");
    EXPECT_FALSE(start->IsEnabled());
    // The test plays the drive: every page asked for arrives.
    for (int i = 0; i < 400 && panel->Acquisition().Transfer().IsRunning(); ++i) {
        ASSERT_TRUE(zktest::PumpUntil([&] { return core_->pages.size() > static_cast<size_t>(i); }, 30s)) << i;
        const auto [set, block] = core_->pages.back();
        zk::ScopeDataPage page{};
        for (uint32_t k = 0; k < 16; ++k)
            page[k] = std::bit_cast<uint32_t>(set == 0 ? static_cast<float>(block * 16 + k) * 0.0001f : 1.0f);
        data.GetRawData().SetDataPage(page);
        core_->Scopes().OnScopeNotice(zkx::kInternalScopeDataPageRead, 0);
        zktest::Pump(1ms);
    }
    EXPECT_FALSE(panel->Acquisition().Transfer().IsRunning());
    EXPECT_EQ(core_->pages.size(), 377u);
    EXPECT_EQ(data.GetState(), zkx::ScopeData::eScopePaused);
    data.UpdatePlotPoints();
    EXPECT_EQ(data.GetSampleCount(), 2000u);
    EXPECT_EQ(getData->GetLabel(), "Get Data");
    frame->UpdateMenus();
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(6021));

    AnswerState(4);
    EXPECT_EQ(start->GetLabel(), "&Reset");
    Click(panel, 6187);
    EXPECT_EQ(start->GetLabel(), "&Start");
    EXPECT_EQ(data.GetState(), zkx::ScopeData::eScopeWaitForMotor);
    frame->UpdateMenus();
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(6021));
    frame->Destroy();
    zktest::Pump(50ms);
}

// The online panel on its own in the shown host, separated from its
// document before it goes, so it stores no settings for the next test.
class InternalScopeOnlinePanelTest : public InternalScopePanelsTest {
protected:
    InternalScopeOnlinePanelTest()
    {
        host_->Show();
        panel_ = new InternalOscilloscopeControlPanelOnline(Data(), document_.get(), host_);
        panel_->Show();
        host_->Layout();
        zktest::Pump(20ms);
    }
    ~InternalScopeOnlinePanelTest() override { panel_->SetDocument(nullptr); }

    // What the user's typing leaves in the field: its value and unit, then
    // the field's change event.
    void Type(int id, double value, const wxString& unit)
    {
        auto* field = dynamic_cast<zkx::DoubleWithUnitCtrl*>(panel_->FindWindow(id));
        ASSERT_NE(field, nullptr) << id;
        field->SetValue(value);
        field->SetUnit(unit);
        wxCommandEvent event(zkxEVT_TEXTWITHUNIT_CHANGED, id);
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
    }

    void ChooseSignal(unsigned channel, int index)
    {
        const auto& info = panel_->Channels()[channel];
        info.signal->SetValue(index);
        // Sent as the choice sends a pick: to its parent, the value as the extra long.
        wxCommandEvent event(zkxEVT_CHOICECTRL_CHANGED, info.signalId);
        event.SetEventObject(info.signal);
        event.SetExtraLong(index);
        event.SetInt(1);
        info.signal->GetParent()->GetEventHandler()->ProcessEvent(event);
    }

    static bool FocusIn(const wxWindow* window)
    {
        for (const wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
            if (focus == window)
                return true;
        return false;
    }

    InternalOscilloscopeControlPanelOnline* panel_ = nullptr;
};

// The trigger's list posts a pick to its parent, as every choice does.
TEST_F(InternalScopeOnlinePanelTest, ATriggerPickedInItsListReachesTheDataSet)
{
    AnswerState(0);
    auto* trigger = dynamic_cast<zkx::ChoiceCtrl*>(panel_->FindWindow(InternalOscilloscopeControlPanel::ID_TRIGGER));
    ASSERT_NE(trigger, nullptr);
    const int index = Data().GetTrigger() == 2 ? 3 : 2;
    trigger->SetValue(index);
    wxCommandEvent event(zkxEVT_CHOICECTRL_CHANGED, InternalOscilloscopeControlPanel::ID_TRIGGER);
    event.SetEventObject(trigger);
    event.SetExtraLong(index);
    event.SetInt(1);
    trigger->GetParent()->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(Data().GetTrigger(), index);
}

TEST_F(InternalScopeOnlinePanelTest, ChoosingASignalHandsTheFocusToItsScaleAndOffTakesItAway)
{
    AnswerState(0);
    const auto& channels = panel_->Channels();
    ASSERT_EQ(channels.size(), 4u);
    ASSERT_FALSE(channels[2].scale->IsEnabled()) << "channel 2 starts off";

    ChooseSignal(2, 12);
    EXPECT_TRUE(channels[2].scale->IsEnabled());
    EXPECT_TRUE(FocusIn(channels[2].scale)) << "the scale field that came alive takes the focus";

    // Another signal on a live channel leaves the focus where it is.
    ChooseSignal(2, 13);
    EXPECT_TRUE(FocusIn(channels[2].scale));
    channels[0].position->SetFocus();
    ChooseSignal(0, 2);
    EXPECT_TRUE(FocusIn(channels[0].position));

    channels[2].scale->SetFocus();
    ChooseSignal(2, scope::kInternalSignalOff);
    EXPECT_FALSE(channels[2].scale->IsEnabled());
    EXPECT_FALSE(FocusIn(channels[2].scale)) << "the focus leaves the field going grey";
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->IsEnabled());
}

// A pick reaches the panel as a posted event: a click on Configure or Start
// that comes before it still sends the signal the field shows.
TEST_F(InternalScopeOnlinePanelTest, ConfigureAndStartSendTheSignalsTheFieldsShow)
{
    AnswerState(0);
    const auto signals = scope::InternalSignals();
    for (const auto& [button, index] : {std::pair{6188, 12}, std::pair{6187, 13}}) {
        panel_->Channels()[2].signal->SetValue(index);
        Click(panel_, button);
        EXPECT_EQ(Data().GetChannelID(2), signals[static_cast<size_t>(index)].id) << button;
    }
    EXPECT_EQ(core_->commands, (std::vector<int32_t>{6, 1}));
}

// A rolling recording of 300 s in a data set of 1000 s shown at 1 min per
// division: stepping the time scale down keeps the newest sample in view
// while the panel follows it, and keeps the centre otherwise.
TEST_F(InternalScopeOnlinePanelTest, ATimeScaleStepDownFollowsTheNewestSampleOfARollingRecording)
{
    constexpr int kLastSecond = 300;
    constexpr int kDown = 0;
    constexpr int kUp = 1;
    struct Case {
        const char* what;
        bool rollMode;
        zkx::ScopeData::ScopeState state;
        std::vector<int> offsetSpins;
        double offsetAfterStepDown;
    };
    const Case cases[] = {
        {"followed: the newest sample on the last division", true, zkx::ScopeData::eScopeRunning, {kDown}, -1},
        {"moved away to the left: the centre stays", true, zkx::ScopeData::eScopeRunning, {kDown, kDown, kUp}, -7},
        {"not rolling", false, zkx::ScopeData::eScopeRunning, {kDown}, -7},
        {"not recording", true, zkx::ScopeData::eScopeWaitForTrigger, {kDown}, -7},
    };
    zkx::ScopeData& data = Data();
    for (const Case& c : cases) {
        data.SetState(zkx::ScopeData::eScopeWaitForMotor);
        data.ClearSamples();
        data.SetRollMode(c.rollMode);
        for (int s = 0; s <= kLastSecond; ++s) {
            double values[2] = {1.0 * s, 2.0 * s};
            data.AddSampleAt(values, int64_t{s} * 10'000'000);
        }
        data.GetRawData().Flush(c.rollMode);
        data.SetDuration(1000);
        data.SetState(c.state);
        ASSERT_DOUBLE_EQ(data.GetLastSampleTime(), kLastSecond) << c.what;
        Type(InternalOscilloscopeControlPanel::ID_TIME_SCALE, 1, "min/div");
        Type(InternalOscilloscopeControlPanel::ID_TIME_OFFSET, 0, "div");
        ASSERT_DOUBLE_EQ(data.GetTimePerDiv(), 60) << c.what;
        ASSERT_EQ(data.GetTimeOffset(), 0) << c.what;
        for (int spin : c.offsetSpins)
            Spin(panel_, InternalOscilloscopeControlPanel::ID_TIME_OFFSET_SPIN, spin == kUp);
        Spin(panel_, InternalOscilloscopeControlPanel::ID_TIME_SCALE_SPIN, false);
        EXPECT_DOUBLE_EQ(data.GetTimePerDiv(), 30) << c.what;
        EXPECT_EQ(data.GetTimeOffset(), c.offsetAfterStepDown) << c.what;
    }
}

TEST_F(InternalScopeOnlinePanelTest, APageThatArrivedWhileTheLoopWasBusyBeatsTheWatchdog)
{
    AnswerState(5);
    scope::InternalScopeTransfer& transfer = panel_->Acquisition().Transfer();
    transfer.SetPageWatchdogMs(50);
    Click(panel_, InternalOscilloscopeControlPanelOnline::ID_GET_DATA);
    ASSERT_TRUE(transfer.IsRunning());
    ASSERT_EQ(core_->pages.size(), 1u);
    // The drive answers at once, but the loop turns again only after the
    // watchdog's time: the page and the watchdog's tick wait together.
    core_->Scopes().OnScopeNotice(zkx::kInternalScopeDataPageRead, 0);
    std::this_thread::sleep_for(200ms);
    zktest::Pump(20ms);
    EXPECT_TRUE(transfer.IsRunning()) << "the page that arrived in time keeps the transfer going";
    EXPECT_EQ(core_->pages.size(), 2u);

    // The next page never comes: the watchdog ends the transfer.
    {
        // Where the error is shown rather than logged, the person closes it.
        zktest::ModalAnswer answer([](wxDialog& dialog) { dialog.EndModal(wxID_OK); });
        EXPECT_TRUE(zktest::PumpUntil([&] { return !transfer.IsRunning(); }, 10s));
    }
    auto* getData = dynamic_cast<wxButton*>(panel_->FindWindow(InternalOscilloscopeControlPanelOnline::ID_GET_DATA));
    ASSERT_NE(getData, nullptr);
    EXPECT_EQ(getData->GetLabel(), "Get Data");
    EXPECT_EQ(core_->pages.size(), 2u);
}

} // namespace
