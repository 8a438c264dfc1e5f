/*
 * Drives the scope settings column through real windows and checks what reaches the data set, the
 * drive and the stored settings. The fixture builds documents with a parameter store, puts a panel
 * for the document's data set into a frame, and helpers hand the panel the events its controls
 * would send. A substitute drive core records each oscilloscope command and returns a chosen
 * result, so no device is needed. Tests move the recording state themselves with SetState and then
 * call OnTimer, because the button's command follows the state only on a tick. Settings go to a
 * file in a temporary folder, fresh for each test.
 */
#include "scope/oscilloscope_control_panel.h"
#include "scope/oscilloscope_control_panel_online.h"

#include "shell/inverter_document.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/solvane/document/solvane_document_core.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/scope/scope_data.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/spin_button.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using ScopeCommand = zkx::DriveOperations::ScopeCommand;

// Parameter ids that double as channel ids: the data set holds them as int32_t, hence the casts in
// the checks, and a channel that is off holds 0.
constexpr uint32_t kSpeed = 0x60068;
constexpr uint32_t kCurrent = 0x6004B;
constexpr uint32_t kTorque = 0x60070;

// One command as the drive would have received it. The tests compare the plain number: 1 is sent
// by start, 2 by stop and 3 by reset.
struct SentCommand {
    int32_t command;
    zkx::DriveOperations::ScopeSettings settings;
};

// A Dravik document whose oscilloscope commands are noted and answered with
// the result the test sets; start and reset move the state as the family does.
class RecordingScopeCore : public dravik::DravikDocumentCore {
public:
    RecordingScopeCore(zkx::DocumentShell& shell, std::unique_ptr<zkx::InverterParameterTemplates> templates)
        : DravikDocumentCore(shell, std::move(templates))
    {
        // Runs in the body, after operations_ has been constructed; the base constructor would be
        // too early to hand it over.
        UseDriveOperations(operations_);
    }

    std::vector<SentCommand> sent;
    zkx::ParameterError result = 0;

private:
    class Operations : public dravik::DravikDriveOperations {
    public:
        explicit Operations(RecordingScopeCore& core) : DravikDriveOperations(core), core_(core) {}
        // Notes the command and answers at once without calling the base class, so the data set's
        // state stays where the test put it. The command is recorded even when the result is an
        // error, which lets a test count failed attempts too.
        zkx::ParameterError DeviceScopeCommand(ScopeCommand command, const ScopeSettings& settings) override
        {
            core_.sent.push_back({static_cast<int32_t>(command), settings});
            return core_.result;
        }

    private:
        RecordingScopeCore& core_;
    };
    // Built from *this while the core is still under construction; the Dravik base is complete by
    // then, and core_ only keeps the reference.
    Operations operations_{*this};
};

void Put(zkx::InverterDocumentCore& core, zkx::NativeID id, std::wstring_view key, const zk::VariantValue& value)
{
    core.GetParameters()->CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
}

class ScopeControlPanelTest : public testing::Test {
protected:
    ScopeControlPanelTest()
    {
        // Set returns the previous configuration and gives up its ownership, so it is deleted
        // here. Panels then read and write the file in the temporary folder instead of the user's
        // settings.
        delete wxConfigBase::Set(new wxFileConfig("scope", "", SettingsPath(), "", wxCONFIG_USE_LOCAL_FILE));
        frame_ = new wxFrame(nullptr, wxID_ANY, "scope", wxDefaultPosition, wxSize(400, 900));
        frame_->Show();
    }
    ~ScopeControlPanelTest() override
    {
        // Destroy only queues a top-level window for deletion. Pumping events lets the frame and
        // its panels really go while the documents and the configuration they use still exist; the
        // configuration is removed last.
        frame_->Destroy();
        zktest::Pump(50ms);
        delete wxConfigBase::Set(nullptr);
    }

