/*
 * Builds the panel beside an oscilloscope recording and keeps its fields in step with the
 * ScopeData behind it. The constructor creates a box per channel, then the time and configuration
 * boxes, and fills them from the data. After that the handlers carry edits from the fields to the
 * data, many through setters that write both sides. A change of time scale runs from the shown
 * number and unit to seconds, into the data, and then to a newly clamped time offset. Channel
 * events find their channel through the control ids.
 */
#include "scope/internal_oscilloscope_control_panel.h"

#include "shell/document_presentation.h"
#include "scope/internal_scope_panel_texts.h"
#include "scope/model/internal_scope_steps.h"
#include "scope/model/scope_texts.h"
#include "scope/oscilloscope_menus.h"
#include "scope/scope_help_properties.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/scope/scope_data.h"
#include "zkx/scope/scope_data_xml.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/popup_menu.h"
#include "zkx/widgets/spin_button.h"
#include "zkx/widgets/uint32_with_unit_ctrl.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cmath>

namespace {

// A recording read from a file has a row for every channel.
static_assert((InternalOscilloscopeControlPanel::ID_CHANNEL_CONTROLS_END -
               InternalOscilloscopeControlPanel::ID_CHANNEL_CONTROLS_START) /
                  InternalOscilloscopeControlPanel::CONTROLS_PER_CHANNEL >=
              static_cast<int>(zkx::kMaxScopeFileChannels));

constexpr int kScaleFieldWidth = 60;
constexpr int kConfigurationFieldWidth = 80;
// One click on a position spin button moves the channel by half a division.
constexpr double kPositionStep = 0.5;

// This text ends the units shown in the fields and is also handed to the unit parser in
// GetTimeScaleSeconds, so both must take it from here.
wxString DivText()
{
    return scope::texts::InternalDiv.GetText();
}

} // namespace

