/*
 * Adds live recording to the settings column: signal selection, stop and display options, and a
 * button whose meaning follows the scope's state. A timer polls the data set; on a change of state
 * UpdateStateDisplay sets what is enabled and which command the button sends, and OnStartButton
 * carries that command out. Listeners bring in scope errors and changed signal scalings. Signals
 * reach a channel through ApplySignalToChannel, which keeps fields, data set and channel record in
 * step. Settings are restored in the constructor and saved in the destructor, even after
 * SetDocument(nullptr) has detached the data set.
 */
#include "scope/oscilloscope_control_panel_online.h"

#include "shell/inverter_document.h"
#include "shell/tool_frame_texts.h"
#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "scope/model/scope_follow.h"
#include "scope/model/scope_signal_ids.h"
#include "scope/model/scope_panel_texts.h"
#include "scope/model/scope_steps.h"
#include "scope/scope_channel_settings.h"
#include "scope/scope_online_parts.h"
#include "zk/app/app_services.h"
#include "zk/app/software_errors.h"
#include "zk/message/message_box_texts.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/scope/scope_data.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/spin_button.h"
#include "zkx/widgets/tool_tip_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

using scope::ScopeButtonCommand;
using ScopeCommand = zkx::DriveOperations::ScopeCommand;

// One error box of these panels at a time, whichever panel or timer asks.
bool scopeErrorShowing = false;
// The first unknown state of the run gets the box; later ones are logged.
bool unknownStateBoxShown = false;

wxCheckBox* MakeOption(wxWindow* parent, int id, const zkx::ResText& label, const zkx::ResText& tip)
{
    // The leading blanks set the label off from the box.
    auto* box = new wxCheckBox(parent, id, "    " + wxString(label.GetText()), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "check");
    box->SetToolTip(tip.GetText());
    return box;
}

} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(OscilloscopeControlPanelOnline, OscilloscopeControlPanel);

OscilloscopeControlPanelOnline::OscilloscopeControlPanelOnline(zkx::ScopeData& data, InverterDocument* document,
                                                               wxWindow* parent, const wxPoint&, const wxSize&,
                                                               const wxString& name)
    : OscilloscopeControlPanel(data, document, parent, name)
{
    // The id given here is the one OnTimerEvent is bound to below.
    timer_.SetOwner(this, kTimerId);
    // Where each drive type keeps its own settings, the prefix is fixed now,
    // so the settings still go where they came from once the document is
    // gone.
    if (document != nullptr && document->Core().Family().Capabilities().keepsSettingsPerDeviceName)
        keyPrefix_ = scope::SettingsKeyPrefix(document->Core().Values().GetString(zkx::kDeviceNameId, L"value", L""));
    // The base constructor left all signal choices disabled, and a disabled control cannot take
    // the focus that FocusFirstSignal is to set. The other choices wait for the first state
    // display.
    if (!Channels().empty())
        Channels().front().signal->Enable();
    // Each step needs the one before it: the choices are filled from the signal list, and
    // RestoreSettings selects entries by their place in that list and sets the option boxes.
    BuildSignalList();
    FillSignalChoices();
    CreateOptions();
    RestoreSettings();
    FocusFirstSignal(Channels());

    Bind(wxEVT_CHECKBOX, &OscilloscopeControlPanelOnline::OnRollMode, this, kRollModeId);
    Bind(wxEVT_CHECKBOX, &OscilloscopeControlPanelOnline::OnStopOnError, this, kStopOnErrorId);
    Bind(wxEVT_CHECKBOX, &OscilloscopeControlPanelOnline::OnStopOnVirtualOutput, this, kStopOnVirtualOutputId);
    Bind(wxEVT_CHECKBOX, &OscilloscopeControlPanelOnline::OnAutoScale, this, kAutoScaleId);
    Bind(wxEVT_BUTTON, &OscilloscopeControlPanelOnline::OnStartButton, this, kButtonId);
    // Bound at run time, so they come before the base's table for the same ids.
    Bind(wxEVT_SPIN_UP, &OscilloscopeControlPanelOnline::OnTimePositionUp, this, kTimePositionSpinId);
    // None of these handlers skips its event, so the base's handler for the same id does not run
    // as well and a click moves by one step, not two. Only the zoom-in side of the time scale is
    // replaced; zooming out stays with the base.
    Bind(wxEVT_SPIN_DOWN, &OscilloscopeControlPanelOnline::OnTimePositionDown, this, kTimePositionSpinId);
    Bind(wxEVT_SPIN_DOWN, &OscilloscopeControlPanelOnline::OnTimeScaleDown, this, kTimeScaleSpinId);
    Bind(wxEVT_TIMER, &OscilloscopeControlPanelOnline::OnTimerEvent, this, kTimerId);
    Bind(wxEVT_COMMAND_ENTER, &OscilloscopeControlPanelOnline::OnScopeListener, this, kScopeListenerId);
    Bind(wxEVT_COMMAND_ENTER, &OscilloscopeControlPanelOnline::OnValueListener, this, kValueListenerId);
    if (document != nullptr) {
        // Registered as a wxEvtHandler pointer and removed with the same cast, so that both calls
        // name the same listener.
        auto* handler = static_cast<wxEvtHandler*>(this);
        document->Core().Listeners().AddScopeListener(handler, kScopeListenerId);
        document->Core().Listeners().AddValueListener(handler, kValueListenerId, zkx::document_notification::kScalingOrLimits);
    }
    // Started last, so that a tick finds the signal list, the options and the restored settings in
    // place.
    timer_.Start(kTimerMs);
}