    // The documents outlive the windows on them.
    InverterDocument* Keep(std::unique_ptr<InverterDocument> document)
    {
        // The vector holds pointers, so a document keeps its address when a later one is added and
        // the returned raw pointer stays valid.
        documents_.push_back(std::move(document));
        return documents_.back().get();
    }

    std::string SettingsPath() const { return (folder_.Path() / "settings.ini").string(); }

    // A Dravik drive offering speed, current and torque; speed arrives in
    // raw units that "phys slop" and "phys yintercept" turn into physical ones.
    InverterDocument* MakeDravikDocument()
    {
        // The document builds its core through this callback and owns it. The raw pointer is noted
        // on the way so that tests can read the sent commands and set the result; a second call
        // makes it point to the newer core.
        auto* document = Keep(std::make_unique<InverterDocument>([this](zkx::DocumentShell& shell) {
            auto core = std::make_unique<RecordingScopeCore>(shell, nullptr);
            dravik_ = core.get();
            return core;
        }));
        zkx::InverterDocumentCore& core = document->Core();
        for (uint32_t id : {kSpeed, kCurrent, kTorque})
            Put(core, id, L"value", 0.0);
        Put(core, kSpeed, L"label", std::wstring(L"Speed"));
        Put(core, kSpeed, L"unit", std::wstring(L"rpm"));
        // Factor and offset differ from the neutral 1 and 0, so the scaling checks fail if the
        // panel leaves the channel unscaled.
        Put(core, kSpeed, L"phys slop", 0.5);
        Put(core, kSpeed, L"phys yintercept", 3.0);
        core.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        return document;
    }

    InverterDocument* MakeSolvaneDocument(const std::wstring& type)
    {
        auto* document = Keep(std::make_unique<InverterDocument>(
            [](zkx::DocumentShell& shell) { return std::make_unique<Solvane::SolvaneDocumentCore>(shell); }));
        // This parameter holds the drive type from which the panel derives its settings prefix.
        Put(document->Core(), 0x50020, L"value", type);
        return document;
    }

    // The document's data set, ready for a start.
    static zkx::ScopeData& ReadyData(InverterDocument& document)
    {
        zkx::ScopeData& data = document.Core().Scopes().GetDeviceScope(393216, 4);
        // In this state the next timer tick offers start. The panel's button command begins as
        // kNone, so tests that press start call OnTimer first.
        data.SetState(zkx::ScopeData::eScopeWaitForMotor);
        return data;
    }

    OscilloscopeControlPanelOnline* MakeOnline(InverterDocument& document)
    {
        // The frame owns the panel as its child and deletes it with itself. A test may delete the
        // panel earlier, which also detaches it from the frame.
        auto* panel = new OscilloscopeControlPanelOnline(ReadyData(document), &document, frame_);
        panel->Show();
        frame_->Layout();
        return panel;
    }

    template <class Window>
    static Window* Find(wxWindow* panel, int id)
    {
        // Gives null both for a missing id and for a control of another class, so a non-null
        // result checks the type as well.
        return dynamic_cast<Window*>(panel->FindWindow(id));
    }

    // The handlers have finished when this returns, so results can be checked on the next line.
    static void Send(wxWindow* panel, wxEvent& event) { panel->GetEventHandler()->ProcessEvent(event); }