wxIMPLEMENT_CLASS(InternalOscilloscopeControlPanel, wxPanel);
wxIMPLEMENT_CLASS(InternalOscilloscopeControlPanelOffline, InternalOscilloscopeControlPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(InternalOscilloscopeControlPanel, wxPanel)
    EVT_SPIN_UP(InternalOscilloscopeControlPanel::ID_TIME_SCALE_SPIN, InternalOscilloscopeControlPanel::OnTimeScaleSpinUp)
    EVT_SPIN_DOWN(InternalOscilloscopeControlPanel::ID_TIME_SCALE_SPIN, InternalOscilloscopeControlPanel::OnTimeScaleSpinDown)
    EVT_SPIN_UP(InternalOscilloscopeControlPanel::ID_TIME_OFFSET_SPIN, InternalOscilloscopeControlPanel::OnTimeOffsetSpinUp)
    EVT_SPIN_DOWN(InternalOscilloscopeControlPanel::ID_TIME_OFFSET_SPIN, InternalOscilloscopeControlPanel::OnTimeOffsetSpinDown)
    EVT_SPIN_UP(InternalOscilloscopeControlPanel::ID_PRESCALER_SPIN, InternalOscilloscopeControlPanel::OnPrescalerSpin)
    EVT_SPIN_DOWN(InternalOscilloscopeControlPanel::ID_PRESCALER_SPIN, InternalOscilloscopeControlPanel::OnPrescalerSpin)
    EVT_SPIN_UP(InternalOscilloscopeControlPanel::ID_THRESHOLD_SPIN, InternalOscilloscopeControlPanel::OnThresholdSpin)
    EVT_SPIN_DOWN(InternalOscilloscopeControlPanel::ID_THRESHOLD_SPIN, InternalOscilloscopeControlPanel::OnThresholdSpin)
    EVT_COMMAND(InternalOscilloscopeControlPanel::ID_TIME_SCALE, zkxEVT_TEXTWITHUNIT_CHANGED, InternalOscilloscopeControlPanel::OnTimeScaleText)
    EVT_COMMAND(InternalOscilloscopeControlPanel::ID_TIME_OFFSET, zkxEVT_TEXTWITHUNIT_CHANGED, InternalOscilloscopeControlPanel::OnTimeOffsetText)
    EVT_COMMAND(InternalOscilloscopeControlPanel::ID_PRESCALER, zkxEVT_TEXTWITHUNIT_CHANGED, InternalOscilloscopeControlPanel::OnPrescalerText)
    EVT_COMMAND(InternalOscilloscopeControlPanel::ID_THRESHOLD, zkxEVT_TEXTWITHUNIT_CHANGED, InternalOscilloscopeControlPanel::OnThresholdText)
    EVT_CONTEXT_MENU(InternalOscilloscopeControlPanel::OnContextMenu)
wxEND_EVENT_TABLE()
// clang-format on

InternalOscilloscopeControlPanel::InternalOscilloscopeControlPanel(zkx::ScopeData* data, InverterDocument* document,
                                                                   wxWindow* parent, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name), data_(data),
      document_(document)
{
    // The panel is built hidden and stays so until its owner shows it. UpdateFromScopeData has to
    // come after CreateControls, since it fills the rows collected in channels_.
    Hide();
    CreateControls();
    // Locks the signal choices only; scale, position and the check box of a channel stay usable.
    EnableChannelControls(false);
    UpdateFromScopeData();
}

// A change of signal alters nothing here, though CreateChannelControls binds the event for every
// channel.
void InternalOscilloscopeControlPanel::OnSignalEvent(wxCommandEvent&) {}

void InternalOscilloscopeControlPanel::CreateControls()
{
    // Without data no control is built at all. The handlers and setters that reach for a field
    // therefore test data_ first, and the enable methods test the pointers.
    if (!data_)
        return;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (unsigned c = 0; c < data_->GetNoOfChannels(); ++c)
        CreateChannelControls(sizer, c);
    CreateTimeControls(sizer);
    CreateConfigurationControls(sizer);
    sizer->AddStretchSpacer(1);
    SetSizer(sizer);
}

// Each channel owns a block of CONTROLS_PER_CHANNEL ids, of which offsets 0 to 5 are used. With
// channel 2 the signal choice gets ID_CHANNEL_CONTROLS_START + 2 * CONTROLS_PER_CHANNEL and the
// check box five more. A further control needs the next offset, a place in ChannelOfId and room in
// the block, which the assert checks.
void InternalOscilloscopeControlPanel::CreateChannelControls(wxSizer* sizer, unsigned channel)
{
    ChannelInfo info;
    const int first = ID_CHANNEL_CONTROLS_START + CONTROLS_PER_CHANNEL * static_cast<int>(channel);
    info.signalId = first;
    info.scaleId = first + 1;
    info.scaleSpinId = first + 2;
    info.positionId = first + 3;
    info.positionSpinId = first + 4;
    info.showChannelCheckBoxId = first + 5;
    wxASSERT(info.showChannelCheckBoxId < first + CONTROLS_PER_CHANNEL &&
             info.showChannelCheckBoxId < ID_CHANNEL_CONTROLS_END);

    // Channels count from 0 in the code and from 1 on screen, so channel 0 is titled with 1.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this,
                                     scope::texts::InternalChannel.Format1(std::to_wstring(channel + 1)));
    wxWindow* boxWindow = box->GetStaticBox();
    // The widths are measured from long sample texts, so they follow the font and the translated
    // division text.
    const int scaleWidth = zkx::GetTextSize(this, "1000.0 WWW/" + DivText()).x;
    const int positionWidth = zkx::GetTextSize(this, "-10.0 MM" + DivText()).x;

    info.signal = new zkx::ChoiceCtrl(ScopeHelpProperties(scope::texts::InternalHelpChannelSelect), boxWindow, info.signalId);
    // The colour is set for the disabled state too, because the constructor disables the choice
    // and it should still show which curve it belongs to.
    const wxColour colour = GetScopeChannelColour(static_cast<int>(channel));
    info.signal->SetForegroundColour(colour);
    info.signal->SetDisabledForegroundColour(colour);
    box->Add(info.signal, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    info.scale = new zkx::DoubleWithUnitCtrl(boxWindow, info.scaleId, "", "",
                                             ScopeHelpProperties(scope::texts::InternalHelpChannelScale),
                                             wxDefaultPosition, wxSize(kScaleFieldWidth, -1));
    // The sizer lays out by minimum size, so the measured width counts here rather than
    // kScaleFieldWidth.
    info.scale->SetMinSize(wxSize(scaleWidth, -1));
    info.scaleSpin = new zkx::SpinButton(boxWindow, info.scaleSpinId, wxDefaultSize,
                                         wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP);
    info.position = new zkx::DoubleWithUnitCtrl(boxWindow, info.positionId, "", "",
                                                ScopeHelpProperties(scope::texts::InternalHelpChannelPosition));
    info.position->SetMinSize(wxSize(positionWidth, -1));
    info.positionSpin = new zkx::SpinButton(boxWindow, info.positionSpinId, wxDefaultSize,
                                            wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP);
    info.show = new wxCheckBox(boxWindow, info.showChannelCheckBoxId, "", wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "check");
    info.show->SetValue(true);
    info.show->SetToolTip(scope::texts::InternalToolTipShowChannel.GetText());
    row->Add(info.scale, 0);
    row->Add(info.scaleSpin, 0);
    row->Add(info.position, 0, wxLEFT, 5);
    row->Add(info.positionSpin, 0);
    row->Add(info.show, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    box->Add(row, 0, wxEXPAND | wxALL, 5);
    sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    // A choice posts its change to its parent: the event climbs to the panel.
    Bind(zkxEVT_CHOICECTRL_CHANGED, &InternalOscilloscopeControlPanel::OnSignalEvent, this, info.signalId);
    // All channels share these handlers, which learn the channel from the event's id through
    // ChannelOfId.
    info.scale->Bind(zkxEVT_TEXTWITHUNIT_CHANGED, &InternalOscilloscopeControlPanel::OnChannelScaleText, this);
    info.scaleSpin->Bind(wxEVT_SPIN_UP, &InternalOscilloscopeControlPanel::OnChannelScaleSpin, this);
    info.scaleSpin->Bind(wxEVT_SPIN_DOWN, &InternalOscilloscopeControlPanel::OnChannelScaleSpin, this);
    info.position->Bind(zkxEVT_TEXTWITHUNIT_CHANGED, &InternalOscilloscopeControlPanel::OnChannelPositionText,
                        this);
    info.positionSpin->Bind(wxEVT_SPIN_UP, &InternalOscilloscopeControlPanel::OnChannelPositionSpin, this);
    info.positionSpin->Bind(wxEVT_SPIN_DOWN, &InternalOscilloscopeControlPanel::OnChannelPositionSpin, this);
    info.show->Bind(wxEVT_CHECKBOX, &InternalOscilloscopeControlPanel::OnShowChannel, this);
    // The position in channels_ must equal the channel number, which holds because CreateControls
    // adds the channels in ascending order. The entry holds plain pointers; the controls belong to
    // their parent windows.
    channels_.push_back(info);
}

void InternalOscilloscopeControlPanel::CreateTimeControls(wxSizer* sizer)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, scope::texts::internal.time.GetText());
    wxWindow* boxWindow = box->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    timeScale_ = new zkx::DoubleWithUnitCtrl(boxWindow, ID_TIME_SCALE, "0.2", "s/" + DivText(),
                                             ScopeHelpProperties(scope::texts::InternalHelpTimeScale));
    // The values set here only last until UpdateFromScopeData puts in those of the recording.
    timeScale_->SetValue(0.2);
    timeScale_->SetMinSize(wxSize(zkx::GetTextSize(this, "1000.0 WWW/" + DivText()).x, -1));
    timeScaleSpin_ = new zkx::SpinButton(boxWindow, ID_TIME_SCALE_SPIN, wxDefaultSize,
                                         wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP);
    timeOffset_ = new zkx::DoubleWithUnitCtrl(boxWindow, ID_TIME_OFFSET, "0", DivText(),
                                              ScopeHelpProperties(scope::texts::InternalHelpTimePosition));
    timeOffset_->SetValue(0);
    timeOffset_->SetMinSize(wxSize(zkx::GetTextSize(this, "-10.0 MM" + DivText()).x, -1));
    timeOffsetSpin_ = new zkx::SpinButton(boxWindow, ID_TIME_OFFSET_SPIN, wxDefaultSize,
                                          wxSP_HORIZONTAL | wxSP_WRAP);
    row->Add(timeScale_, 0);
    row->Add(timeScaleSpin_, 0);
    row->Add(timeOffset_, 0, wxLEFT, 5);
    row->Add(timeOffsetSpin_, 0);
    box->Add(row, 0, wxEXPAND | wxALL, 5);
    sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
}

