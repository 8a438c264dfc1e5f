/*
 * Lets the user configure, start and read out a recording on a connected drive, and keeps the
 * panel's fields, the scope data and the stored window settings in step. Button presses, timer
 * ticks and document notifications are passed on to acquisition_, which is built with a reference
 * to this panel and so can reach its Show and Start methods. A signal choice takes another path:
 * ApplySignalToChannel writes it to the data and adapts the channel's fields. The constructor
 * creates the controls before it restores settings, and registers for notifications and starts the
 * state timer after that. Once the scope data is detached, the methods that need it return early.
 */
#include "scope/internal_oscilloscope_control_panel_online.h"

#include "shell/inverter_document.h"
#include "shell/tool_frame_texts.h"
#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "scope/internal_scope_panel_texts.h"
#include "scope/model/internal_scope_steps.h"
#include "scope/model/scope_follow.h"
#include "scope/model/scope_state_display.h"
#include "scope/scope_channel_settings.h"
#include "scope/scope_online_parts.h"
#include "zk/platform/clock.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/scope/scope_data.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/spin_button.h"
#include "zkx/widgets/uint32_with_unit_ctrl.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <utility>

namespace {

constexpr int kButtonMinWidth = 200;
constexpr int kGaugeWidth = 200;
// A stretch spacer has proportion 1 by default, so beside such an item this one takes 1000 of 1001
// parts of the spare height and keeps the control box close to the settings above it.
constexpr int kControlSpacerProportion = 1000;
constexpr double kDravikDefaultScale0 = 10.0;
constexpr double kDravikDefaultScale1 = 2.0;
// These are positions in the InternalSignals() table, not signal ids: RestoreSettings reads
// signals[9].id and signals[8].id. Reordering the table changes the default signals without a
// compile error.
constexpr int kDravikDefaultSignal0 = 9;  // motor_current
constexpr int kDravikDefaultSignal1 = 8;  // dc_voltage

// Monotonic time in whole milliseconds, so a change of the system clock does not disturb it. The
// page timer, page arrivals, the watchdog and the data request all pass this one clock to
// acquisition_, which keeps their times comparable.
uint64_t PanelNowMs()
{
    return zk::MonotonicTicks() / zk::kTicksPerMillisecond;
}

// The focus lies on the window or on a part of it.
bool IsFocusIn(const wxWindow* window)
{
    // Climbs from the focused window through its parents, because in a composite field the focus
    // can sit on an inner child window. With no focused window the loop does not run and the
    // answer is false.
    for (const wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
        if (focus == window)
            return true;
    return false;
}

wxString PanelDivText()
{
    return scope::texts::InternalDiv.GetText();
}

} // namespace

wxIMPLEMENT_CLASS(InternalOscilloscopeControlPanelOnline, InternalOscilloscopeControlPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(InternalOscilloscopeControlPanelOnline, InternalOscilloscopeControlPanel)
    EVT_CHECKBOX(InternalOscilloscopeControlPanelOnline::ID_AUTO_SCALE, InternalOscilloscopeControlPanelOnline::OnAutoScaleCheckBox)
    EVT_BUTTON(InternalOscilloscopeControlPanelOnline::ID_START, InternalOscilloscopeControlPanelOnline::OnStartButton)
    EVT_BUTTON(InternalOscilloscopeControlPanelOnline::ID_CONFIGURE, InternalOscilloscopeControlPanelOnline::OnConfigureButton)
    EVT_BUTTON(InternalOscilloscopeControlPanelOnline::ID_GET_DATA, InternalOscilloscopeControlPanelOnline::OnGetDataButton)
    EVT_TIMER(InternalOscilloscopeControlPanelOnline::ID_STATE_TIMER, InternalOscilloscopeControlPanelOnline::OnStateTimer)
    EVT_TIMER(InternalOscilloscopeControlPanelOnline::ID_PAGE_TIMER, InternalOscilloscopeControlPanelOnline::OnPageTimer)
    EVT_COMMAND(InternalOscilloscopeControlPanelOnline::ID_SCOPE_ERROR, wxEVT_COMMAND_ENTER, InternalOscilloscopeControlPanelOnline::OnScopeError)
    EVT_COMMAND(InternalOscilloscopeControlPanelOnline::ID_SCOPE_NOTIFICATION, wxEVT_COMMAND_ENTER, InternalOscilloscopeControlPanelOnline::OnScopeNotification)
    EVT_SPIN_UP(InternalOscilloscopeControlPanel::ID_TIME_OFFSET_SPIN, InternalOscilloscopeControlPanelOnline::OnOwnTimeOffsetSpinUp)
    EVT_SPIN_DOWN(InternalOscilloscopeControlPanel::ID_TIME_OFFSET_SPIN, InternalOscilloscopeControlPanelOnline::OnOwnTimeOffsetSpinDown)
    EVT_SPIN_DOWN(InternalOscilloscopeControlPanel::ID_TIME_SCALE_SPIN, InternalOscilloscopeControlPanelOnline::OnOwnTimeScaleSpinDown)
wxEND_EVENT_TABLE()
// clang-format on

InternalOscilloscopeControlPanelOnline::InternalOscilloscopeControlPanelOnline(zkx::ScopeData& data,
                                                                               InverterDocument* document,
                                                                               wxWindow* parent, const wxPoint&,
                                                                               const wxSize&, const wxString& name)
    : InternalOscilloscopeControlPanel(&data, document, parent, name), document_(document),
      stateTimer_(this, ID_STATE_TIMER), pageTimer_(this, ID_PAGE_TIMER),
      acquisition_(document ? &document->Core() : nullptr, &data, *this)
{
    // The toolkit runs timers before the posted events: a page that arrived
    // while the loop was busy would lose against the watchdog. Its verdict
    // waits for the loop's idle turn, when the posted events are through.
    watchdog_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        watchdogDue_ = true;
        // Without this call the loop could sleep until some other event arrives, and the verdict
        // would be held back that long.
        wxWakeUpIdle();
    });
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        // Skipping lets other idle handlers see the event too.
        event.Skip();
        // Idle events come again and again; reading and clearing the flag in one step makes one
        // expiry lead to one OnWatchdog call.
        if (std::exchange(watchdogDue_, false))
            acquisition_.OnWatchdog(PanelNowMs());
    });
    if (!Channels().empty())
        Channels().front().signal->Enable(true);
    // The names are listed in table order, so a choice's index is also its index in
    // InternalSignals(). ChosenSignal results, ApplySignalToChannel and SaveSettings rely on this
    // match.
    std::vector<wxString> names;
    for (const scope::InternalSignal& signal : scope::InternalSignals())
        names.push_back(signal.id == scope::kInternalSignalOff ? wxString(scope::texts::InternalChannelOff.GetText())
                                                               : wxString(signal.name));
    for (const ChannelInfo& info : Channels())
        info.signal->SetChoices(names);
    // RestoreSettings ends in SetAutoScale, which writes to the check box, so the box must exist
    // by then. The gauge must likewise exist before the state timer starts, since each tick shows
    // or hides it.
    CreateAutoScaleCheckBox();
    CreateControlBox();
    RestoreSettings();
    FocusFirstSignal(Channels());
    RegisterWithDocument();
    stateTimer_.Start(scope::InternalScopeAcquisition::kStateTimerMs);
}