    static void Spin(wxWindow* panel, int id, bool up)
    {
        wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, id);
        event.SetEventObject(panel->FindWindow(id));
        Send(panel, event);
    }

    static void Type(wxWindow* panel, int id, double value)
    {
        // The event carries only the id, so the field must hold the value before the panel hears
        // of the change.
        Find<zkx::DoubleWithUnitCtrl>(panel, id)->SetValue(value);
        wxCommandEvent event(zkxEVT_TEXTWITHUNIT_CHANGED, id);
        Send(panel, event);
    }

    static void Check(wxWindow* panel, int id, bool on)
    {
        // SetValue on a check box sends no event, so the click has to be delivered separately.
        Find<wxCheckBox>(panel, id)->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetInt(on);
        Send(panel, event);
    }

    // Goes straight to the panel, so it would arrive even if the button were disabled; tests check
    // the enabled state separately.
    static void Press(wxWindow* panel)
    {
        wxCommandEvent event(wxEVT_BUTTON, OscilloscopeControlPanelOnline::kButtonId);
        Send(panel, event);
    }

    static wxString FieldText(wxWindow* panel, int id)
    {
        auto* field = Find<zkx::DoubleWithUnitCtrl>(panel, id);
        return field->GetValueText() + " " + field->GetUnit();
    }

    static void AddSamples(zkx::ScopeData& data, int count)
    {
        // Adds rows of zeros, one value per channel, at evenly spaced times: five samples run from
        // 0 to 800000. The times restart at 0 on each call, so a data set should be filled only
        // once between clearings.
        data.GetRawData().AccessSampleRing([&](zk::SampleRingBuffer& ring) {
            double row[4] = {};
            for (int n = 0; n < count; ++n)
                ring.AddAt(row, int64_t{n} * 200000);
            return 0;
        });
        data.GetRawData().Flush(false);
    }

    // The order of these members matters, since they are destroyed in reverse: the documents go
    // before the folder, and the installation before the services it refers to.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    zktest::TempFolder folder_{"scope-control"};
    std::vector<std::unique_ptr<InverterDocument>> documents_;
    wxFrame* frame_;
    RecordingScopeCore* dravik_ = nullptr;
};

TEST_F(ScopeControlPanelTest, FourChannelsTakeTheIdsFrom6059To6082)
{
    auto document = MakeDravikDocument();
    OscilloscopeControlPanelOnline* panel = MakeOnline(*document);
    EXPECT_EQ(panel->GetName(), "OscilloscopeControlPanelOnline");
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        // Each channel takes six ids in a row: signal, scale, scale spin, position, position spin,
        // visible. Channel 2 starts at 6059 + 12 = 6071, and channel 3 ends at 6082.
        const int first = 6059 + 6 * c;
        EXPECT_NE(Find<zkx::ChoiceCtrl>(panel, first), nullptr);
        EXPECT_NE(Find<zkx::DoubleWithUnitCtrl>(panel, first + 1), nullptr);
        EXPECT_NE(Find<zkx::SpinButton>(panel, first + 2), nullptr);
        EXPECT_NE(Find<zkx::DoubleWithUnitCtrl>(panel, first + 3), nullptr);
        EXPECT_NE(Find<zkx::SpinButton>(panel, first + 4), nullptr);
        EXPECT_NE(Find<wxCheckBox>(panel, first + 5), nullptr);
    }
    // The rows follow the data set's four channels, not the maximum of 20, so the id a fifth
    // channel would start with is unused.
    EXPECT_EQ(panel->FindWindow(6083), nullptr);
    EXPECT_EQ(OscilloscopeControlPanel::kMaximumChannels, 20u);
    // The fields shared by the channels. Later tests use 6050 for time per division, 6053 for the
    // time position spin, 6054 for the duration, 6056 for the sample interval and 6058 for the
    // sample count.
    for (int id = 6050; id <= 6058; ++id)
        EXPECT_NE(panel->FindWindow(id), nullptr) << id;
    for (int id : {6182, 6183, 6185, 6186})
        EXPECT_NE(panel->FindWindow(id), nullptr) << id;
    EXPECT_EQ(panel->FindWindow(6184), nullptr) << "the drive has no virtual-output stop";
}