OscilloscopeControlPanelOnline::~OscilloscopeControlPanelOnline()
{
    // The timer is stopped first so that no tick changes a field during the save. The child
    // windows still exist here, as wxWidgets destroys them later, in the base class destructor.
    // The listener is removed only if SetDocument has not already done so.
    timer_.Stop();
    SaveSettings();
    if (GetDocument() != nullptr)
        GetDocument()->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
}

void OscilloscopeControlPanelOnline::CreateOptions()
{
    // The acquisition section's static box, which is also the parent of the other controls in that
    // grid.
    wxWindow* owner = SampleCountText()->GetParent();
    const int flags = wxEXPAND | wxTOP | wxBOTTOM | wxLEFT;
    rollMode_ = MakeOption(owner, kRollModeId, scope::texts::RollMode, scope::texts::HelpRollMode);
    // Each option fills one row: a spacer in the label column and the box beside it. Inserting at
    // index 4 puts the row after duration and interval and pushes the sample count from cells 4
    // and 5 to 6 and 7. The next option goes in at 6, so the count always remains the last row.
    AcquisitionGrid()->Insert(4, 5, 5);
    AcquisitionGrid()->Insert(5, rollMode_, 0, flags, 5);
    stopOnError_ = MakeOption(owner, kStopOnErrorId, scope::texts::StopOnError, scope::texts::HelpStopOnError);
    AcquisitionGrid()->Insert(6, 5, 5);
    AcquisitionGrid()->Insert(7, stopOnError_, 0, flags, 5);
    // Only drives with this parameter get the box. Without it stopOnVirtualOutput_ stays null,
    // which is why its uses test the pointer first.
    if (GetDocument() != nullptr && GetDocument()->Core().Values().HasParameter(scope::kVirtualOutputStopId)) {
        stopOnVirtualOutput_ = MakeOption(owner, kStopOnVirtualOutputId, scope::texts::StopOnVirtualOutput,
                                          scope::texts::HelpStopOnVirtualOutput);
        AcquisitionGrid()->Insert(8, 5, 5);
        AcquisitionGrid()->Insert(9, stopOnVirtualOutput_, 0, flags, 5);
    }

    autoScale_ = AddAutoScaleBox(this, kAutoScaleId, scope::texts::AutoScale, scope::texts::HelpAutoScale);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    button_ = new wxButton(this, kButtonId, scope::texts::ButtonStart.GetText(), wxDefaultPosition, wxDefaultSize,
                           0, wxDefaultValidator, "button");
    row->Add(button_, 0, wxALL, 10);
    row->AddStretchSpacer(1);
    GetSizer()->Add(row, 0, wxEXPAND);
}

// With an empty prefix all drive types share one set of keys; otherwise each device name has its
// own.
wxString OscilloscopeControlPanelOnline::Key(const wxString& key) const
{
    return keyPrefix_ + key;
}