void InternalOscilloscopeControlPanel::CreateConfigurationControls(wxSizer* sizer)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, scope::texts::InternalConfigTitle.GetText());
    wxWindow* boxWindow = box->GetStaticBox();
    // The names keep the order of TriggerSources(), so the index chosen in the list can go
    // straight to TriggerSourceAt and into the data.
    for (const scope::TriggerSource& source : scope::TriggerSources())
        triggerNames_.Add(source.text);
    // Two columns, label and field, of which the field column takes the spare width.
    configurationGrid_ = new wxFlexGridSizer(2);
    configurationGrid_->AddGrowableCol(1);
    // The grid fills cell by cell, so each call of label must be followed by one of fieldRow, or
    // the later rows shift by a column.
    const auto label = [&](const zkx::ResText& text) {
        configurationGrid_->Add(new wxStaticText(boxWindow, wxID_ANY, text.GetText(), wxDefaultPosition,
                                                 wxDefaultSize, 0, "staticText"),
                                0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    };
    const int width = zkx::GetTextSize(this, "1000.0 WWW/" + DivText()).x;
    // Puts a field and its spin button into one grid cell. A spin id of 0 means a field without a
    // button, and the pointer passed for it is then left untouched.
    const auto fieldRow = [&](wxWindow* field, zkx::SpinButton*& spin, int spinId) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        field->SetMinSize(wxSize(width, -1));
        row->Add(field, 1);
        if (spinId != 0) {
            spin = new zkx::SpinButton(boxWindow, spinId, wxDefaultSize,
                                       wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP);
            row->Add(spin, 0);
        }
        configurationGrid_->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    };
    label(scope::texts::InternalPrescaler);
    prescaler_ = new zkx::UInt32WithUnitCtrl(boxWindow, "1", "", zk::PropertyMap(),
                                             wxSize(kConfigurationFieldWidth, -1));
    prescaler_->SetValue(1);
    fieldRow(prescaler_, prescalerSpin_, ID_PRESCALER_SPIN);
    label(scope::texts::InternalTrigger);
    std::vector<wxString> names(triggerNames_.begin(), triggerNames_.end());
    trigger_ = new zkx::ChoiceCtrl(names, boxWindow, wxSize(kConfigurationFieldWidth, -1));
    // The constructor used here takes no id, so it is set afterwards; the binding at the end of
    // this method matches on it.
    trigger_->SetId(ID_TRIGGER);
    trigger_->SetValue(0);
    zkx::SpinButton* noSpin = nullptr;
    fieldRow(trigger_, noSpin, 0);
    label(scope::texts::InternalThreshold);
    threshold_ = new zkx::DoubleWithUnitCtrl(boxWindow, ID_THRESHOLD, "", "", zk::PropertyMap(), wxDefaultPosition,
                                             wxSize(kConfigurationFieldWidth, -1));
    fieldRow(threshold_, thresholdSpin_, ID_THRESHOLD_SPIN);
    // The threshold starts locked; OnTriggerChoice unlocks it when a source that uses one is
    // picked.
    threshold_->Enable(false);
    thresholdSpin_->Enable(false);
    box->Add(configurationGrid_, 0, wxEXPAND | wxALL, 0);
    sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    Bind(zkxEVT_CHOICECTRL_CHANGED, &InternalOscilloscopeControlPanel::OnTriggerChoice, this, ID_TRIGGER);
}