TEST_F(ScopeControlPanelTest, ADravikDriveWithoutSettingsRecordsSpeedAndCurrent)
{
    auto document = MakeDravikDocument();
    OscilloscopeControlPanelOnline* panel = MakeOnline(*document);
    zkx::ScopeData& data = *panel->GetScopeData();
    EXPECT_EQ(data.GetChannelID(0), static_cast<int32_t>(kSpeed));
    EXPECT_EQ(data.GetChannelID(1), static_cast<int32_t>(kCurrent));
    // Only two channels have a default signal; the others are off, with id 0 and a disabled scale
    // field.
    EXPECT_EQ(data.GetChannelID(2), 0);
    EXPECT_EQ(data.GetChannelID(3), 0);
    EXPECT_EQ(FieldText(panel, 6060), "10 rpm/div");
    EXPECT_EQ(Find<zkx::DoubleWithUnitCtrl>(panel, 6066)->GetValue(), 2);
    EXPECT_EQ(data.GetChannelScale(0), 10);
    EXPECT_EQ(data.GetChannelInfo(0).name, L"Speed");
    EXPECT_EQ(data.GetChannelInfo(0).perDivision, L"10 rpm/div");
    // Raw speed values become physical ones.
    EXPECT_EQ(data.GetSampleScaling(0), 0.5);
    EXPECT_EQ(data.GetSampleOffset(0), 3.0);
    EXPECT_EQ(Find<zkx::ChoiceCtrl>(panel, 6071)->GetShownText(), "Off");
    EXPECT_FALSE(Find<zkx::DoubleWithUnitCtrl>(panel, 6072)->IsEnabled());
    EXPECT_EQ(panel->GetMinimumInterval(), 0.02);
    EXPECT_EQ(panel->GetSignals().back().name, L"Off");
    EXPECT_EQ(panel->GetSignals().back().NativeID, 0u);
}

TEST_F(ScopeControlPanelTest, ASolvaneDriveWithoutSettingsShowsFourOffChannelsAndNoStart)
{
    auto document = MakeSolvaneDocument(L"SV 2.2/400");
    OscilloscopeControlPanelOnline* panel = MakeOnline(*document);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(Find<zkx::ChoiceCtrl>(panel, 6059 + 6 * c)->GetShownText(), "Off") << c;
        EXPECT_FALSE(Find<wxCheckBox>(panel, 6064 + 6 * c)->IsEnabled()) << c;
    }
    // With every channel off there is nothing to record, so start is not offered.
    EXPECT_FALSE(Find<wxButton>(panel, OscilloscopeControlPanelOnline::kButtonId)->IsEnabled());
    EXPECT_EQ(panel->GetMinimumInterval(), 1.0);
    EXPECT_EQ(Find<zkx::DoubleWithUnitCtrl>(panel, 6056)->GetValue(), 1.0);
    EXPECT_EQ(panel->FindWindow(OscilloscopeControlPanelOnline::kStopOnVirtualOutputId), nullptr);
}

TEST_F(ScopeControlPanelTest, ANewSignalEmptiesTheSamplesAndHeldSamplesKeepTheRollMode)
{
    auto document = MakeDravikDocument();
    OscilloscopeControlPanelOnline* panel = MakeOnline(*document);
    zkx::ScopeData& data = *panel->GetScopeData();
    // Roll mode is on by default, so the attempt below to clear it is a real change.
    ASSERT_TRUE(data.GetRollMode());
    AddSamples(data, 5);
    ASSERT_EQ(data.GetSampleCount(), 5u);

    Check(panel, OscilloscopeControlPanelOnline::kRollModeId, false);
    EXPECT_TRUE(Find<wxCheckBox>(panel, OscilloscopeControlPanelOnline::kRollModeId)->GetValue())
        << "the box snaps back while samples are held";
    EXPECT_TRUE(data.GetRollMode());

    // 6065 is the signal choice of channel 1: 6059 + 6.
    wxCommandEvent chosen(zkxEVT_CHOICECTRL_CHANGED, 6065);
    const auto& signals = panel->GetSignals();
    // The choice sends the position in the signal list, not the parameter id, so torque has to be
    // looked up first.
    const auto torque = std::find_if(signals.begin(), signals.end(), [](const ScopeSignal& s) { return s.NativeID == kTorque; });
    ASSERT_NE(torque, signals.end());
    // As the choice sends a pick from its popup: the value, and 1 for the popup.
    chosen.SetExtraLong(torque - signals.begin());
    chosen.SetInt(1);
    Send(panel, chosen);
    // The held samples belonged to the old signal, so they are dropped; the empty data set then
    // accepts the change of roll mode.
    EXPECT_EQ(data.GetSampleCount(), 0u);
    EXPECT_EQ(data.GetChannelID(1), static_cast<int32_t>(kTorque));

    Check(panel, OscilloscopeControlPanelOnline::kRollModeId, false);
    EXPECT_FALSE(data.GetRollMode()) << "an empty data set takes the new mode";
}

