// The online oscilloscope frame of a drive's document, the drive played by
// its family's emulator on one end of a socat pair mapped as COM3: a
// recording of two signals whose values the emulator knows goes through
// waiting, running and stopped, holds one sample per interval of its
// duration, and its text export, read by python3, holds exactly what the
// emulator's log says the drive sent. Every wait is for a state, never for
// a time.

#include "scope/oscilloscope_frame.h"

#include "shell/dravik_device_document.h"
#include "shell/dravik_file_documents.h"
#include "shell/inverter_view_main.h"
#include "shell/solvane_documents.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "model/description_sources.h"
#include "scope/model/scope_state_display.h"
#include "scope/oscilloscope_control_panel_online.h"
#include "scope/scope_diagram_panel.h"
#include "support/command_output.h"
#include "support/emulator_on_com3.h"
#include "support/fake_main_window_requests.h"
#include "support/gui_driver.h"
#include "support/message_dialog_answerer.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/scope/scope_data.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/double_with_unit_ctrl.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/weakref.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every state the device data set shows when the document tells its views,
// so that no state passes unseen however fast it is left.
class ScopeStateView : public wxView {
public:
    std::vector<int> states;
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject*) override
    {
        auto* document = dynamic_cast<InverterDocument*>(GetDocument());
        const zkx::ScopeData* data = document != nullptr ? document->Core().Scopes().FindDeviceScope() : nullptr;
        if (data != nullptr && (states.empty() || states.back() != data->GetState()))
            states.push_back(data->GetState());
    }
};