// The place of an entry in signals_ is also the value of the choice controls, so the list must not
// be reordered without filling the choices again.
void OscilloscopeControlPanelOnline::BuildSignalList()
{
    signals_.clear();
    if (const InverterDocument* document = GetDocument()) {
        const zkx::InverterDocumentCore& core = document->Core();
        for (zkx::NativeID id : core.Drive().GetScopeSignalIds()) {
            const std::wstring number = core.Values().GetString(id, L"dravik_id", L"");
            const std::wstring label = core.Values().GetLabel(id);
            // With a number such as 12 and the label Speed the entry reads "12 Speed"; without a
            // number it is the label alone.
            signals_.push_back({id, number.empty() ? label : number + L" " + label, core.Values().GetDisplayUnit(id, L"value"),
                                core.Values().GetPrecision(id)});
        }
    }
    // The off entry with ID 0 is added even without a document, so FindSignal(0) has a result
    // whenever the list has been built. ApplySignalToChannel falls back on it.
    signals_.push_back({0, scope::texts::ChannelOff.GetText(), L"", 0});
}

void OscilloscopeControlPanelOnline::FillSignalChoices()
{
    std::vector<wxString> names;
    names.reserve(signals_.size());
    for (const ScopeSignal& signal : signals_)
        names.emplace_back(signal.name);
    for (ChannelControls& controls : Channels())
        controls.signal->SetChoices(names);
}

int OscilloscopeControlPanelOnline::FindSignal(uint32_t id) const
{
    for (size_t i = 0; i < signals_.size(); ++i) {
        if (signals_[i].NativeID == id)
            return static_cast<int>(i);
    }
    return -1;
}

// Puts a signal on a channel, or switches the channel off with ID 0. The steps build on each
// other: the ID, then the units and the state of the fields, then the conversion of the samples,
// and finally the record and the data set's scale and position, which are read from the fields. It
// is also used to reapply an unchanged signal after its unit or scaling has changed.
void OscilloscopeControlPanelOnline::ApplySignalToChannel(uint32_t channel, uint32_t id)
{
    zkx::ScopeData* data = GetScopeData();
    if (data == nullptr || channel >= Channels().size())
        return;
    // An unknown ID is retried as 0, and 0 is not retried again, so the recursion goes one level
    // deep at most. If even the off entry is missing, that is reported and the channel stays as it
    // was.
    const int index = FindSignal(id);
    if (index < 0) {
        // A signal the drive no longer offers switches the channel off.
        if (id != 0)
            ApplySignalToChannel(channel, 0);
        else
            zk::ReportUnexpectedCase(0, __FILE__, __LINE__);
        return;
    }
    const ScopeSignal& signal = signals_[static_cast<size_t>(index)];
    data->SetChannelID(channel, static_cast<int32_t>(id));
    ChannelControls& controls = Channels()[channel];
    bool moveFocus = false;
    if (id == 0) {
        controls.signal->SetValue(index);
        // Asked before ShowChannelOff disables the scale field; afterwards the focus may already
        // have left it.
        moveFocus = FindFocus() == controls.scale;
        ShowChannelOff(controls);
    } else {
        controls.scale->SetUnit(wxString(signal.unit) + "/" + scope::texts::Div.GetText());
        controls.signal->SetValue(index);
        // A disabled scale field shows that the channel was off until now. It has to be read
        // before Enable below. Reapplying a signal to a channel that is on thus leaves the user's
        // focus where it is.
        moveFocus = !controls.scale->IsEnabled();
        controls.scale->Enable();
        controls.scaleSpin->Enable();
        controls.position->SetUnit(scope::texts::Div.GetText());
        controls.position->Enable();
        controls.positionSpin->Enable();
        // ShowChannelOff leaves NaN in these fields, and the data set takes over their values at
        // the end, so empty ones need a number first.
        FillEmptyChannelFields(controls);
        controls.show->Enable();
        controls.show->SetValue(true);
        data->SetChannelVisible(channel, true);
        // The document is there: entries with an ID other than 0 come from a document, and when it
        // goes the data set is detached too, which the test at the top catches.
        const zkx::InverterDocumentCore& core = GetDocument()->Core();
        // The intercept and slope of the line from raw to physical values. A signal without them
        // gets 0.0 and 1.0, which leave a value unchanged.
        data->SetSampleOffset(channel, core.Values().GetDouble(id, L"phys yintercept", 0.0));
        data->SetSampleScaling(channel, core.Values().GetDouble(id, L"phys slop", 1.0));
    }
    if (moveFocus)
        MoveFocusPastSignal(controls);
    // Follows the field changes above, because the record is also made from the scale field with
    // its new unit.
    data->SetChannelInfo(channel, ChannelRecordOf(signal.name, signal.unit, signal.precision, channel,
                                                  data->GetChannelInfo(channel), *controls.scale));
    // The data set's scale and zero line follow the fields the signal now shows.
    if (id != 0) {
        SetChannelScale(controls.scale->GetValue(), channel);
        SetChannelPosition(controls.position->GetValue(), channel);
    }
    // The number of used channels may have changed, and with it whether a recording can be
    // started.
    UpdateStartButton();
}