void InternalOscilloscopeControlPanel::UpdateFromScopeData()
{
    if (!data_)
        return;
    // Bounded by both counts, because the data may by now have more channels than rows were built
    // for.
    for (unsigned c = 0; c < data_->GetNoOfChannels() && c < channels_.size(); ++c) {
        const ChannelInfo& info = channels_[c];
        // The list gets a single entry, the recorded signal's name, so index 0 is the one that can
        // be shown.
        info.signal->SetChoices({wxString(data_->GetChannelInfo(c).name)});
        info.signal->SetValue(0);
        // A channel without a signal gets blank, disabled fields and an unticked box. The loop
        // then moves on, so nothing is written to the data for it.
        if (data_->GetChannelID(c) == scope::kInternalSignalOff) {
            for (zkx::DoubleWithUnitCtrl* field : {info.scale, info.position}) {
                field->SetLabel("");
                field->SetUnit("");
                field->Enable(false);
            }
            info.scaleSpin->Enable(false);
            info.positionSpin->Enable(false);
            info.show->SetValue(false);
            info.show->Enable(false);
            continue;
        }
        // The unit must be in place before SetChannelScale, which builds the per-division text
        // from the field's number and unit. A channel in V gets "V/" followed by the division
        // text.
        info.scale->SetUnit(data_->GetChannelInfo(c).unit + L"/" + DivText());
        SetChannelScale(data_->GetChannelScale(c), c);
        SetChannelPosition(data_->GetChannelPosition(c), c);
        info.show->SetValue(data_->IsChannelVisible(c));
    }
    // The time fields are filled directly and not through SetTimeOffset, so the stored offset is
    // shown as it is, without clamping or writing back.
    timeScale_->SetValue(data_->GetTimePerDiv());
    timeScale_->SetUnit("s");
    timeOffset_->SetValue(data_->GetTimeOffset());
    timeOffset_->SetUnit("div");
    prescaler_->SetValue(static_cast<uint32_t>(data_->GetPreScaler()));
    trigger_->SetValue(data_->GetTrigger());
    threshold_->SetValue(data_->GetThreshold());
    // Prescaler, trigger and threshold of the recording are displayed but cannot be edited; the
    // time fields are not locked.
    EnableConfigurationControls(false);
}

