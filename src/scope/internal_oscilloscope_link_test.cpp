// The internal oscilloscope's online frame on drives that dravik-emu plays
// over COM3: Configure, Start and the recorder's states over the wire, Get
// Data page by page with the gauge, the recording's 2000 samples as the
// emulator made them, Reset, the settings written, the offline frame of the
// recording; an "MP" drive polled on every third tick and paged one request
// per answered page. As the emulator's log shows.

#include "diagnostics/drive_link_test_support.h"
#include "model/document_ids.h"
#include "scope/internal_oscilloscope_control_panel.h"
#include "scope/internal_oscilloscope_control_panel_online.h"
#include "scope/internal_oscilloscope_frames.h"
#include "scope/model/internal_scope_acquisition.h"
#include "scope/model/internal_scope_steps.h"
#include "scope/scope_diagram_panel.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/scope/scope_data.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/double_with_unit_ctrl.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kSamples = 2000;
// The emulator's wave repeats every 250 samples; the fixture's step is 0.1 ms.
constexpr int kWavePeriod = 250;
constexpr double kStep = 0.0001;
constexpr int kMotorCurrent = 9;
constexpr int kDcVoltage = 8;
// Times and two channels; the two channels that are off each drop one page.
constexpr int kTwoChannelPages = 3 * 125 + 2;
// Times only; the four channels off drop one page each.
constexpr int kNoChannelPages = 125 + 4;

float EmulatorWave(int signal, int age)
{
    return static_cast<float>((signal + 1) * std::sin(2 * std::numbers::pi * age / kWavePeriod) + signal);
}

// A window below another, found by its kind and test.
template <class Window, class Test>
Window* FindChild(wxWindow* parent, const Test& test)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* window = dynamic_cast<Window*>(child); window && test(*window))
            return window;
        if (Window* found = FindChild<Window>(child, test))
            return found;
    }
    return nullptr;
}

class InternalScopeLinkTest : public zktest::DiagnosticsLinkTest {
protected:
    InternalScopeLinkTest() : DiagnosticsLinkTest("zktest-internal-scope-link")
    {
        scope::InternalScopeAcquisition::ResetPollCounterForTests();
    }
    ~InternalScopeLinkTest() override
    {
        if (host_ != nullptr)
            host_->Destroy();
    }

    // The fixture's drive, or with none the default drive.
    void Start(const char* fixture, std::vector<std::string> extra = {})
    {
        // The pages' wire time is the line's business, not this test's.
        extra.insert(extra.end(), {"--baud", "0", "--log", LogPath().string()});
        StartDrive(*fixture != '\0' ? std::string(FIXTURES "/") + fixture : std::string(), extra);
    }

    // The drive ready and its state known, which the poll asks for.
    DravikDeviceDocument* OpenPolledDrive()
    {
        DravikDeviceDocument* document = OpenDrive();
        if (document == nullptr)
            return nullptr;
        zkx::InverterDocumentCore& core = document->Core();
        core.Drive().RequestValue(zkx::kDriveStateId);
        const auto polled = [&] {
            const uint32_t state = core.Values().GetULong(zkx::kDriveStateId, zkx::kValueKey, 0);
            return state == 2 || state == 3 || state == 5 || state == 7;
        };
        if (!zktest::PumpUntil(polled, 30s)) {
            ADD_FAILURE() << "drive state " << core.Values().GetULong(zkx::kDriveStateId, zkx::kValueKey, 0);
            return nullptr;
        }
        return document;
    }

    InternalOscilloscopeFrameOnline* OpenFrame(DravikDeviceDocument* document)
    {
        host_ = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(10, 10));
        host_->Show();
        auto* frame = new InternalOscilloscopeFrameOnline(document, nullptr, host_, "Internal", "frame");
        frame->Show();
        panel_ = frame->GetControlPanel();
        EXPECT_NE(panel_, nullptr);
        // The diagram repaints at every tick while the data set runs, which a
        // transfer does for all its pages: on a busy machine those repaints,
        // not the line, would set the test's pace. Drawing is tested apart.
        if (frame->GetDiagramPanel() != nullptr)
            frame->GetDiagramPanel()->RefreshTimer().Stop();
        // A busy machine may hold a page's reply longer than the drive's
        // three seconds; only a lost page runs into this.
        if (panel_ != nullptr)
            panel_->Acquisition().Transfer().SetPageWatchdogMs(60'000);
        return frame;
    }