void OscilloscopeControlPanelOnline::OnSignalEvent(wxCommandEvent& event)
{
    zkx::ScopeData* data = GetScopeData();
    // The choice sends its new value, the entry's place in the list, as the
    // extra long; its integer only tells whether the popup sent it.
    const long index = event.GetExtraLong();
    if (data == nullptr || index < 0 || static_cast<size_t>(index) >= signals_.size())
        return;
    for (uint32_t c = 0; c < Channels().size(); ++c) {
        if (Channels()[c].signalId == event.GetId()) {
            ApplySignalToChannel(c, signals_[static_cast<size_t>(index)].NativeID);
            // The samples recorded so far belong to the signal this channel had before and cannot
            // be shown under the new one.
            data->ClearSamples();
            RefreshScaledSignals();
            return;
        }
    }
}

// Reads a signal's texts again and reapplies it to the channels that show it. The entry is changed
// in place, so the indices held by the choice controls stay valid. An ID that is not in the list
// has no effect.
void OscilloscopeControlPanelOnline::RefreshSignal(uint32_t id)
{
    const InverterDocument* document = GetDocument();
    if (document == nullptr)
        return;
    const zkx::InverterDocumentCore& core = document->Core();
    for (size_t i = 0; i < signals_.size(); ++i) {
        ScopeSignal& signal = signals_[i];
        if (signal.NativeID != id)
            continue;
        signal.name = core.Values().GetLabel(id);
        signal.unit = core.Values().GetDisplayUnit(id, L"value");
        signal.precision = core.Values().GetPrecision(id);
        for (uint32_t c = 0; c < Channels().size(); ++c) {
            if (Channels()[c].signal->GetValue() == static_cast<int32_t>(i))
                ApplySignalToChannel(c, id);
        }
    }
}

// First renews the texts of the signals listed as scaled, if the drive family asks for it, then
// reapplies the chosen signal of each channel. The second part is needed for all families, as it
// reads offset and slope from the drive's values again.
void OscilloscopeControlPanelOnline::RefreshScaledSignals()
{
    if (GetDocument() == nullptr)
        return;
    if (GetDocument()->Core().Family().Capabilities().refreshesScaledScopeSignals) {
        for (zkx::NativeID id : scope::kScaledSignalIds)
            RefreshSignal(id);
    }
    for (uint32_t c = 0; c < Channels().size(); ++c) {
        if (const std::optional<size_t> index = ChosenSignal(Channels()[c], signals_.size()))
            ApplySignalToChannel(c, signals_[*index].NativeID);
    }
}

// For a data set that is already in use: only the choices are set, since the base constructor has
// taken scales and positions from the data set. An unknown ID leaves the choice as it is.
// RestoreSettings has checked the data set.
void OscilloscopeControlPanelOnline::SelectChoicesFromData()
{
    const zkx::ScopeData* data = GetScopeData();
    for (uint32_t c = 0; c < Channels().size(); ++c) {
        const int index = FindSignal(static_cast<uint32_t>(data->GetChannelID(c)));
        if (index >= 0)
            Channels()[c].signal->SetValue(index);
    }
}

void OscilloscopeControlPanelOnline::UpdateStartButton()
{
    const zkx::ScopeData* data = GetScopeData();
    if (button_ != nullptr && data != nullptr)
        button_->Enable(data->GetNoOfUsedChannels() > 0);
}