void InternalOscilloscopeControlPanel::EnableChannelControls(bool enable)
{
    for (const ChannelInfo& info : channels_)
        info.signal->Enable(enable);
}

void InternalOscilloscopeControlPanel::EnableTimeControls(bool enable)
{
    // The pointers are tested one by one because the controls do not exist if the panel was
    // created without data.
    for (wxWindow* window : std::initializer_list<wxWindow*>{timeScale_, timeScaleSpin_, timeOffset_, timeOffsetSpin_})
        if (window)
            window->Enable(enable);
}

void InternalOscilloscopeControlPanel::EnableConfigurationControls(bool enable)
{
    for (wxWindow* window : std::initializer_list<wxWindow*>{prescaler_, prescalerSpin_, trigger_})
        if (window)
            window->Enable(enable);
    // The threshold follows the same flag here, whatever trigger is selected; OnTriggerChoice is
    // where the source decides.
    EnableThresholdControls(enable);
}

void InternalOscilloscopeControlPanel::EnableThresholdControls(bool enable)
{
    if (threshold_ && thresholdSpin_) {
        threshold_->Enable(enable);
        thresholdSpin_->Enable(enable);
    }
}

// Stores a scale in the field, in the data's channel scale and in the channel info, which have to
// agree. Both text and spin handlers end here.
void InternalOscilloscopeControlPanel::SetChannelScale(double value, unsigned channel)
{
    if (channel >= channels_.size())
        return;
    // Written as a negation so that NaN is caught as well: 0, -5 and NaN all become 1.0.
    if (!(value > 0))
        value = 1.0;
    if (!data_)
        return;
    zkx::DoubleWithUnitCtrl* field = channels_[channel].scale;
    field->SetValue(value);
    data_->SetChannelScale(channel, value);
    // The info is fetched, changed and set again as a whole, so its other members, such as name
    // and unit, are kept.
    zkx::ScopeChannelInfo info = data_->GetChannelInfo(channel);
    info.scaling = value;
    // Taken from the field's own text, so it carries the number as formatted there. That is why
    // the field has to be set earlier in this method.
    info.perDivision = (field->GetValueText() + " " + field->GetUnit()).ToStdWstring();
    data_->SetChannelInfo(channel, info);
}

// Takes any value, negative ones included, without a limit. As with the scale, the position is
// kept twice, in the data and as offset in the channel info.
void InternalOscilloscopeControlPanel::SetChannelPosition(double value, unsigned channel)
{
    if (channel >= channels_.size() || !data_)
        return;
    channels_[channel].position->SetValue(value);
    data_->SetChannelPosition(channel, value);
    zkx::ScopeChannelInfo info = data_->GetChannelInfo(channel);
    info.offset = value;
    data_->SetChannelInfo(channel, info);
}