TEST_F(ScopeControlPanelTest, StartSendsRoundedTimesAndFitsTheTimeAxis)
{
    auto document = MakeDravikDocument();
    OscilloscopeControlPanelOnline* panel = MakeOnline(*document);
    zkx::ScopeData& data = *panel->GetScopeData();
    panel->OnTimer();
    ASSERT_EQ(panel->GetButtonCommand(), scope::ScopeButtonCommand::kStart);
    // 60 s at 0.02 s gives 3000 intervals, and both ends count: 3001 samples.
    EXPECT_EQ(Find<wxStaticText>(panel, 6058)->GetLabel(), " 3001 Samples");

    Press(panel);
    ASSERT_EQ(dravik_->sent.size(), 1u);
    EXPECT_EQ(dravik_->sent[0].command, 1);
    // The first two entries are duration and sample interval in milliseconds: 60 s becomes 60000
    // and 0.02 s becomes 20.
    EXPECT_EQ(dravik_->sent[0].settings, (zkx::DriveOperations::ScopeSettings{60000, 20, 1, 1, 0}));
    EXPECT_EQ(FieldText(panel, 6050), "0.1 min/div");
    // Ten divisions cover the 60 s, which makes 6 s each, shown as 0.1 min.
    EXPECT_EQ(data.GetTimePerDiv(), 6);
    EXPECT_EQ(data.GetTimeOffset(), 0);
    EXPECT_EQ(data.GetDuration(), 60);
    EXPECT_EQ(data.GetSampleInterval(), 0.02);

    // 2.01 s is sent as 2010 ms, not truncated to 2009.
    Type(panel, 6054, 2.01);
    // The state has not changed since the first press, so the button still means start. In binary,
    // 2.01 * 1000 comes out just under 2010, which is why the conversion has to round.
    Press(panel);
    EXPECT_EQ(dravik_->sent.back().settings[0], 2010u);

    data.SetState(zkx::ScopeData::eScopeRunning);
    panel->OnTimer();
    EXPECT_EQ(Find<wxButton>(panel, OscilloscopeControlPanelOnline::kButtonId)->GetLabel(), "&Stop");
    EXPECT_TRUE(panel->IsFollowing());
    // While recording, the signals are locked but the time scale stays usable, since it affects
    // only the view.
    EXPECT_FALSE(Find<zkx::ChoiceCtrl>(panel, 6059)->IsEnabled());
    EXPECT_TRUE(Find<zkx::DoubleWithUnitCtrl>(panel, 6050)->IsEnabled());
    data.SetState(zkx::ScopeData::eScopePaused);
    panel->OnTimer();
    // A paused recording must be reset before another start, so the same button now sends command
    // 3.
    EXPECT_EQ(panel->GetButtonCommand(), scope::ScopeButtonCommand::kReset);
    Press(panel);
    EXPECT_EQ(dravik_->sent.back().command, 3);
}