InternalOscilloscopeControlPanelOnline::~InternalOscilloscopeControlPanelOnline()
{
    // The timers stop first so that no tick reaches a panel being torn down. SaveSettings still
    // needs the child fields, which the wxWindow base destructor destroys later, and the listener
    // is removed so that the document keeps no pointer to a dead handler.
    stateTimer_.Stop();
    pageTimer_.Stop();
    watchdog_.Stop();
    SaveSettings();
    if (document_)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
}

// Scope errors arrive under an id of their own. The three value notifications share
// ID_SCOPE_NOTIFICATION, and OnScopeNotification tells them apart by the number in the event.
void InternalOscilloscopeControlPanelOnline::RegisterWithDocument()
{
    if (!document_)
        return;
    zkx::InverterDocumentCore& core = document_->Core();
    auto* self = static_cast<wxEvtHandler*>(this);
    core.Listeners().AddScopeListener(self, ID_SCOPE_ERROR);
    core.Listeners().AddValueListener(self, ID_SCOPE_NOTIFICATION, zkx::document_notification::kInternalScopeState);
    core.Listeners().AddValueListener(self, ID_SCOPE_NOTIFICATION, zkx::document_notification::kInternalScopePage);
    core.Listeners().AddValueListener(self, ID_SCOPE_NOTIFICATION, zkx::document_notification::kScalingOrLimits);
}