class ScopeRecordingLinkTest : public testing::Test {
protected:
    ScopeRecordingLinkTest()
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_FOLDER "/resources").wstring(),
                                    fs::path(ZK_SOURCE_FOLDER "/developer").wstring(), L"en_US"});
    }
    ~ScopeRecordingLinkTest() override
    {
        // The panels write their settings while the emulator's settings store is still there.
        if (frame_) {
            frame_->Destroy();
            zktest::PumpUntil([this] { return !frame_; });
        }
        // Nothing was edited; any question left is answered with discarding.
        for (wxDocument* document : manager_.GetDocumentsVector())
            document->Modify(false);
        const zktest::MessageDialogAnswerer discard({zk::message_id::kClose, zk::message_id::kClose});
        manager_.CloseDocuments(true);
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            frame->ClearDocManager();
            frame->Destroy();
        }
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
        zkx::SetDescriptionSources(previousSources_);
    }

    void StartEmulator(const std::string& program, const std::string& fixture, std::vector<std::string> extra)
    {
        extra.insert(extra.end(), {"--baud", "0", "--log", logPath_.string()});
        emulator_.emplace(folder_.Path(), program, fixture, extra);
    }

    // The document of the drive on COM3 through the template, once ready.
    template <class Document>
    Document* OpenDocument(wxDocTemplate* docTemplate, const char* path)
    {
        auto* document = dynamic_cast<Document*>(docTemplate->CreateDocument(path, wxDOC_SILENT));
        if (document == nullptr)
            return nullptr;
        document->Core().Files().SetProgramFolder(ZK_SOURCE_FOLDER);
        if (!document->OnOpenDocument(path))
            return nullptr;
        const bool ready =
            zktest::PumpUntil([&] { return document->Core().GetState() == zkx::DocumentState::kReady; }, 60s);
        EXPECT_TRUE(ready) << static_cast<int>(document->Core().GetState());
        return ready ? document : nullptr;
    }

    OscilloscopeFrameOnline* OpenFrame(InverterDocument& document)
    {
        auto* frame = new OscilloscopeFrameOnline(&document, nullptr, nullptr, "Oscilloscope", "frame");
        frame_ = frame;
        frame->SetPosition(wxPoint(0, 0));
        frame->Show();
        // The diagram repaints synchronously at every tick of a running
        // recording; under a sanitizer on a busy machine one repaint outlasts
        // the tick, and the test's event pumping would never get back. What
        // is drawn is tested apart; here the samples count.
        if (frame->GetDiagram() != nullptr)
            frame->GetDiagram()->RefreshTimer().Stop();
        EXPECT_TRUE(zktest::PumpUntil([frame] { return frame->IsShownOnScreen(); }));
        return frame;
    }

    static void Send(wxWindow* window, wxEvent& event) { window->GetEventHandler()->ProcessEvent(event); }

    // The signal chosen in the channel's list, as a person picks it.
    static bool ChooseSignal(OscilloscopeControlPanelOnline& panel, int channel, zkx::NativeID id)
    {
        const std::vector<ScopeSignal>& signals = panel.GetSignals();
        for (size_t i = 0; i < signals.size(); ++i) {
            if (signals[i].NativeID != id)
                continue;
            wxCommandEvent event(zkxEVT_CHOICECTRL_CHANGED,
                                 OscilloscopeControlPanel::ID_CHANNEL_CONTROLS_START +
                                     channel * OscilloscopeControlPanel::CONTROLS_PER_CHANNEL);
            event.SetExtraLong(static_cast<long>(i));
            event.SetInt(1);
            Send(&panel, event);
            return true;
        }
        return false;
    }

    // Seconds typed into a field.
    static void TypeSeconds(OscilloscopeControlPanelOnline& panel, int id, double value)
    {
        auto* field = dynamic_cast<zkx::DoubleWithUnitCtrl*>(panel.FindWindow(id));
        ASSERT_NE(field, nullptr) << id;
        field->SetValue(value);
        field->SetUnit("s");
        wxCommandEvent event(zkxEVT_TEXTWITHUNIT_CHANGED, id);
        Send(&panel, event);
    }

    // Duration and interval typed in, Start pressed, and the stop awaited;
    // whileRunning sees the frame once samples came in.
    void Record(InverterDocument& document, OscilloscopeFrameOnline& frame, double duration, double interval,
                const std::function<void()>& whileRunning = {})
    {
        OscilloscopeControlPanelOnline& panel = *frame.GetControlPanel();
        // Out of roll mode the recording ends by itself after its duration.
        auto* roll = dynamic_cast<wxCheckBox*>(panel.FindWindow(OscilloscopeControlPanelOnline::kRollModeId));
        ASSERT_NE(roll, nullptr);
        roll->SetValue(false);
        wxCommandEvent unchecked(wxEVT_CHECKBOX, OscilloscopeControlPanelOnline::kRollModeId);
        Send(&panel, unchecked);
        ASSERT_FALSE(frame.GetScopeData()->GetRollMode());
        TypeSeconds(panel, OscilloscopeControlPanel::kDurationId, duration);
        TypeSeconds(panel, OscilloscopeControlPanel::kIntervalId, interval);
        ASSERT_EQ(panel.GetDurationSetting(), duration);
        ASSERT_EQ(panel.GetIntervalSetting(), interval);
        panel.OnTimer();
        ASSERT_EQ(panel.GetButtonCommand(), scope::ScopeButtonCommand::kStart);
        ScopeStateView view;
        view.SetDocument(&document);
        wxCommandEvent press(wxEVT_BUTTON, OscilloscopeControlPanelOnline::kButtonId);
        Send(&panel, press);
        const zkx::ScopeData& data = *frame.GetScopeData();
        if (whileRunning && zktest::PumpUntil([&] { return data.GetState() > zkx::ScopeData::eScopeRunning ||
                                                           data.GetSampleCount() > 20; },
                                              60s) &&
            data.GetState() == zkx::ScopeData::eScopeRunning)
            whileRunning();
        EXPECT_TRUE(zktest::PumpUntil([&] { return data.GetState() == zkx::ScopeData::eScopePaused; }, 60s))
            << data.GetState();
        document.RemoveView(&view);
        view.SetDocument(nullptr);
        EXPECT_EQ(view.states, (std::vector<int>{zkx::ScopeData::eScopeWaitForTrigger, zkx::ScopeData::eScopeRunning,
                                                 zkx::ScopeData::eScopePaused}));
        frame.UpdateMenus();
        panel.OnTimer();
    }

    // A file command of the frame's menu, the file dialog answered with the name.
    fs::path ThroughFileDialog(OscilloscopeFrameOnline& frame, int command, const std::string& name)
    {
        const fs::path path = folder_.Path() / name;
        {
            const zktest::FileDialogAnswer answer(wxString(path.string()));
            wxCommandEvent chosen(wxEVT_MENU, command);
            frame.ProcessWindowEvent(chosen);
        }
        EXPECT_TRUE(fs::exists(path)) << name;
        return path;
    }
    fs::path Export(OscilloscopeFrameOnline& frame) { return ThroughFileDialog(frame, 6023, "recording.csv"); }

    // "CHANNEL=SLOPE:OFFSET" of a channel, for the reading script.
    static std::string ChannelScaling(const std::string& channel, const zkx::ScopeData& data, uint32_t index)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%s=%.17g:%.17g", channel.c_str(),
                      data.GetRawData().GetChannelScaling(index, 1.0), data.GetRawData().GetChannelOffset(index, 0.0));
        return text;
    }

    std::string CheckExport(const std::string& family, const fs::path& exported, int fewest, int most,
                            const std::vector<std::string>& channels) const
    {
        std::string command = "python3 '" SCOPE_LINK_CHECK "' " + family + " '" + exported.string() + "' '" +
                              logPath_.string() + "' " + std::to_string(fewest) + " " + std::to_string(most);
        for (const std::string& channel : channels)
            command += " " + channel;
        return zktest::CommandOutput(command).value_or("python3 failed");
    }

    // Pictures of the frame, written to the folder ZK_SCOPE_SCREENSHOTS names;
    // a picture of a running recording is taken at once, before it ends.
    static void Screenshot(const char* name, bool settle = true)
    {
        if (const char* folder = std::getenv("ZK_SCOPE_SCREENSHOTS")) {
            if (settle)
                zktest::Pump(300ms);
            EXPECT_TRUE(zktest::TakeScreenshot(std::string(folder) + "/" + name));
        }
    }

    const zkx::DescriptionSources previousSources_ = zkx::GetDescriptionSources();
    zktest::TempFolder folder_{"zktest-scope-link"};
    const fs::path logPath_ = folder_.Path() / "frames.log";
    std::optional<zktest::EmulatorOnCom3> emulator_;
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zktest::FakeMainWindowRequests requests_;
    zkx::DocManager manager_;
    wxWeakRef<wxFrame> frame_;
};