// Reads the time per division back from what the field shows. The unit carries both the prefix and
// the division text, so the latter is passed along for parsing.
double InternalOscilloscopeControlPanel::GetTimeScaleSeconds() const
{
    return scope::GetTimeScaleSeconds(timeScale_->GetValue(), timeScale_->GetUnit().ToStdWstring(),
                                      DivText().ToStdWstring());
}

// The limits depend on the time scale, the number of divisions and the duration, so an offset that
// was valid may stop being so when the scale changes. ApplyTimeScale therefore calls this again.
void InternalOscilloscopeControlPanel::SetTimeOffset(double divisions)
{
    if (!data_)
        return;
    const scope::InternalTimeAxis axis{static_cast<double>(data_->GetDivisionsX()), data_->GetDuration(),
                                       data_->GetDurationTolerance()};
    const double clamped = scope::ClampTimeOffset(divisions, axis, GetTimeScaleSeconds());
    // Field and data get the same clamped value, so an offset typed too far out is replaced on
    // screen by the one in use.
    timeOffset_->SetValue(clamped);
    data_->SetTimeOffset(clamped);
}

void InternalOscilloscopeControlPanel::SetPrescaler(int value)
{
    if (!data_)
        return;
    // The value must not be negative, since the field is unsigned: -1 would show as 4294967295.
    prescaler_->SetValue(static_cast<uint32_t>(value));
    data_->SetPreScaler(value);
}

// Sets the index alone. The preset threshold and the locking of its field are the business of
// OnTriggerChoice.
void InternalOscilloscopeControlPanel::SetTrigger(int index)
{
    if (!data_)
        return;
    trigger_->SetValue(index);
    data_->SetTrigger(index);
}

void InternalOscilloscopeControlPanel::SetThreshold(double value)
{
    if (!data_)
        return;
    threshold_->SetValue(value);
    data_->SetThreshold(value);
}

// Carries the shown time scale into the data. The offset is in divisions and its limits move with
// the scale, so it is clamped anew right afterwards.
void InternalOscilloscopeControlPanel::ApplyTimeScale()
{
    if (!data_)
        return;
    data_->SetTimePerDiv(GetTimeScaleSeconds());
    SetTimeOffset(timeOffset_->GetValue());
}

// Changes the display only; the data follows with ApplyTimeScale. The step must be a valid index
// into InternalTimeSteps(), as it is not checked here.
void InternalOscilloscopeControlPanel::ShowTimeStep(int step)
{
    const scope::InternalTimeStep& shown = scope::InternalTimeSteps()[static_cast<size_t>(step)];
    timeScale_->SetValue(shown.shown);
    timeScale_->SetUnit(shown.prefix + DivText());
}

// Goes back to offset 0 and picks the step that scope::FitTimeScaleStep finds for the duration.
// ApplyTimeScale must come last, because it reads the scale from the field that ShowTimeStep has
// just set.
void InternalOscilloscopeControlPanel::FitTimeScaleToDuration()
{
    if (!data_)
        return;
    SetTimeOffset(0);
    ShowTimeStep(scope::FitTimeScaleStep(data_->GetDuration()));
    ApplyTimeScale();
}

// Takes the window's edges from before a scale change and sets the offset for the new scale. It
// must run after ApplyTimeScale, since it reads the new time per division from the data, and its
// callers have to make sure that data_ is set.
void InternalOscilloscopeControlPanel::KeepVisibleWindow(double left, double right)
{
    const scope::InternalTimeAxis axis{static_cast<double>(data_->GetDivisionsX()), data_->GetDuration(),
                                       data_->GetDurationTolerance()};
    SetTimeOffset(scope::KeepVisibleWindow(left, right, axis, data_->GetTimePerDiv()));
}

void InternalOscilloscopeControlPanel::ChangeTimeStep(int step)
{
    // Both edges are read before anything changes; after ApplyTimeScale they would describe the
    // new window and there would be nothing left to keep.
    const double left = data_->GetTimeLeft();
    const double right = data_->GetTimeRight();
    ShowTimeStep(step);
    ApplyTimeScale();
    KeepVisibleWindow(left, right);
}