void InternalOscilloscopeControlPanelOnline::SetDocument(InverterDocument* document)
{
    // The old document must be left before the pointer is replaced, as afterwards there is no way
    // to reach its listener list.
    if (document_)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    document_ = document;
    // A null document ends the panel's work but not its windows: polling stops, and both
    // acquisition_ and the base class let go of the scope data.
    if (!document_) {
        stateTimer_.Stop();
        acquisition_.Detach();
        DetachScopeData();
        return;
    }
    RegisterWithDocument();
}

void InternalOscilloscopeControlPanelOnline::CreateAutoScaleCheckBox()
{
    autoScale_ =
        AddAutoScaleBox(this, ID_AUTO_SCALE, scope::texts::InternalAutoScale, scope::texts::InternalHelpAutoScale);
}

void InternalOscilloscopeControlPanelOnline::CreateControlBox()
{
    if (!GetSizer())
        return;
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, scope::texts::InternalControlsTitle.GetText());
    // wxWidgets wants controls inside a static box sizer to have the box as their parent. Their
    // button events still reach this panel's event table, because command events travel up through
    // the parents.
    wxWindow* boxWindow = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(1);
    // The label is fixed text, as the drive tools have always shown it.
    grid->Add(new wxStaticText(boxWindow, wxID_ANY, "Scope Sate:", wxDefaultPosition, wxDefaultSize, 0, "staticText"),
              0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    stateField_ = new wxTextCtrl(boxWindow, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    grid->Add(stateField_, 1, wxEXPAND | wxALL, 5);
    box->Add(grid, 0, wxEXPAND);
    const auto button = [&](int id, const wxString& label) {
        auto* made = new wxButton(boxWindow, id, label);
        made->SetMinSize(wxSize(kButtonMinWidth, -1));
        box->Add(made, 0, wxALL, 5);
        return made;
    };
    configure_ = button(ID_CONFIGURE, scope::texts::InternalConfigure.GetText());
    start_ = button(ID_START, scope::texts::InternalStart.GetText());
    start_->SetToolTip(scope::texts::InternalHelpStart.GetText());
    getData_ = button(ID_GET_DATA, scope::texts::InternalGetData.GetText());
    gauge_ = new wxGauge(boxWindow, wxID_ANY, kGaugeRange, wxDefaultPosition, wxSize(kGaugeWidth, -1));
    // Hidden until a transfer runs; ShowControls and OnStateTimer decide when it appears.
    gauge_->Hide();
    box->Add(gauge_, 0, wxALL, 5);
    box->AddStretchSpacer();
    GetSizer()->Add(box, 0, wxEXPAND);
    GetSizer()->AddStretchSpacer(kControlSpacerProportion);
}

// Puts the device name directly before the key where the family keeps settings per device: name
// "A1" and key "Trigger" give "A1Trigger". Saving and restoring must both go through here, or a
// value is written under one key and looked up under another.
wxString InternalOscilloscopeControlPanelOnline::SettingsKey(const wxString& key) const
{
    if (!document_ || !document_->Core().Family().Capabilities().keepsSettingsPerDeviceName)
        return key;
    return wxString(document_->Core().Values().GetString(zkx::kDeviceNameId, zkx::kValueKey, L"")) + key;
}

void InternalOscilloscopeControlPanelOnline::SaveSettings()
{
    zkx::ScopeData* data = GetScopeData();
    if (!data)
        return;
    // The stored value is the signal's id rather than its list position, so it does not depend on
    // the table's order. A choice outside the table, such as -1 for no selection, is stored as
    // off.
    const auto signalIdOfChoice = [](int choice) {
        const auto signals = scope::InternalSignals();
        return choice >= 0 && choice < static_cast<int>(signals.size()) ? signals[static_cast<size_t>(choice)].id
                                                                         : scope::kInternalSignalOff;
    };
    SaveScopeViewSettings(this, [this](const wxString& key) { return SettingsKey(key); },
                          {Channels(), signalIdOfChoice, *TimeScaleField(), data->GetTimeOffset()});
    zkx::WriteWindowULong(this, SettingsKey("PreScaler"), PrescalerField()->GetValue());
    // A negative choice is raised to 0 first; cast directly, -1 would be stored as 4294967295.
    zkx::WriteWindowULong(this, SettingsKey("Trigger"), static_cast<uint32_t>(std::max(0, TriggerChoice()->GetValue())));
    zkx::WriteWindowDouble(this, SettingsKey("Threshold"), ThresholdField()->GetValue());
    zkx::WriteWindowBool(this, SettingsKey("AutoScale"), autoScale_->GetValue());
}

void InternalOscilloscopeControlPanelOnline::RestoreSettings()
{
    zkx::ScopeData* data = GetScopeData();
    if (!data)
        return;
    const auto channelCount = static_cast<unsigned>(Channels().size());
    // In this state the fields are filled from the stored window settings. In other states the
    // data set already carries a configuration of its own, and the fields follow that instead.
    if (data->GetState() == zkx::ScopeData::eScopeWaitForMotor) {
        const int count = RestoreChannelSettings(
            this, [this](const wxString& key) { return SettingsKey(key); }, channelCount,
            {[this](double position, uint32_t c) { SetChannelPosition(position, c); },
             [this](double scale, uint32_t c) { SetChannelScale(scale, c); },
             [this](uint32_t c, int32_t id) { ApplySignalToChannel(c, id); }});
        // The returned count is where the unrestored channels begin: with 4 channels and a count
        // of 2, channels 2 and 3 are switched off. A count of 0 turns them all off and opens the
        // way for the family's defaults below.
        for (unsigned c = static_cast<unsigned>(count); c < channelCount; ++c)
            ApplySignalToChannel(c, scope::kInternalSignalOff);
        // Without stored settings the family's drive starts with its current and its DC voltage.
        if (count == 0 && document_ && document_->Core().Family().Capabilities().startsScopeWithDefaultSignals &&
            channelCount >= 2) {
            const auto signals = scope::InternalSignals();
            // The signal goes in before its scale, because applying a signal enables the scale
            // field, sets its unit and fills in empty fields. The explicit 10 and 2 per division
            // then have the last word.
            ApplySignalToChannel(0, signals[kDravikDefaultSignal0].id);
            SetChannelScale(kDravikDefaultScale0, 0);
            ApplySignalToChannel(1, signals[kDravikDefaultSignal1].id);
            SetChannelScale(kDravikDefaultScale1, 1);
        }
        double timeValue = 0;
        wxString timeUnit;
        if (zkx::ReadWindowDouble(this, SettingsKey("TimeValue"), timeValue))
            TimeScaleField()->SetValue(timeValue);
        if (zkx::ReadWindowString(this, SettingsKey("TimeUnit"), timeUnit))
            TimeScaleField()->SetUnit(timeUnit);
        // Runs after both value and unit are in the field, so that the time axis is set once from
        // the finished pair.
        ApplyTimeScale();
        // From here on each variable starts with the panel's or the data's present value, which
        // therefore stays in force wherever the read leaves the variable alone.
        double positionX = data->GetTimeOffset();
        zkx::ReadWindowDouble(this, SettingsKey("PositionX"), positionX);
        SetTimeOffset(positionX);
        uint32_t prescaler = PrescalerField()->GetValue();
        zkx::ReadWindowULong(this, SettingsKey("PreScaler"), prescaler);
        SetPrescaler(static_cast<int>(prescaler));
        uint32_t trigger = static_cast<uint32_t>(std::max(0, TriggerChoice()->GetValue()));
        zkx::ReadWindowULong(this, SettingsKey("Trigger"), trigger);
        // The limit is applied while the number is still unsigned. A stored 4294967295 becomes the
        // last trigger source; cast to int first, it would turn into -1 and slip under the limit.
        SetTrigger(static_cast<int>(std::min<uint32_t>(trigger, scope::kTriggerSourceCount - 1)));
        double threshold = ThresholdField()->GetValue();
        zkx::ReadWindowDouble(this, SettingsKey("Threshold"), threshold);
        SetThreshold(threshold);
    } else {
        // Only the choice fields are set here. Going through ApplySignalToChannel would also
        // overwrite the channel's scaling, offset and info record in the data set.
        for (unsigned c = 0; c < channelCount; ++c) {
            const std::optional<int> index = scope::InternalSignalIndexOf(data->GetChannelID(c));
            Channels()[c].signal->SetValue(index.value_or(scope::kInternalSignalOff));
        }
        SetPrescaler(data->GetPreScaler());
        SetTrigger(data->GetTrigger());
        SetThreshold(data->GetThreshold());
    }
    EnableConfigurationControls(true);
    // Depends on the trigger choice, so it has to follow both branches above.
    EnableThresholdControls(scope::TriggerUsesThreshold(TriggerChoice()->GetValue()));
    bool autoScale = true;
    zkx::ReadWindowBool(this, SettingsKey("AutoScale"), autoScale);
    SetAutoScale(autoScale);
}

// Brings one channel's fields and its entries in the data set in line with a signal id. The
// channel must exist both as a set of controls and in the data, otherwise nothing happens. Samples
// are left alone: callers that switch to a different signal clear them, while RefreshScaledSignals
// depends on their being kept.
void InternalOscilloscopeControlPanelOnline::ApplySignalToChannel(unsigned channel, int32_t id)
{
    zkx::ScopeData* data = GetScopeData();
    if (!data || channel >= Channels().size() || channel >= data->GetNoOfChannels())
        return;
    std::optional<int> index = scope::InternalSignalIndexOf(id);
    // An id that is not in the table counts as off. The off entry itself must be in the table,
    // since the index is dereferenced below without another check.
    if (!index) {
        id = scope::kInternalSignalOff;
        index = scope::InternalSignalIndexOf(id);
    }
    const scope::InternalSignal& signal = scope::InternalSignals()[static_cast<size_t>(*index)];
    const ChannelInfo& info = Channels()[channel];
    data->SetChannelID(channel, id);
    info.signal->SetValue(*index);
    const bool off = id == scope::kInternalSignalOff;
    // The focus leaves a scale field that goes grey and enters one that
    // just came alive, by way of the channel's signal choice.
    const bool moveFocus = off ? IsFocusIn(info.scale) : !info.scale->IsEnabled();
    if (off) {
        for (zkx::DoubleWithUnitCtrl* field : {info.scale, info.position}) {
            field->SetLabel("");
            field->SetUnit("");
        }
    } else {
        // With a signal unit of "A" and a division text of "div" the field shows "A/div".
        info.scale->SetUnit(wxString(signal.unit) + "/" + PanelDivText());
        info.position->SetUnit("div");
        FillEmptyChannelFields(info);
        info.show->SetValue(true);
        data->SetChannelVisible(channel, true);
        if (document_) {
            const zkx::InverterDocumentCore& core = document_->Core();
            // Offset and slope are looked up afresh each time a signal is applied, which is why a
            // change of the document's scaling is met by applying the signals again. The fallbacks
            // 0 and 1 describe a line that leaves a value as it is. The key is spelled "slop", and
            // another spelling would ask for a different entry.
            data->GetRawData().SetChannelOffset(channel, core.Values().GetDouble(signal.id, L"phys yintercept", 0.0));
            data->GetRawData().SetChannelScaling(channel, core.Values().GetDouble(signal.id, L"phys slop", 1.0));
        }
    }
    // The signal choice is not in this list, so a channel that is off can be switched on again.
    for (wxWindow* window : std::initializer_list<wxWindow*>{info.scale, info.scaleSpin, info.position,
                                                             info.positionSpin, info.show})
        window->Enable(!off);
    // moveFocus was worked out before the loop above changed the enabled states, as it compares
    // with the old ones. The move itself waits until now because a disabled field cannot take the
    // focus.
    if (moveFocus)
        MoveFocusPastSignal(info);
    // Comes last because the record is built with the scale field, whose unit and content are
    // settled only now.
    data->SetChannelInfo(channel,
                         ChannelRecordOf(off ? scope::texts::InternalChannelOff.GetText() : std::wstring(signal.name),
                                         signal.unit, signal.precision, channel, data->GetChannelInfo(channel),
                                         *info.scale));
}

// Applies the signals now shown in the choices once more, to pick up new scaling from the
// document. Recorded samples stay, and a channel without a valid choice is passed over.
void InternalOscilloscopeControlPanelOnline::RefreshScaledSignals()
{
    const auto signals = scope::InternalSignals();
    for (unsigned c = 0; c < Channels().size(); ++c) {
        if (const std::optional<size_t> choice = ChosenSignal(Channels()[c], signals.size()))
            ApplySignalToChannel(c, signals[*choice].id);
    }
}

// A pick in a signal's list reaches the panel as a posted event, which a
// click quick enough to follow it comes before: the drive is sent what the
// fields show.
void InternalOscilloscopeControlPanelOnline::TakeChosenSignals()
{
    zkx::ScopeData* data = GetScopeData();
    if (!data)
        return;
    const auto signals = scope::InternalSignals();
    for (unsigned c = 0; c < Channels().size() && c < data->GetNoOfChannels(); ++c) {
        const std::optional<size_t> choice = ChosenSignal(Channels()[c], signals.size());
        // Channels whose choice already matches the data are left untouched, so pressing a button
        // without a new pick does not throw away the samples.
        if (choice && signals[*choice].id != data->GetChannelID(c)) {
            ApplySignalToChannel(c, signals[*choice].id);
            data->ClearSamples();
        }
    }
}

void InternalOscilloscopeControlPanelOnline::OnSignalEvent(wxCommandEvent& event)
{
    const int channel = ChannelOfId(event.GetId());
    zkx::ScopeData* data = GetScopeData();
    // The -1 for an unknown id must be caught here; cast to size_t below, it would index far
    // outside the channel list.
    if (!data || channel < 0)
        return;
    const auto signals = scope::InternalSignals();
    const std::optional<size_t> choice = ChosenSignal(Channels()[static_cast<size_t>(channel)], signals.size());
    if (!choice)
        return;
    ApplySignalToChannel(static_cast<unsigned>(channel), signals[*choice].id);
    // The samples were recorded for the earlier signal and would be drawn under the wrong name and
    // scaling.
    data->ClearSamples();
    RefreshScaledSignals();
}

// Hands the data's scales and positions to the setters, so that values changed in the data set
// show up in the fields. It runs on each state tick while there is data.
void InternalOscilloscopeControlPanelOnline::SyncScaleAndPositionFields()
{
    const zkx::ScopeData* data = GetScopeData();
    if (!data)
        return;
    SyncChannelScales(Channels(), *data, [this](double scale, uint32_t c) { SetChannelScale(scale, c); });
    SyncChannelPositions(Channels(), *data, [this](double position, uint32_t c) { SetChannelPosition(position, c); });
}

void InternalOscilloscopeControlPanelOnline::SetAutoScale(bool on)
{
    zkx::ScopeData* data = GetScopeData();
    if (!data)
        return;
    data->SetAutoScale(on);
    // The box shows what the data set reports back rather than what was asked for, so the two
    // cannot disagree if the request is not taken up.
    autoScale_->SetValue(data->GetAutoScale());
    if (data->GetAutoScale())
        data->UpdatePlotPoints();
}

void InternalOscilloscopeControlPanelOnline::ShowControls(const scope::InternalScopeControls& controls)
{
    start_->SetLabel(controls.startLabel->GetText());
    start_->SetToolTip(controls.startToolTip->GetText());
    start_->Enable(controls.startEnabled);
    configure_->Enable(controls.configureEnabled);
    getData_->Enable(controls.getDataEnabled);
    getData_->SetLabel(controls.getDataLabel->GetText());
    gauge_->Show(controls.gaugeShown);
    EnableChannelControls(controls.signalChoicesEnabled);
    EnableConfigurationControls(controls.configurationEnabled);
    EnableThresholdControls(controls.thresholdEnabled);
    EnableTimeControls(controls.timeEnabled);
    // New button labels and a shown or hidden gauge alter the space needed, so the panel is laid
    // out again and a scrolling parent measures its content anew. With another kind of parent the
    // cast gives null and that step drops out.
    Layout();
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(GetParent()))
        scrolled->FitInside();
}