    // The polled drive's frame, its first two channels on the motor current
    // and the DC link as a new frame sets them.
    InternalOscilloscopeFrameOnline* OpenFrameOnPolledDrive(DravikDeviceDocument*& document)
    {
        document = OpenPolledDrive();
        if (document == nullptr)
            return nullptr;
        InternalOscilloscopeFrameOnline* frame = OpenFrame(document);
        if (panel_ == nullptr)
            return nullptr;
        zkx::ScopeData& data = *panel_->GetScopeData();
        EXPECT_EQ(data.GetChannelID(0), 26 << 16 | kMotorCurrent);
        EXPECT_EQ(data.GetChannelID(1), 26 << 16 | kDcVoltage);
        return frame;
    }

    wxButton* Button(int id) const { return dynamic_cast<wxButton*>(panel_->FindWindow(id)); }
    wxGauge* Gauge() const
    {
        return FindChild<wxGauge>(panel_, [](const wxGauge&) { return true; });
    }
    wxString StateText() const
    {
        const wxTextCtrl* field = FindChild<wxTextCtrl>(panel_, [](const wxTextCtrl& text) { return !text.IsEditable(); });
        return field ? field->GetValue() : wxString("no state field");
    }
    bool WaitForState(const wxString& name) const
    {
        return zktest::PumpUntil([&] { return StateText() == name; }, 60s);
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

    bool TransferEnded() const
    {
        return zktest::PumpUntil([&] { return !panel_->Acquisition().Transfer().IsRunning(); }, 180s);
    }

    // Requests in the emulator's log to the service with every one of the details.
    int Logged(const char* service, std::initializer_list<std::string> details) const
    {
        std::ifstream log(LogPath());
        int count = 0;
        for (std::string line; std::getline(log, line);) {
            bool all = line.find(" > ") != std::string::npos &&
                       line.find(std::string(" ") + service + " ") != std::string::npos;
            for (const std::string& detail : details)
                all = all && line.find(detail) != std::string::npos;
            count += all;
        }
        return count;
    }
    int PageRequests() const { return Logged("RD_PAGE", {"table=64 "}); }

    // The state reads of the drive's recorder: its table read back without
    // a configuration.
    int StateReads(int table) const
    {
        const std::string name = "table=" + std::to_string(table) + " ";
        return Logged("WR_RD_TABLE", {name}) - Logged("WR_RD_TABLE", {name, "mode=0 "});
    }

    // Every page request is answered before the next one goes out.
    bool PagesInTurn() const
    {
        std::ifstream log(LogPath());
        bool waiting = false;
        for (std::string line; std::getline(log, line);) {
            if (line.find(" RD_PAGE ") == std::string::npos)
                continue;
            const bool request = line.find(" > ") != std::string::npos && line.find("table=64 ") != std::string::npos;
            if (request && waiting)
                return false;
            waiting = request || (waiting && line.find(" < ") == std::string::npos);
        }
        return true;
    }

    static std::string ShotPath(const char* name)
    {
        const char* folder = std::getenv("ZK_SCREENSHOT_DIR");
        return folder ? std::string(folder) + "/" + name : std::string();
    }
    static void Screenshot(const char* name)
    {
        const std::string path = ShotPath(name);
        if (!path.empty()) {
            EXPECT_TRUE(zktest::TakeScreenshot(path)) << path;
        }
    }

    wxFrame* host_ = nullptr;
    InternalOscilloscopeControlPanelOnline* panel_ = nullptr;
};

TEST_F(InternalScopeLinkTest, TheOnlineFrameRecordsAndReadsTheRecordingBackOverTheWire)
{
    Start("internal-scope.fixture");
    DravikDeviceDocument* document = nullptr;
    InternalOscilloscopeFrameOnline* frame = OpenFrameOnPolledDrive(document);
    ASSERT_NE(frame, nullptr);
    zkx::ScopeData& data = *panel_->GetScopeData();

    ASSERT_TRUE(WaitForState("eScopeOff"));
    ASSERT_TRUE(Button(6188)->IsEnabled());
    PressButton(*panel_, 6188);
    PressButton(*panel_, 6187);
    ASSERT_TRUE(WaitForState("eScopeDataAvailable")) << StateText();
    EXPECT_EQ(Button(6187)->GetLabel(), "&Stop");
    EXPECT_TRUE(Button(6189)->IsEnabled());
    EXPECT_EQ(Logged("WR_RD_TABLE", {"table=197 ", "mode=0 "}), 2) << "configure, then start";

    PressButton(*panel_, 6189);
    EXPECT_EQ(Button(6189)->GetLabel(), "Stop Get Data");
    EXPECT_TRUE(Gauge()->IsShown());
    EXPECT_EQ(Gauge()->GetRange(), 375);
    ASSERT_TRUE(TransferEnded());
    EXPECT_EQ(data.GetState(), zkx::ScopeData::eScopePaused);
    EXPECT_EQ(Button(6189)->GetLabel(), "Get Data");
    EXPECT_FALSE(Gauge()->IsShown());
    EXPECT_EQ(PageRequests(), kTwoChannelPages);
    EXPECT_TRUE(PagesInTurn());

    // The samples as the emulator made them, oldest first.
    data.UpdatePlotPoints();
    const zk::ScopeRawData& raw = data.GetRawData();
    ASSERT_EQ(raw.GetNoOfSamples(), static_cast<uint32_t>(kSamples));
    EXPECT_NEAR(data.GetDuration(), 0.1999, 1e-6);
    const zkx::InverterDocumentCore& core = document->Core();
    const uint32_t first = raw.GetFirstSampleIndex();
    for (int age : {0, 1, 62, 499, 500, 1999}) {
        EXPECT_NEAR(static_cast<double>(raw.GetTimeStamp(first + age) - raw.GetFirstTimeStamp()) / 1e7, age * kStep,
                    2e-7)
            << age;
        for (const auto& [channel, signal] : {std::pair{0u, kMotorCurrent}, std::pair{1u, kDcVoltage}}) {
            const zkx::NativeID id = 26 << 16 | signal;
            const double expected = EmulatorWave(signal, age) * core.Values().GetDouble(id, L"phys slop", 1.0) +
                                    core.Values().GetDouble(id, L"phys yintercept", 0.0);
            EXPECT_NEAR(raw.GetSample(channel, first + age, NAN), expected, 1e-5) << age << " " << channel;
        }
    }
    Screenshot("internal_scope_online_transfer.png");

    // The recording as a stored one shows it: the recorded names, the
    // channels that were off empty and grey.
    auto* offline = new InternalOscilloscopeFrameOffline(document, nullptr, host_, "Internal", "frame");
    offline->Show();
    InternalOscilloscopeControlPanelOffline* shown = offline->GetControlPanel();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Channels()[0].signal->GetShownText(), "motor_current");
    EXPECT_FALSE(shown->Channels()[0].signal->IsEnabled());
    EXPECT_TRUE(shown->Channels()[1].scale->IsEnabled());
    EXPECT_FALSE(shown->Channels()[2].scale->IsEnabled());
    EXPECT_EQ(shown->Channels()[2].scale->GetValueText(), "");
    EXPECT_FALSE(shown->Channels()[3].show->IsEnabled());
    zktest::Pump(200ms);
    Screenshot("internal_scope_offline.png");
    offline->Destroy();
    zktest::Pump(50ms);