void InternalOscilloscopeControlPanel::OnTimeScaleSpinUp(wxSpinEvent&)
{
    // Stops widening once the visible window covers the whole recording. With a duration of 1 s
    // and a tolerance of 0.01 s, a window from 0.2 to 0.6 s gives 0.41 and may grow, while one
    // from 0 to 1 s gives 1.01 and stays.
    if (!data_ ||
        data_->GetTimeRight() - data_->GetTimeLeft() + data_->GetDurationTolerance() >= data_->GetDuration())
        return;
    ChangeTimeStep(scope::GetTimeScaleIndexUp(GetTimeScaleSeconds()));
}

// Narrowing has no check against the duration; how far it goes is up to GetTimeScaleIndexDown.
void InternalOscilloscopeControlPanel::OnTimeScaleSpinDown(wxSpinEvent&)
{
    if (data_)
        ChangeTimeStep(scope::GetTimeScaleIndexDown(GetTimeScaleSeconds()));
}

// Moves by one whole division. At the limit the clamping in SetTimeOffset holds the offset, so
// further clicks change nothing.
void InternalOscilloscopeControlPanel::OnTimeOffsetSpinUp(wxSpinEvent&)
{
    SetTimeOffset(timeOffset_->GetValue() + 1);
}

void InternalOscilloscopeControlPanel::OnTimeOffsetSpinDown(wxSpinEvent&)
{
    SetTimeOffset(timeOffset_->GetValue() - 1);
}

void InternalOscilloscopeControlPanel::OnPrescalerSpin(wxSpinEvent& event)
{
    if (!data_)
        return;
    const double value = prescaler_->GetValue();
    // One handler serves both directions, and the event type tells them apart. The result is an
    // index into PrescalerSteps(), so even a typed value that is not in the table leads to one
    // that is.
    const int step = event.GetEventType() == wxEVT_SPIN_UP ? scope::GetPrescalerIndexUp(value)
                                                           : scope::GetPrescalerIndexDown(value);
    prescaler_->SetValue(scope::PrescalerSteps()[static_cast<size_t>(step)]);
    // Read back from the field, so the data holds what the user sees.
    data_->SetPreScaler(static_cast<int32_t>(prescaler_->GetValue()));
}

void InternalOscilloscopeControlPanel::OnThresholdSpin(wxSpinEvent& event)
{
    if (!data_)
        return;
    const double value = threshold_->GetValue();
    // A field without a usable number can give NaN, which is taken as 0 so that the search for the
    // next step starts from a real number.
    const double checked = std::isnan(value) ? 0 : value;
    const int step = event.GetEventType() == wxEVT_SPIN_UP ? scope::GetThresholdIndexUp(checked)
                                                           : scope::GetThresholdIndexDown(checked);
    threshold_->SetValue(scope::ThresholdSteps()[static_cast<size_t>(step)]);
    data_->SetThreshold(threshold_->GetValue());
}

// Handles a typed time scale like a spin step: edges first, then the scale, then the offset that
// keeps the window. The data still holds the old scale at this point, so the edges read from it
// are the ones the user was looking at.
void InternalOscilloscopeControlPanel::OnTimeScaleText(wxCommandEvent&)
{
    if (!data_)
        return;
    const double left = data_->GetTimeLeft();
    const double right = data_->GetTimeRight();
    // A step comes back only if the typed value needs correcting; otherwise the value stays as
    // typed, even if it is not one of the steps.
    if (const std::optional<int> step = scope::CorrectTypedTimeScale(GetTimeScaleSeconds()))
        ShowTimeStep(*step);
    ApplyTimeScale();
    KeepVisibleWindow(left, right);
}

void InternalOscilloscopeControlPanel::OnTimeOffsetText(wxCommandEvent&)
{
    // Looks like a plain copy, but the setter clamps the typed offset and writes the result back
    // into the field.
    SetTimeOffset(timeOffset_->GetValue());
}

// A typed prescaler is stored as it stands and not moved to an entry of PrescalerSteps(), unlike a
// spin click. The same goes for a typed threshold.
void InternalOscilloscopeControlPanel::OnPrescalerText(wxCommandEvent&)
{
    if (data_)
        data_->SetPreScaler(static_cast<int32_t>(prescaler_->GetValue()));
}

void InternalOscilloscopeControlPanel::OnThresholdText(wxCommandEvent&)
{
    if (data_)
        data_->SetThreshold(threshold_->GetValue());
}