TEST_F(ScopeControlPanelTest, FieldsCorrectTypedValuesAndFitTheCapacity)
{
    auto document = MakeDravikDocument();
    OscilloscopeControlPanelOnline* panel = MakeOnline(*document);
    panel->OnTimer();
    // Zero time per division would be meaningless, so the field falls back to its smallest step.
    Type(panel, 6050, 0);
    EXPECT_EQ(FieldText(panel, 6050), "0.001 s/div");
    // 4 d at 0.02 s needs more samples than the data set holds.
    Type(panel, 6054, 1e9);
    // The duration is capped at 4 d, or 345600 s. At 0.02 s that would be over 17 million samples,
    // so the interval grows to 1 s, leaving 345601.
    EXPECT_EQ(FieldText(panel, 6054), "4 d");
    EXPECT_EQ(Find<zkx::DoubleWithUnitCtrl>(panel, 6056)->GetValue(), 1.0);
    // Zero is raised to the drive's minimum of 0.02 s. This time the interval is the edited value,
    // so the duration gives way: 2 h at 0.02 s are 360001 samples.
    Type(panel, 6056, 0);
    EXPECT_EQ(Find<zkx::DoubleWithUnitCtrl>(panel, 6056)->GetValue(), 0.02);
    EXPECT_EQ(FieldText(panel, 6054), "2 h") << "the duration shortened to fit";
    Spin(panel, 6055, true);
    EXPECT_EQ(FieldText(panel, 6054), "5 h");
    Spin(panel, 6061, true);
    // Spins walk through steps rather than adding a fixed amount: the scale goes from 10 to 20,
    // while a position moves by half a division.
    EXPECT_EQ(Find<zkx::DoubleWithUnitCtrl>(panel, 6060)->GetValue(), 20);
    Spin(panel, 6063, false);
    EXPECT_EQ(Find<zkx::DoubleWithUnitCtrl>(panel, 6062)->GetValue(), -0.5);
    EXPECT_EQ(panel->GetScopeData()->GetChannelPosition(0), -0.5);
}