// The two signals a Dravik drive records without stored settings, their
// tables given known waves.
TEST_F(ScopeRecordingLinkTest, ADravikRecordingHoldsEverySampleTheDriveSent)
{
    StartEmulator(DRAVIK_EMU, DRAVIK_FIXTURES "/default.fixture",
                  {"--wave", "104=sine:8:400", "--wave", "75=sine:2.5:1000"});
    // Owned by the manager.
    auto* docTemplate = new wxDocTemplate(&manager_, "Dravik", "*.HD", "", "HD", "DravikDeviceDocument",
                                          "InverterViewMain", CLASSINFO(DravikDeviceDocument),
                                          CLASSINFO(InverterViewMain));
    auto* document = OpenDocument<DravikDeviceDocument>(docTemplate, "serial.ziv:COM3");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(zktest::PumpUntil([&] { return document->DravikCore().MmiReads().GetMmiReadIndex() == -1; }, 60s));
    OscilloscopeFrameOnline* frame = OpenFrame(*document);
    ASSERT_NE(frame->GetControlPanel(), nullptr);
    const zkx::ScopeData& data = *frame->GetScopeData();
    ASSERT_EQ(data.GetChannelID(0), 0x60068);
    ASSERT_EQ(data.GetChannelID(1), 0x6004B);

    Record(*document, *frame, 2, 0.02, [] { Screenshot("scope-link-dravik-recording.png", false); });
    // One sample per interval at most; a busy machine polls less often, and
    // every poll the drive answered is one sample, as the export check says.
    EXPECT_GE(data.GetSampleCount(), 2u);
    EXPECT_LE(data.GetSampleCount(), 102u);
    Screenshot("scope-link-dravik-stopped.png");
    const fs::path exported = Export(*frame);
    EXPECT_EQ(CheckExport("dravik", exported, 2, 102,
                          {ChannelScaling("104", data, 0), ChannelScaling("75", data, 1)}),
              "ok\n");

    // Saved, the recording opens as a file of its own in the offline frame.
    const fs::path saved = ThroughFileDialog(*frame, 6021, "recording.invscope");
    const std::unique_ptr<wxObject> opened(wxCreateDynamicObject("DravikOscilloscopeDocument"));
    auto* file = dynamic_cast<DravikOscilloscopeDocument*>(opened.get());
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->OnOpenDocument(saved.string()));
    frame_->Destroy();
    ASSERT_TRUE(zktest::PumpUntil([this] { return !frame_; }));
    auto* offline = new OscilloscopeFrameOffline(file, nullptr, nullptr, "Oscilloscope", "offline");
    frame_ = offline;
    offline->SetPosition(wxPoint(0, 0));
    offline->Show();
    ASSERT_TRUE(zktest::PumpUntil([offline] { return offline->IsShownOnScreen(); }));
    ASSERT_NE(offline->GetScopeData(), nullptr);
    EXPECT_EQ(offline->GetScopeData()->GetSampleCount(), data.GetSampleCount());
    Screenshot("scope-link-dravik-offline.png");
    offline->Destroy();
    ASSERT_TRUE(zktest::PumpUntil([this] { return !frame_; }));
    for (const auto& box : services_.messageBoxes)
        ADD_FAILURE() << std::string(box.message.begin(), box.message.end());
}