    ASSERT_TRUE(zktest::PumpUntil([&] { return Button(6187)->GetLabel() == "&Reset"; }, 60s));
    PressButton(*panel_, 6187);
    EXPECT_EQ(Button(6187)->GetLabel(), "&Start");
    EXPECT_EQ(data.GetState(), zkx::ScopeData::eScopeWaitForMotor);

    frame->SaveSettings();
    int32_t signal = 0;
    EXPECT_TRUE(zkx::ReadWindowLong(panel_, "ParameterId0", signal));
    EXPECT_EQ(signal, 26 << 16 | kMotorCurrent);
    EXPECT_TRUE(zkx::ReadWindowLong(panel_, "ParameterId2", signal));
    EXPECT_EQ(signal, scope::kInternalSignalOff);
    double scale = 0;
    EXPECT_TRUE(zkx::ReadWindowDouble(panel_, "Scale0", scale));
    EXPECT_EQ(scale, 10);
    CloseFrameAndDrive(frame, document);
}

// The default drive, played with no fixture, records its own signals:
// configured with a third signal and a prescaler of 2, recorded, read back
// page by page. The DC link lies near its 565 V on 400 V mains with the
// rectifier's ripple; the phase current swings with the peak of the motor
// current's r.m.s. value, once per period of the output frequency.
TEST_F(InternalScopeLinkTest, TheDefaultDriveRecordsItsOwnSignals)
{
    constexpr int kPhaseCurrentU = 12;
    constexpr double kDefaultStep = 0.000125;
    constexpr zkx::NativeID kOutputFrequency = 0x60049;
    Start("");
    DravikDeviceDocument* document = nullptr;
    InternalOscilloscopeFrameOnline* frame = OpenFrameOnPolledDrive(document);
    ASSERT_NE(frame, nullptr);
    zkx::ScopeData& data = *panel_->GetScopeData();
    ChooseSignal(2, kPhaseCurrentU);
    data.SetPreScaler(2);

    ASSERT_TRUE(WaitForState("eScopeOff"));
    PressButton(*panel_, 6188);
    PressButton(*panel_, 6187);
    ASSERT_TRUE(WaitForState("eScopeDataAvailable")) << StateText();
    PressButton(*panel_, 6189);
    ASSERT_TRUE(TransferEnded());
    ASSERT_EQ(data.GetState(), zkx::ScopeData::eScopePaused);
    const zk::ScopeRawData& raw = data.GetRawData();
    ASSERT_EQ(raw.GetNoOfSamples(), static_cast<uint32_t>(kSamples));
    EXPECT_NEAR(data.GetDuration(), 1999 * 2 * kDefaultStep, 1e-6) << "two steps of the drive per sample";

    const uint32_t first = raw.GetFirstSampleIndex();
    const auto sample = [&](unsigned channel, int age) { return raw.GetSample(channel, first + age, NAN); };
    double dcLinkSum = 0;
    double phasePeak = 0;
    int signChanges = 0;
    for (int age = 0; age < kSamples; ++age) {
        const double dcLink = sample(1, age);
        ASSERT_TRUE(dcLink > 540 && dcLink < 590) << age << ": " << dcLink;
        dcLinkSum += dcLink;
        EXPECT_EQ(sample(0, age), sample(0, 0)) << "the motor current's r.m.s. value, " << age;
        phasePeak = std::max(phasePeak, std::abs(sample(2, age)));
        signChanges += age > 0 && (sample(2, age - 1) < 0) != (sample(2, age) < 0);
    }
    EXPECT_NEAR(dcLinkSum / kSamples, 565, 5);
    EXPECT_NEAR(phasePeak, sample(0, 0) * std::numbers::sqrt2, 0.02 * sample(0, 0) + 1e-6);
    // Twice per period of the output frequency the drive reports, over the recording's half second.
    document->Core().Drive().RequestValue(kOutputFrequency);
    zktest::Pump(500ms);
    const double hertz = document->Core().Values().GetDouble(kOutputFrequency, zkx::kValueKey, -1);
    EXPECT_NEAR(signChanges, 2 * hertz * 1999 * 2 * kDefaultStep, 2) << hertz << " Hz";
    Screenshot("internal_scope_default_drive.png");
    CloseFrameAndDrive(frame, document);
}