// While recording or paused, the count is that of the samples present. In other states it is the
// number the duration and interval fields would give, so an edit shows its effect at once.
void OscilloscopeControlPanelOnline::UpdateSampleCount()
{
    const zkx::ScopeData* data = GetScopeData();
    const int32_t state = data != nullptr ? data->GetState() : 0;
    if (state == zkx::ScopeData::eScopeRunning || state == zkx::ScopeData::eScopePaused)
        OscilloscopeControlPanel::UpdateSampleCount();
    else
        ShowSampleCount(GetSampleCountSetting());
}

void OscilloscopeControlPanelOnline::UpdateStateDisplay()
{
    zkx::ScopeData* data = GetScopeData();
    // The timer calls this on every tick, so the work is limited to real changes of state;
    // otherwise the controls would be reset again and again under the user's hands.
    if (data == nullptr || data->GetState() == lastState_)
        return;
    const int32_t state = data->GetState();
    scope::ScopeStateDisplay display = scope::UpdateStateDisplay(state);
    if (!display.known) {
        // The insert succeeds only the first time this panel meets the state, so an unknown state
        // that comes and goes is reported once.
        if (reportedStates_.insert(state).second) {
            if (!unknownStateBoxShown) {
                unknownStateBoxShown = true;
                zk::ReportUnexpectedCase(state, __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
            } else {
                zk::CurrentAppServices().LogError(zkx::texts::application::SwDefaultCase.Format3(
                    std::to_wstring(state), wxString(__FILE__).ToStdWstring(), std::to_wstring(__LINE__)));
            }
        }
        // An unknown state is displayed like the off state, but display.known is false in the
        // original result only; the replacement below carries its own.
        display = scope::UpdateStateDisplay(zkx::ScopeData::eScopeOff);
    }
    EnableAcquisitionControls(display.acquisitionControls);
    EnableTimeControls(display.timeControls);
    for (wxCheckBox* box : {rollMode_, stopOnError_, stopOnVirtualOutput_}) {
        if (box != nullptr)
            box->Enable(display.optionBoxes);
    }
    button_->SetLabel(display.buttonLabel != nullptr ? wxString(display.buttonLabel->GetText()) : wxString());
    zkx::SetToolTipIfChanged(*button_, display.buttonTip != nullptr ? display.buttonTip->GetText() : wxString());
    zkx::SetToolTipIfChanged(*SampleCountText(),
                             display.samplesTip != nullptr ? display.samplesTip->GetText() : wxString());
    // Remembered for OnStartButton, so that the button does what its label says even if the state
    // has moved on since the last tick.
    command_ = display.command;
    if (display.follow)
        following_.Start();
    button_->Enable(display.button);
    // Must follow the general Enable above, which would otherwise override it: with no signal
    // chosen, the button stays disabled although the state would allow a start.
    if (state == zkx::ScopeData::eScopeWaitForMotor)
        UpdateStartButton();
    // Needs the previous state as well, so lastState_ is only updated after it.
    if (display.known && scope::FitsTimeScaleOnEntering(state, lastState_))
        FitTimeScaleToDuration();
    lastState_ = state;
    UpdateSampleCount();
    SyncScaleFields();
}

// Sends the command with the present settings, whichever command it is. Times go out in
// milliseconds, so 60 s become 60000, and the options as 1 or 0. The caller has checked the data
// set, but the document is checked here.
void OscilloscopeControlPanelOnline::SendCommand(ScopeButtonCommand command)
{
    zkx::ScopeData* data = GetScopeData();
    if (GetDocument() == nullptr) {
        ShowScopeError(4);
        return;
    }
    const zkx::DriveOperations::ScopeSettings settings = {
        scope::ToMilliseconds(GetDurationSetting()), scope::ToMilliseconds(GetIntervalSetting()),
        data->GetRollMode() ? 1u : 0u, data->GetStopOnError() ? 1u : 0u, data->GetStopOnVirtualOutput() ? 1u : 0u};
    // The cast requires ScopeButtonCommand and ScopeCommand to use the same number for the same
    // command. A result of 0 shows nothing.
    ShowScopeError(GetDocument()->Core().Drive().DeviceScopeCommand(static_cast<ScopeCommand>(command), settings));
}

void OscilloscopeControlPanelOnline::OnStartButton(wxCommandEvent&)
{
    zkx::ScopeData* data = GetScopeData();
    if (data == nullptr)
        return;
    switch (command_) {
    case ScopeButtonCommand::kReset:
        data->ClearSamples();
        RefreshScaledSignals();
        break;
    case ScopeButtonCommand::kStart:
        RefreshScaledSignals();
        // This is where the edited interval and duration enter the data set. They must be there
        // before the time scale is fitted, because the time position is clamped against the data
        // set's duration.
        data->SetSampleInterval(GetIntervalSetting());
        data->SetDuration(GetDurationSetting());
        FitTimeScaleToDuration();
        break;
    case ScopeButtonCommand::kStop:
    case ScopeButtonCommand::kNone:
        break;
    }
    // A new attempt may show the same error again, which ShowScopeError would otherwise suppress
    // as a repetition.
    lastError_ = 0;
    SendCommand(command_);
}

void OscilloscopeControlPanelOnline::ShowScopeError(int32_t error)
{
    // An error that keeps coming is shown once until the button is pressed again. The shared flag
    // holds back further errors while a box is open, since timers and listeners can still call in
    // during that time.
    if (error == 0 || GetScopeData() == nullptr || error == lastError_ || scopeErrorShowing)
        return;
    scopeErrorShowing = true;
    ShowScopeErrorDialog(this, error, zkx::texts::tool_frames::Oscilloscope);
    // The document is tested again because it may have gone while the box was open. The result of
    // the stop is dropped, so a failing stop does not lead to another box.
    if (GetDocument() != nullptr)
        GetDocument()->Core().Drive().DeviceScopeCommand(ScopeCommand::kStop, {});
    lastError_ = error;
    scopeErrorShowing = false;
}

void OscilloscopeControlPanelOnline::SetRollMode(bool roll)
{
    if (GetScopeData() == nullptr)
        return;
    GetScopeData()->SetRollMode(roll);
    // The box shows what the data set has kept, which need not be the value asked for.
    rollMode_->SetValue(GetScopeData()->GetRollMode());
}

void OscilloscopeControlPanelOnline::SetStopOnError(bool stop)
{
    if (GetScopeData() == nullptr)
        return;
    GetScopeData()->SetStopOnError(stop);
    stopOnError_->SetValue(stop);
}

void OscilloscopeControlPanelOnline::SetStopOnVirtualOutput(bool stop)
{
    if (GetScopeData() == nullptr)
        return;
    GetScopeData()->SetStopOnVirtualOutput(stop);
    if (stopOnVirtualOutput_ != nullptr)
        stopOnVirtualOutput_->SetValue(stop);
}

void OscilloscopeControlPanelOnline::SetAutoScale(bool autoScale)
{
    if (GetScopeData() == nullptr)
        return;
    GetScopeData()->SetAutoScale(autoScale);
    autoScale_->SetValue(autoScale);
}

void OscilloscopeControlPanelOnline::OnRollMode(wxCommandEvent&)
{
    SetRollMode(rollMode_->GetValue());
}

void OscilloscopeControlPanelOnline::OnStopOnError(wxCommandEvent&)
{
    SetStopOnError(stopOnError_->GetValue());
}

void OscilloscopeControlPanelOnline::OnStopOnVirtualOutput(wxCommandEvent&)
{
    if (stopOnVirtualOutput_ != nullptr)
        SetStopOnVirtualOutput(stopOnVirtualOutput_->GetValue());
}

void OscilloscopeControlPanelOnline::OnAutoScale(wxCommandEvent&)
{
    SetAutoScale(autoScale_->GetValue());
    // Recomputes the plot points at once, so the new scaling does not have to wait for another
    // sample. Switching it off needs no such step.
    if (autoScale_->GetValue() && GetScopeData() != nullptr)
        GetScopeData()->UpdatePlotPoints();
}

void OscilloscopeControlPanelOnline::OnTimePositionUp(wxSpinEvent&)
{
    SetTimePosition(TimePositionField()->GetValue() + 1);
    following_.MovedTowardsStart();
}

void OscilloscopeControlPanelOnline::OnTimePositionDown(wxSpinEvent&)
{
    SetTimePosition(TimePositionField()->GetValue() - 1);
    // Asked after the move, so the data set handed over already has the new position.
    if (const zkx::ScopeData* data = GetScopeData())
        following_.MovedTowardsNewest(*data);
}

void OscilloscopeControlPanelOnline::OnTimeScaleDown(wxSpinEvent&)
{
    StepTimeScaleDown();
    // StepTimeScaleDown keeps the old view in place; while following, the position is then
    // corrected here so that the newest sample is not lost from the narrower view.
    if (const zkx::ScopeData* data = GetScopeData())
        following_.KeepNewestAfterZoomIn(*data, [this](double position) { SetTimePosition(position); });
}

// Brings the fields up to date with scales that were changed in the data set and not through them.
// The callers have checked the data set; this holds for SyncPositionFields too.
void OscilloscopeControlPanelOnline::SyncScaleFields()
{
    SyncChannelScales(Channels(), *GetScopeData(),
                      [this](double scale, uint32_t channel) { SetChannelScale(scale, channel); });
}

void OscilloscopeControlPanelOnline::SyncPositionFields()
{
    SyncChannelPositions(Channels(), *GetScopeData(),
                         [this](double position, uint32_t channel) { SetChannelPosition(position, channel); });
}

void OscilloscopeControlPanelOnline::OnTimer()
{
    const zkx::ScopeData* data = GetScopeData();
    if (data == nullptr)
        return;
    // The state comes first, since it decides what is enabled and whether following starts; the
    // last step below depends on that.
    UpdateStateDisplay();
    SyncScaleFields();
    SyncPositionFields();
    if (data->GetState() == zkx::ScopeData::eScopeRunning) {
        // UpdateStateDisplay refreshes the count only when the state changes, but during a
        // recording it grows between ticks.
        UpdateSampleCount();
        if (following_.IsOn())
            scope::FollowLatestSample(*data, [this](double position) { SetTimePosition(position); });
    }
}

void OscilloscopeControlPanelOnline::OnTimerEvent(wxTimerEvent&)
{
    OnTimer();
}

void OscilloscopeControlPanelOnline::OnScopeListener(wxCommandEvent& event)
{
    ShowScopeError(event.GetInt());
}

void OscilloscopeControlPanelOnline::OnValueListener(wxCommandEvent& event)
{
    const zkx::ScopeData* data = GetScopeData();
    if (data != nullptr && scope::ReappliesSignalsOnNotice(static_cast<zkx::NativeID>(event.GetInt()), data->GetState()))
        RefreshScaledSignals();
}

void OscilloscopeControlPanelOnline::SetDocument(InverterDocument* document)
{
    // The listener is removed while the old pointer is still known. Without a document the timer
    // stops and the data set is let go, so the remaining handlers find null.
    if (GetDocument() != nullptr)
        GetDocument()->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    SetDocumentPointer(document);
    if (document == nullptr) {
        timer_.Stop();
        DetachScopeData();
    }
}

void OscilloscopeControlPanelOnline::RestoreSettings()
{
    zkx::ScopeData* data = GetScopeData();
    if (data == nullptr)
        return;
    // In this state nothing has been recorded, so the stored settings apply. In any other state
    // the data set holds a recording or is in use, and its channels and options take precedence.
    if (data->GetState() == zkx::ScopeData::eScopeWaitForMotor) {
        RestoreChannels();
        RestoreTimeAxis();
        bool roll = true;
        zkx::ReadWindowBool(this, Key("RollMode"), roll);
        SetRollMode(roll);
        bool stopOnError = true;
        zkx::ReadWindowBool(this, Key("StopOnError"), stopOnError);
        SetStopOnError(stopOnError);
        // Restored and sent even where the drive offers no box for it.
        bool stopOnVirtualOutput = false;
        zkx::ReadWindowBool(this, Key("StopOnVirtualOutput"), stopOnVirtualOutput);
        SetStopOnVirtualOutput(stopOnVirtualOutput);
    } else {
        SelectChoicesFromData();
        SetRollMode(data->GetRollMode());
        SetStopOnError(data->GetStopOnError());
        SetStopOnVirtualOutput(data->GetStopOnVirtualOutput());
    }
    // Duration and interval come from the stored settings in every state. The initial values count
    // where nothing is stored: 60 s and the shortest interval the drive allows. Each is corrected
    // after it is set, as stored values can lie outside the present drive's bounds.
    double duration = 60.0;
    wxString durationUnit = "s";
    double interval = GetMinimumInterval();
    zkx::ReadWindowDouble(this, Key("DurationValue"), duration);
    zkx::ReadWindowString(this, Key("DurationUnit"), durationUnit);
    zkx::ReadWindowDouble(this, Key("SampleRate"), interval);
    SetDurationField(duration, durationUnit);
    CorrectDurationField();
    IntervalField()->SetValue(interval);
    CorrectIntervalField();
    bool autoScale = true;
    zkx::ReadWindowBool(this, Key("AutoScale"), autoScale);
    SetAutoScale(autoScale);
    UpdateSampleCount();
}

void OscilloscopeControlPanelOnline::RestoreChannels()
{
    const auto channels = static_cast<int>(Channels().size());
    // Returns how many channels had stored settings; the channels from that index on are still to
    // be dealt with.
    const int stored = RestoreChannelSettings(
        this, [this](const wxString& key) { return Key(key); }, static_cast<uint32_t>(channels),
        {[this](double position, uint32_t c) { SetChannelPosition(position, c); },
         [this](double scale, uint32_t c) { SetChannelScale(scale, c); },
         [this](uint32_t c, int32_t id) { ApplySignalToChannel(c, static_cast<uint32_t>(id)); }});
    int firstOff = stored;
    // The default signals are used only if no channel was stored. Their scales are set afterwards,
    // because applying a signal writes the field's own scale to the data set.
    if (stored == 0 && GetDocument() != nullptr &&
        GetDocument()->Core().Family().Capabilities().startsScopeWithDefaultSignals && channels >= 2) {
        ApplySignalToChannel(0, scope::kDefaultSignalIds[0]);
        ApplySignalToChannel(1, scope::kDefaultSignalIds[1]);
        SetChannelScale(10, 0);
        SetChannelScale(2, 1);
        firstOff = 2;
    }
    // The rest are switched off explicitly. With four channels, three stored ones leave only
    // channel 3 to switch off; two default signals leave channels 2 and 3.
    for (int c = firstOff; c < channels; ++c)
        ApplySignalToChannel(static_cast<uint32_t>(c), 0);
}

void OscilloscopeControlPanelOnline::RestoreTimeAxis()
{
    double value = TimeScaleField()->GetValue();
    wxString unit = TimeScaleField()->GetUnit();
    zkx::ReadWindowDouble(this, Key("TimeValue"), value);
    zkx::ReadWindowString(this, Key("TimeUnit"), unit);
    TimeScaleField()->SetValue(value);
    // The unit already ends in the div text, so it is set directly; SetTimeScaleField would append
    // that text a second time.
    TimeScaleField()->SetUnit(unit);
    CorrectTimeScaleField();
    // The scale is applied before the position is restored, because the position's limits depend
    // on it.
    ApplyTimeScale();
    double position = TimePositionField()->GetValue();
    zkx::ReadWindowDouble(this, Key("PositionX"), position);
    SetTimePosition(position);
}

// Reads only the fields, the signal list and the key prefix, so it also works once the document
// and the data set are gone.
void OscilloscopeControlPanelOnline::SaveSettings()
{
    // Stores the signal's ID and not its place in the list, which can differ with another drive.
    // No choice, or one outside the list, is stored as 0, the off entry.
    const auto signalIdOfChoice = [this](int index) {
        const bool chosen = index >= 0 && static_cast<size_t>(index) < signals_.size();
        return chosen ? static_cast<int32_t>(signals_[static_cast<size_t>(index)].NativeID) : 0;
    };
    SaveScopeViewSettings(this, [this](const wxString& key) { return Key(key); },
                          {Channels(), signalIdOfChoice, *TimeScaleField(), TimePositionField()->GetValue()});
    zkx::WriteWindowDouble(this, Key("DurationValue"), DurationField()->GetValue());
    zkx::WriteWindowString(this, Key("DurationUnit"), DurationField()->GetUnit());
    zkx::WriteWindowDouble(this, Key("SampleRate"), GetIntervalSetting());
    zkx::WriteWindowBool(this, Key("RollMode"), rollMode_->GetValue());
    zkx::WriteWindowBool(this, Key("StopOnError"), stopOnError_->GetValue());
    // Without the box nothing is written, so a value stored earlier under this key is kept.
    if (stopOnVirtualOutput_ != nullptr)
        zkx::WriteWindowBool(this, Key("StopOnVirtualOutput"), stopOnVirtualOutput_->GetValue());
    zkx::WriteWindowBool(this, Key("AutoScale"), autoScale_->GetValue());
}