void InternalOscilloscopeControlPanel::OnContextMenu(wxContextMenuEvent&)
{
    zkx::PopupMenu menu(zkx::FindTopLevelParent(this));
    InternalOscilloscopeMenu::CreateMenu(document_, &menu);
    menu.Popup();
}

// Picks up the chosen trigger source and adapts the threshold to it before the trigger index is
// stored.
void InternalOscilloscopeControlPanel::OnTriggerChoice(wxCommandEvent&)
{
    if (!data_)
        return;
    const int index = trigger_->GetValue();
    const scope::TriggerSource& source = scope::TriggerSourceAt(index);
    // A source with a threshold always starts from the preset, so a value typed for an earlier
    // source is lost. It goes into field and data alike, and the unit changes with the source. For
    // other sources the old threshold stays in the data and its field is merely locked.
    if (source.usesThreshold) {
        threshold_->SetValue(scope::kTriggerThresholdPreset);
        data_->SetThreshold(scope::kTriggerThresholdPreset);
        threshold_->SetUnit(source.unit);
        EnableThresholdControls(true);
    } else {
        EnableThresholdControls(false);
    }
    data_->SetTrigger(index);
}

// Compares with the ids stored per channel, so it does not depend on how they were computed. It
// gives -1 for an id that belongs to no channel, and the handlers then ignore the event.
int InternalOscilloscopeControlPanel::ChannelOfId(int id) const
{
    for (size_t c = 0; c < channels_.size(); ++c) {
        const ChannelInfo& info = channels_[c];
        for (const int own : {info.signalId, info.scaleId, info.scaleSpinId, info.positionId, info.positionSpinId,
                              info.showChannelCheckBoxId})
            if (own == id)
                return static_cast<int>(c);
    }
    return -1;
}

void InternalOscilloscopeControlPanel::OnChannelScaleText(wxCommandEvent& event)
{
    const int c = ChannelOfId(event.GetId());
    // Goes through SetChannelScale, so a typed 0 or negative scale turns into 1.0 in the field as
    // well.
    if (data_ && c >= 0)
        SetChannelScale(channels_[static_cast<size_t>(c)].scale->GetValue(), static_cast<unsigned>(c));
}

void InternalOscilloscopeControlPanel::OnChannelScaleSpin(wxSpinEvent& event)
{
    const int c = ChannelOfId(event.GetId());
    if (!data_ || c < 0)
        return;
    const double value = channels_[static_cast<size_t>(c)].scale->GetValue();
    // Up means more units per division, so the curve gets flatter; down makes it taller.
    SetChannelScale(event.GetEventType() == wxEVT_SPIN_UP ? scope::NextLargerScale(value)
                                                          : scope::NextSmallerScale(value),
                    static_cast<unsigned>(c));
}

void InternalOscilloscopeControlPanel::OnChannelPositionText(wxCommandEvent& event)
{
    const int c = ChannelOfId(event.GetId());
    // The field is set again to its own value; what matters here is that the data and the channel
    // info follow it.
    if (data_ && c >= 0)
        SetChannelPosition(channels_[static_cast<size_t>(c)].position->GetValue(), static_cast<unsigned>(c));
}

void InternalOscilloscopeControlPanel::OnChannelPositionSpin(wxSpinEvent& event)
{
    const int c = ChannelOfId(event.GetId());
    if (!data_ || c < 0)
        return;
    const double value = channels_[static_cast<size_t>(c)].position->GetValue();
    // A position of 1.5 becomes 2.0 on a click up and 1.0 on a click down. The step is added to
    // the current value, so a typed 0.3 goes to 0.8 and not to a multiple of 0.5.
    SetChannelPosition(value + (event.GetEventType() == wxEVT_SPIN_UP ? kPositionStep : -kPositionStep),
                       static_cast<unsigned>(c));
}

void InternalOscilloscopeControlPanel::OnShowChannel(wxCommandEvent& event)
{
    const int c = ChannelOfId(event.GetId());
    // The check box already shows its new state, so only the data has to be told. Scale and
    // position are kept while a channel is hidden.
    if (data_ && c >= 0)
        data_->SetChannelVisible(static_cast<unsigned>(c), event.IsChecked());
}