// A Solvane drive records no faster than once a second; its channels start
// off, so the person picks two actual values, both given known sines.
TEST_F(ScopeRecordingLinkTest, ASolvaneRecordingHoldsTheValueOfEachPoll)
{
    StartEmulator(SOLVANE_EMU, SOLVANE_FIXTURES "/standard.fixture",
                  {"--wave", "0.1.0=sine:400:3000", "--wave", "0.4.0=sine:-100:1700"});
    auto* docTemplate = new wxDocTemplate(&manager_, "Solvane", "*.svpar", "", "svpar", "Product2",
                                          "InverterViewMain", CLASSINFO(SolvaneDeviceDocument),
                                          CLASSINFO(InverterViewMain));
    auto* document = OpenDocument<SolvaneDeviceDocument>(docTemplate, "serial.drivesupport:COM3");
    ASSERT_NE(document, nullptr);
    OscilloscopeFrameOnline* frame = OpenFrame(*document);
    OscilloscopeControlPanelOnline* panel = frame->GetControlPanel();
    ASSERT_NE(panel, nullptr);
    std::wstring offered;
    for (const ScopeSignal& signal : panel->GetSignals())
        offered += std::to_wstring(signal.NativeID) + L" " + signal.name + L"\n";
    ASSERT_TRUE(ChooseSignal(*panel, 0, 0x60001)) << std::string(offered.begin(), offered.end());
    ASSERT_TRUE(ChooseSignal(*panel, 1, 0x60004));
    const zkx::ScopeData& data = *frame->GetScopeData();

    Record(*document, *frame, 5, 1);
    EXPECT_GE(data.GetSampleCount(), 2u);
    EXPECT_LE(data.GetSampleCount(), 7u);
    const fs::path exported = Export(*frame);
    EXPECT_EQ(CheckExport("solvane", exported, 2, 7,
                          {ChannelScaling("0.1.0", data, 0), ChannelScaling("0.4.0", data, 1)}),
              "ok\n");
    for (const auto& box : services_.messageBoxes)
        ADD_FAILURE() << std::string(box.message.begin(), box.message.end());
}

} // namespace