TEST_F(ScopeControlPanelTest, EqualErrorsShowOneDialogUntilTheNextPress)
{
    auto document = MakeDravikDocument();
    OscilloscopeControlPanelOnline* panel = MakeOnline(*document);
    panel->OnTimer();
    auto stops = [&] {
        return std::count_if(dravik_->sent.begin(), dravik_->sent.end(),
                             [](const SentCommand& c) { return c.command == 2; });
    };
    {
        // Answers the modal dialog from inside its own event loop. The nested report happens while
        // the first dialog is open, and a second dialog would leave this test waiting.
        zktest::ModalAnswer answer([&](wxDialog& dialog) {
            // A second report while the first is on screen opens nothing.
            panel->ShowScopeError(4201);
            dialog.EndModal(wxID_OK);
        });
        panel->ShowScopeError(4201);
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(stops(), 1) << "the stop follows the dialog";
    panel->ShowScopeError(4201);
    EXPECT_EQ(stops(), 1) << "the same error again shows nothing";

    // The press clears the remembered error, and the start then fails with the same code. That
    // shows the dialog again and sends one more stop, bringing the count to two.
    dravik_->result = 4201;
    zktest::ModalAnswer again([](wxDialog& dialog) { dialog.EndModal(wxID_OK); });
    Press(panel);
    EXPECT_TRUE(again.Answered()) << "the press forgot the error shown";
    EXPECT_EQ(stops(), 2);
}

TEST_F(ScopeControlPanelTest, UnknownStateIsReportedOnceAndShownAsOff)
{
    auto document = MakeDravikDocument();
    OscilloscopeControlPanelOnline* panel = MakeOnline(*document);
    zkx::ScopeData& data = *panel->GetScopeData();
    // A number outside the known states, as a drive could report it. Two ticks see it, but the
    // panel remembers which states it has reported.
    data.SetState(static_cast<zkx::ScopeData::ScopeState>(9));
    panel->OnTimer();
    panel->OnTimer();
    // The message is posted rather than shown within the tick, so the queued tasks must run before
    // the boxes are counted.
    services_.RunPostedTasks();
    EXPECT_EQ(services_.messageBoxes.size(), 1u);
    EXPECT_EQ(panel->GetButtonCommand(), scope::ScopeButtonCommand::kNone);
    EXPECT_FALSE(Find<wxButton>(panel, OscilloscopeControlPanelOnline::kButtonId)->IsEnabled());
}

TEST_F(ScopeControlPanelTest, SettingsArePrefixedByDriveTypeOnlyForTheOtherFamily)
{
    {
        auto document = MakeSolvaneDocument(L"SV 2.2/400");
        // Creating and deleting the panel is enough to store its settings. The Dravik panel then
        // writes to the same group, so the two sets must stay apart by their key prefix.
        delete MakeOnline(*document);
        auto dravik = MakeDravikDocument();
        OscilloscopeControlPanelOnline* panel = MakeOnline(*dravik);
        Type(panel, 6054, 120);
        delete panel;
    }
    wxConfigBase* config = wxConfigBase::Get();
    config->Flush();
    config->SetPath("/LastRun/Wnd/OscilloscopeControlPanelOnline");
    std::vector<wxString> solvane;
    std::vector<wxString> plain;
    wxString key;
    long cookie = 0;
    for (bool more = config->GetFirstEntry(key, cookie); more; more = config->GetNextEntry(key, cookie))
        (key.StartsWith("SV 2.2_400") ? solvane : plain).push_back(key);
    // A slash separates groups in a configuration path, so the one in "SV 2.2/400" is stored as an
    // underscore.
    EXPECT_EQ(config->GetNumberOfGroups(), 0u) << "a type name opens no subgroup";
    // Neither drive has the virtual-output box, so both panels write the same set of keys, apart
    // from the prefix.
    EXPECT_EQ(solvane.size(), plain.size());
    EXPECT_TRUE(config->HasEntry("SV 2.2_400SampleRate"));
    EXPECT_TRUE(config->HasEntry("DurationValue"));
    EXPECT_FALSE(config->HasEntry("SV 2.2_400StopOnVirtualOutput")) << "the drive has no such box";

    // The Dravik settings come back.
    auto dravik = MakeDravikDocument();
    OscilloscopeControlPanelOnline* panel = MakeOnline(*dravik);
    // The value returns with the unit it was stored with: 120 s is not rewritten as 2 min.
    EXPECT_EQ(FieldText(panel, 6054), "120 s");
}

TEST_F(ScopeControlPanelTest, StoredNonsenseComesBackInBounds)
{
    // The entries are written before the panel exists because it restores its settings while it is
    // being created.
    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath("/LastRun/Wnd/OscilloscopeControlPanelOnline");
    config->Write("SampleRate", "0");
    config->Write("DurationValue", "nan");
    config->Write("TimeValue", "0");
    config->Write("TimeUnit", "s/div");
    config->Write("NumberOfChannels", 4);
    config->Write("ParameterId0", static_cast<long>(0x123456)); // no longer offered
    config->Write("ParameterId1", static_cast<long>(kTorque));
    config->Write("Scale1", "-3");
    config->Flush();
    auto document = MakeDravikDocument();
    OscilloscopeControlPanelOnline* panel = MakeOnline(*document);
    // Each bad entry is replaced on its own: the zero interval rises to the minimum of 0.02 s, the
    // unreadable duration becomes 60 s, and the negative scale becomes 1. The valid torque choice
    // in channel 1 survives next to the rejected channel 0.
    EXPECT_EQ(Find<zkx::DoubleWithUnitCtrl>(panel, 6056)->GetValue(), 0.02);
    EXPECT_EQ(FieldText(panel, 6054), "60 s");
    EXPECT_EQ(FieldText(panel, 6050), "0.001 s/div");
    EXPECT_EQ(panel->GetScopeData()->GetChannelID(0), 0) << "a signal not offered is switched off";
    EXPECT_EQ(panel->GetScopeData()->GetChannelID(1), static_cast<int32_t>(kTorque));
    EXPECT_EQ(panel->GetScopeData()->GetChannelScale(1), 1.0);
    EXPECT_EQ(Find<wxStaticText>(panel, 6058)->GetLabel(), " 3001 Samples");
}

TEST_F(ScopeControlPanelTest, AStoredRecordingWithTwoChannelsShowsTwoRows)
{
    auto document = MakeDravikDocument();
    // Taken directly rather than through ReadyData, since a stored recording is paused and not
    // waiting for a start.
    zkx::ScopeData& data = document->Core().Scopes().GetDeviceScope(393216, 4);
    data.SetChannelID(0, static_cast<int32_t>(kSpeed));
    data.SetChannelID(1, static_cast<int32_t>(kCurrent));
    data.SetChannelInfo(0, {L"Speed", L"rpm", 0, L"", {}, 1.0, 0.0});
    data.SetChannelInfo(1, {L"Current", L"A", 1, L"", {}, 1.0, 0.0});
    data.SetChannelScale(0, 500);
    data.SetChannelPosition(1, -2);
    data.SetChannelVisible(1, false);
    data.SetSampleInterval(0.5);
    AddSamples(data, 7);
    data.SetState(zkx::ScopeData::eScopePaused);
    data.SetDuration(100);
    // Created after the data set is filled, because the rows take their signals, scales and
    // positions from it.
    auto* panel = new OscilloscopeControlPanelOffline(data, document, frame_);
    EXPECT_EQ(panel->GetName(), "OscilloscopeControlPanelOffline");
    EXPECT_FALSE(panel->IsShown()) << "the creator shows it";
    EXPECT_EQ(Find<zkx::ChoiceCtrl>(panel, 6059)->GetShownText(), "Speed");
    EXPECT_FALSE(Find<zkx::ChoiceCtrl>(panel, 6059)->IsEnabled());
    EXPECT_EQ(FieldText(panel, 6060), "500 rpm/div");
    // 6068 is the position field of channel 1: 6062 + 6.
    EXPECT_EQ(FieldText(panel, 6068), "-2 div");
    EXPECT_FALSE(Find<wxCheckBox>(panel, 6070)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(panel, 6070)->IsEnabled());
    // The data set has four channels but only two carry a signal; the other rows remain, blank and
    // disabled.
    for (int c = 2; c < 4; ++c) {
        EXPECT_EQ(Find<zkx::DoubleWithUnitCtrl>(panel, 6060 + 6 * c)->GetValueText(), "") << c;
        EXPECT_FALSE(Find<zkx::DoubleWithUnitCtrl>(panel, 6060 + 6 * c)->IsEnabled()) << c;
        EXPECT_FALSE(Find<wxCheckBox>(panel, 6064 + 6 * c)->IsEnabled()) << c;
        EXPECT_FALSE(Find<wxCheckBox>(panel, 6064 + 6 * c)->GetValue()) << c;
    }
    // 100 s are 1.67 min, shown with one decimal. The field is disabled because the length of a
    // finished recording is fixed.
    EXPECT_EQ(FieldText(panel, 6054), "1.7 min");
    EXPECT_FALSE(Find<zkx::DoubleWithUnitCtrl>(panel, 6054)->IsEnabled());
    EXPECT_EQ(Find<wxStaticText>(panel, 6058)->GetLabel(), "    7 Samples");

    // A time scale step keeps the start at the left edge.
    Type(panel, 6050, 1);
    EXPECT_EQ(data.GetTimePerDiv(), 1);
    EXPECT_EQ(data.GetTimeOffset(), 0);
    Spin(panel, 6053, false);
    // One step down at 1 s per division moves the offset from 0 to -1. The first step up returns
    // it to 0 and the second is held there.
    EXPECT_EQ(data.GetTimeOffset(), -1);
    Spin(panel, 6053, true);
    Spin(panel, 6053, true);
    EXPECT_EQ(data.GetTimeOffset(), 0) << "never above 0";
    // Visibility can still be changed on a stored recording, as it affects the display and not the
    // samples.
    Check(panel, 6064, false);
    EXPECT_FALSE(data.IsChannelVisible(0));
}

} // namespace