void InternalOscilloscopeControlPanelOnline::ShowDriveState(const wchar_t* name)
{
    // Unlike SetValue, ChangeValue sends no text event.
    stateField_->ChangeValue(name);
}

void InternalOscilloscopeControlPanelOnline::ShowGauge(int value, int range)
{
    // The range goes first because the gauge checks a value against its current range. A value of
    // 120 with a range of 100 is shown as 100.
    gauge_->SetRange(range);
    gauge_->SetValue(std::min(value, range));
}

void InternalOscilloscopeControlPanelOnline::StartStateTimer(int ms)
{
    // Repeats until stopped; starting it again while it runs replaces the interval. The page timer
    // and the watchdog fire once per start.
    stateTimer_.Start(ms);
}

void InternalOscilloscopeControlPanelOnline::StopStateTimer()
{
    stateTimer_.Stop();
}

void InternalOscilloscopeControlPanelOnline::StartPageTimer(int ms)
{
    pageTimer_.StartOnce(ms);
}

void InternalOscilloscopeControlPanelOnline::StartWatchdog(int ms)
{
    // Starting it again moves the deadline back. An expiry already marked as due is not withdrawn
    // and still reaches acquisition_ at the next idle turn, with the time of that moment.
    watchdog_.StartOnce(ms);
}