// The state timer's ticks are counted and, after a set number, held back,
// so the reads they bring can be counted in the emulator's log.
TEST_F(InternalScopeLinkTest, AnMpDriveIsPolledOnEveryThirdTickAndPagedOneRequestPerAnsweredPage)
{
    struct Case {
        const char* fixture;
        int table;
        int ticks;
        int reads;
        // Other drives' pages are read back to back by the drive's thread:
        // slow page answers keep that transfer going until Get Data again.
        std::vector<std::string> emulator;
    };
    const Case cases[] = {
        {"internal-scope.fixture", 197, 4, 4, {"--slow-pages", "200"}},
        {"internal-scope-mp.fixture", 80, 9, 3, {}},
    };
    for (const Case& c : cases) {
        Start(c.fixture, c.emulator);
        DravikDeviceDocument* document = OpenPolledDrive();
        ASSERT_NE(document, nullptr) << c.fixture;
        scope::InternalScopeAcquisition::ResetPollCounterForTests();
        InternalOscilloscopeFrameOnline* frame = OpenFrame(document);
        ASSERT_NE(panel_, nullptr);
        int ticks = 0;
        panel_->Bind(
            wxEVT_TIMER,
            [&ticks, &c](wxTimerEvent& event) {
                if (ticks < c.ticks) {
                    ++ticks;
                    event.Skip();
                }
            },
            InternalOscilloscopeControlPanelOnline::ID_STATE_TIMER);
        ASSERT_TRUE(zktest::PumpUntil([&] { return ticks == c.ticks && StateReads(c.table) >= c.reads; }, 60s))
            << c.fixture << ": " << ticks << " ticks, " << StateReads(c.table) << " reads";
        ASSERT_TRUE(WaitForState("eScopeOff")) << c.fixture;

        // The first pages of the times, each asked for once the one before
        // arrived; then Get Data again ends the transfer.
        for (unsigned channel = 0; channel < 4; ++channel)
            ChooseSignal(channel, scope::kInternalSignalOff);
        PressButton(*panel_, 6189);
        EXPECT_EQ(Gauge()->GetRange(), 125) << c.fixture;
        ASSERT_TRUE(zktest::PumpUntil([&] { return PageRequests() >= 5; }, 120s)) << c.fixture;
        PressButton(*panel_, 6189);
        EXPECT_FALSE(panel_->Acquisition().Transfer().IsRunning()) << c.fixture;
        EXPECT_TRUE(PagesInTurn()) << c.fixture;
        EXPECT_EQ(StateReads(c.table), c.reads) << c.fixture << ": no read without a tick";
        CloseFrameAndDrive(frame, document);
        host_->Destroy();
        host_ = nullptr;
        std::filesystem::remove(LogPath());
    }
}

} // namespace