void InternalOscilloscopeControlPanelOnline::ShowError(zkx::ParameterError code)
{
    ShowScopeErrorDialog(this, code, zkx::texts::tool_frames::InternalOscilloscope);
}

void InternalOscilloscopeControlPanelOnline::RecordingArrived()
{
    FitTimeScaleToDuration();
}

void InternalOscilloscopeControlPanelOnline::OnAutoScaleCheckBox(wxCommandEvent& event)
{
    SetAutoScale(event.IsChecked());
}

void InternalOscilloscopeControlPanelOnline::OnStartButton(wxCommandEvent&)
{
    // Must come before the press, so that the request is made with the signals now in the data
    // set.
    TakeChosenSignals();
    acquisition_.PressStart();
}

void InternalOscilloscopeControlPanelOnline::OnConfigureButton(wxCommandEvent&)
{
    TakeChosenSignals();
    acquisition_.PressConfigure();
}

void InternalOscilloscopeControlPanelOnline::OnGetDataButton(wxCommandEvent&)
{
    // Two clocks go along: monotonic milliseconds for measuring intervals, and the raw ticks of
    // the wall clock, which are not converted to milliseconds.
    acquisition_.PressGetData(PanelNowMs(), static_cast<int64_t>(zk::WallClockTicks()));
}

void InternalOscilloscopeControlPanelOnline::OnStateTimer(wxTimerEvent&)
{
    if (!GetScopeData())
        return;
    // The gauge follows the transfer on each tick, even when nothing has called ShowControls in
    // the meantime.
    gauge_->Show(acquisition_.Transfer().IsRunning());
    SyncScaleAndPositionFields();
    acquisition_.OnStateTick();
}

void InternalOscilloscopeControlPanelOnline::OnPageTimer(wxTimerEvent&)
{
    acquisition_.OnPageTimer(PanelNowMs());
}

void InternalOscilloscopeControlPanelOnline::OnScopeError(wxCommandEvent& event)
{
    // The error code travels in the event's extra long; GetInt is used for the notification id in
    // OnScopeNotification.
    acquisition_.ReportError(static_cast<zkx::ParameterError>(event.GetExtraLong()));
}

void InternalOscilloscopeControlPanelOnline::OnScopeNotification(wxCommandEvent& event)
{
    const auto id = static_cast<zkx::NativeID>(event.GetInt());
    if (id == zkx::document_notification::kInternalScopeState)
        acquisition_.OnStateRead();
    else if (id == zkx::document_notification::kInternalScopePage)
        acquisition_.OnPageArrived(PanelNowMs());
    else if (GetScopeData() && scope::ReappliesSignalsOnNotice(id, GetScopeData()->GetState()))
        RefreshScaledSignals();
}

void InternalOscilloscopeControlPanelOnline::OnOwnTimeOffsetSpinUp(wxSpinEvent& event)
{
    // This class's event table is searched before the base's, so the base step would be lost
    // without this call.
    OnTimeOffsetSpinUp(event);
    following_.MovedTowardsStart();
}

void InternalOscilloscopeControlPanelOnline::OnOwnTimeOffsetSpinDown(wxSpinEvent& event)
{
    // The offset has to move first, because following_ then judges the new position from the data.
    OnTimeOffsetSpinDown(event);
    if (const zkx::ScopeData* data = GetScopeData())
        following_.MovedTowardsNewest(*data);
}

void InternalOscilloscopeControlPanelOnline::OnOwnTimeScaleSpinDown(wxSpinEvent& event)
{
    // The new time scale must be in place before following_ looks at the data; it gets
    // SetTimeOffset as the means to shift the view, so the field and the data move together.
    OnTimeScaleSpinDown(event);
    if (const zkx::ScopeData* data = GetScopeData())
        following_.KeepNewestAfterZoomIn(*data, [this](double offset) { SetTimeOffset(offset); });
}
