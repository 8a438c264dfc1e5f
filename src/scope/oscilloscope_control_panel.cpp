/*
 * Builds the settings column and moves values between its fields, the scope model's rules and the
 * data set. Input comes through the event table or the channel rows' callbacks, is corrected or
 * stepped by the model, shown in the field and, for scales and positions, written to the data set.
 * Duration and sample interval are read from the data set once, and edits to them stay in the
 * fields until a caller asks for them. When the user changes the time scale, the order is fixed:
 * note the edges, set the field, write the data set, then place the view.
 */
#include "scope/oscilloscope_control_panel.h"

#include "shell/inverter_document.h"
#include "scope/model/scope_follow.h"
#include "scope/model/scope_panel_texts.h"
#include "scope/model/scope_steps.h"
#include "scope/model/scope_texts.h"
#include "scope/oscilloscope_menus.h"
#include "scope/scope_help_properties.h"
#include "scope/scope_time_controls.h"
#include "zk/property/property_map.h"
#include "zkx/scope/scope_data.h"
#include "zkx/scope/scope_data_xml.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/popup_menu.h"
#include "zkx/widgets/spin_button.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A recording read from a file has a row for every channel.
static_assert(OscilloscopeControlPanel::kMaximumChannels >= zkx::kMaxScopeFileChannels);

// Stands for "no value" in a field. NaN compares unequal to everything, itself included, so it has
// to be looked for with std::isnan, as UpdateChannelRecord does.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// The label is emptied after the value is set, so that any text the NaN may have produced does not
// stay in the field.
void ShowEmpty(zkx::DoubleWithUnitCtrl* field)
{
    field->SetValue(kNotANumber);
    field->SetLabel(wxString());
    field->SetUnit(wxString());
}

} // namespace

// The abstract form of the macro gives run-time type information without creation by name, which
// would need a default constructor; both panels can only be built around a data set.
wxIMPLEMENT_ABSTRACT_CLASS(OscilloscopeControlPanel, wxPanel);
wxIMPLEMENT_ABSTRACT_CLASS(OscilloscopeControlPanelOffline, OscilloscopeControlPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(OscilloscopeControlPanel, wxPanel)
    EVT_COMMAND(OscilloscopeControlPanel::kTimeScaleId, zkxEVT_TEXTWITHUNIT_CHANGED, OscilloscopeControlPanel::OnTimeScaleChanged)
    EVT_SPIN_UP(OscilloscopeControlPanel::kTimeScaleSpinId, OscilloscopeControlPanel::OnTimeScaleUp)
    EVT_SPIN_DOWN(OscilloscopeControlPanel::kTimeScaleSpinId, OscilloscopeControlPanel::OnTimeScaleDown)
    EVT_COMMAND(OscilloscopeControlPanel::kTimePositionId, zkxEVT_TEXTWITHUNIT_CHANGED, OscilloscopeControlPanel::OnTimePositionChanged)
    EVT_SPIN_UP(OscilloscopeControlPanel::kTimePositionSpinId, OscilloscopeControlPanel::OnTimePositionUp)
    EVT_SPIN_DOWN(OscilloscopeControlPanel::kTimePositionSpinId, OscilloscopeControlPanel::OnTimePositionDown)
    EVT_COMMAND(OscilloscopeControlPanel::kDurationId, zkxEVT_TEXTWITHUNIT_CHANGED, OscilloscopeControlPanel::OnDurationChanged)
    EVT_SPIN_UP(OscilloscopeControlPanel::kDurationSpinId, OscilloscopeControlPanel::OnDurationUp)
    EVT_SPIN_DOWN(OscilloscopeControlPanel::kDurationSpinId, OscilloscopeControlPanel::OnDurationDown)
    EVT_COMMAND(OscilloscopeControlPanel::kIntervalId, zkxEVT_TEXTWITHUNIT_CHANGED, OscilloscopeControlPanel::OnIntervalChanged)
    EVT_SPIN_UP(OscilloscopeControlPanel::kIntervalSpinId, OscilloscopeControlPanel::OnIntervalUp)
    EVT_SPIN_DOWN(OscilloscopeControlPanel::kIntervalSpinId, OscilloscopeControlPanel::OnIntervalDown)
    EVT_CONTEXT_MENU(OscilloscopeControlPanel::OnContextMenu)
wxEND_EVENT_TABLE()
// clang-format on

OscilloscopeControlPanel::OscilloscopeControlPanel(zkx::ScopeData& data, InverterDocument* document,
                                                   wxWindow* parent, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name),
      data_(&data),
      document_(document),
      minimumInterval_(document != nullptr && document->Core().Family().Capabilities().answersSlowly
                           ? scope::kSolvaneMinimumInterval
                           : scope::kDravikMinimumInterval)
{
    Hide();
    SetSizer(new wxBoxSizer(wxVERTICAL));
    // Channels beyond kMaximumChannels get no row, so channels_ can be shorter than the data set's
    // channel list. The setters therefore check an index against channels_.size() and not against
    // the data set.
    const uint32_t channels = std::min(data.GetNoOfChannels(), kMaximumChannels);
    for (uint32_t c = 0; c < channels; ++c)
        CreateChannelControls(c);
    CreateTimeControls();
    CreateAcquisitionControls();
    // Takes up the free height. Whatever a derived panel appends to the sizer later, such as the
    // online panel's start button row, thus ends up at the bottom edge.
    GetSizer()->AddStretchSpacer(1);
    // Acquisition starts out locked. The online panel unlocks it according to the scope's state; a
    // stored recording has nothing to acquire and stays as it is here.
    EnableAcquisitionControls(false);
    // Comes last because it writes into the fields of all three sections.
    InitFromScopeData();
}

OscilloscopeControlPanel::~OscilloscopeControlPanel() = default;

wxString OscilloscopeControlPanel::WithDiv(const wxString& unit)
{
    return unit + wxString(scope::texts::Div.GetText());
}

void OscilloscopeControlPanel::CreateChannelControls(uint32_t c)
{
    // Channels count from 0 in the code and from 1 on screen: c = 0 is titled with 1.
    auto* box =
        new wxStaticBoxSizer(wxVERTICAL, this, scope::texts::Channel.Format1(std::to_wstring(c + 1)));
    const ChannelControls controls = MakeScopeChannelControls(
        this, box->GetStaticBox(), c,
        {scope::texts::HelpChannelSelect, scope::texts::HelpChannelScale, scope::texts::HelpChannelPosition,
         scope::texts::TooltipShowChannel, WithDiv(wxString())});
    box->Add(controls.signal, 0, wxEXPAND | wxTOP | wxBOTTOM | wxLEFT, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(controls.scale, 0, wxEXPAND | wxALL, 0);
    row->Add(controls.scaleSpin, 0, wxEXPAND | wxALL, 0);
    row->Add(controls.position, 0, wxEXPAND | wxTOP, 5);
    row->Add(controls.positionSpin, 0, wxEXPAND | wxALL, 0);
    row->Add(controls.show, 0, wxEXPAND | wxTOP | wxBOTTOM | wxLEFT, 5);
    box->Add(row, 0, wxEXPAND | wxALL, 5);
    GetSizer()->Add(box, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);

    // The callbacks go through this and read data_ when they run, so after DetachScopeData they
    // find null instead of a stale data set. OnSignalEvent is virtual and is also looked up at
    // that time, so the online panel's override gets the event although the binding is made in the
    // base constructor.
    BindScopeChannelRow(this, controls, c,
                        {[this](wxCommandEvent& event) { OnSignalEvent(event); },
                         [this](double value, uint32_t channel) { SetChannelScale(value, channel); },
                         [this](double value, uint32_t channel) { SetChannelPosition(value, channel); },
                         scope::NextScaleStep, scope::PreviousScaleStep, [this](uint32_t channel, bool shown) {
                             if (data_ != nullptr)
                                 data_->SetChannelVisible(channel, shown);
                         }});
    // The constructor creates the rows in ascending order, which makes the index in channels_ the
    // channel number; all lookups rely on that.
    channels_.push_back(controls);
}

void OscilloscopeControlPanel::CreateTimeControls()
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, scope::texts::device.time.GetText());
    const ScopeTimeControls time = MakeScopeTimeControls(
        this, box->GetStaticBox(), kTimeScaleId,
        {scope::texts::HelpTimeScale, scope::texts::HelpTimePosition, WithDiv(wxString()), wxString()});
    timeScale_ = time.scale;
    timeScaleSpin_ = time.scaleSpin;
    timePosition_ = time.position;
    timePositionSpin_ = time.positionSpin;
    // A placeholder; InitFromScopeData replaces it with the data set's time per division in
    // seconds.
    SetTimeScaleField(1, L"min/");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(timeScale_, 0, wxEXPAND | wxALL, 0);
    row->Add(timeScaleSpin_, 0, wxEXPAND | wxALL, 0);
    row->Add(timePosition_, 0, wxEXPAND | wxTOP, 5);
    row->Add(timePositionSpin_, 0, wxEXPAND | wxALL, 0);
    box->Add(row, 0, wxEXPAND | wxALL, 5);
    GetSizer()->Add(box, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
}

void OscilloscopeControlPanel::CreateAcquisitionControls()
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, scope::texts::Acquisition.GetText());
    // The static box is the parent of the controls laid out inside it, as wxWidgets recommends for
    // a wxStaticBoxSizer. The online panel finds it again through the sample count's parent.
    wxWindow* owner = box->GetStaticBox();
    acquisitionGrid_ = new wxFlexGridSizer(2);
    const int labelFlags = wxEXPAND | wxTOP | wxBOTTOM | wxLEFT;
    // Measured from a sample text with a four-digit value, one decimal and three wide letters as
    // the unit, so the width follows the font. The -1 leaves the height to the control.
    const wxSize minimum(GetTextExtent(WithDiv("1000.0 WWW/")).x, -1);

    acquisitionGrid_->Add(new wxStaticText(owner, wxID_ANY, scope::texts::Duration.GetText(), wxDefaultPosition,
                                           wxDefaultSize, 0, "staticText"),
                          0, labelFlags, 5);
    auto* durationRow = new wxBoxSizer(wxHORIZONTAL);
    duration_ = new zkx::DoubleWithUnitCtrl(owner, kDurationId, wxString(), wxString(), zk::PropertyMap(),
                                            wxDefaultPosition, wxSize(80, -1));
    SetDurationField(1, L"s");
    duration_->SetMinSize(minimum);
    durationRow->Add(duration_, 0, wxEXPAND | wxALL, 0);
    durationSpin_ = new zkx::SpinButton(owner, kDurationSpinId, wxDefaultSize,
                                        wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP);
    durationRow->Add(durationSpin_, 0, wxEXPAND | wxALL, 0);
    acquisitionGrid_->Add(durationRow, 0, wxEXPAND);

    acquisitionGrid_->Add(new wxStaticText(owner, wxID_ANY, scope::texts::SampleInterval.GetText(),
                                           wxDefaultPosition, wxDefaultSize, 0, "staticText"),
                          0, labelFlags, 5);
    auto* intervalRow = new wxBoxSizer(wxHORIZONTAL);
    zk::PropertyMap intervalProperties;
    // The constructor picked this bound by drive family: the one for slowly answering drives if
    // the document's family is such, otherwise the other one, also without a document.
    // CorrectIntervalField and OnIntervalDown hold to the same bound.
    intervalProperties.Set(L"limit_lo", zk::VariantValue(minimumInterval_), zk::PropertySetMode::kCreateOrStore);
    interval_ = new zkx::DoubleWithUnitCtrl(owner, kIntervalId, wxString(), "s", intervalProperties,
                                            wxDefaultPosition, wxSize(80, -1));
    interval_->SetValue(minimumInterval_);
    intervalRow->Add(interval_, 0, wxEXPAND | wxALL, 0);
    intervalSpin_ = new zkx::SpinButton(owner, kIntervalSpinId, wxDefaultSize,
                                        wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP);
    intervalRow->Add(intervalSpin_, 0, wxEXPAND | wxALL, 0);
    acquisitionGrid_->Add(intervalRow, 0, wxEXPAND);

    // Fills the label column so that the sample count stands under the fields. The grid now has
    // cells 0 to 3 for duration and interval and 4 and 5 for this row; the online panel inserts
    // its options from index 4 on and depends on this layout.
    acquisitionGrid_->AddSpacer(5);
    sampleCount_ = new wxStaticText(owner, kSampleCountId, wxString());
    acquisitionGrid_->Add(sampleCount_, 0, labelFlags, 5);
    // Called from the constructor, this runs the base version even for an online panel, whose own
    // part does not exist yet.
    UpdateSampleCount();
    box->Add(acquisitionGrid_, 0, wxEXPAND | wxALL, 0);
    GetSizer()->Add(box, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
}

// Fills all fields from the data set. SetChannelScale and SetChannelPosition are used for the
// channels, so the same values are written back and the channel records are brought in line with
// the fields.
void OscilloscopeControlPanel::InitFromScopeData()
{
    if (data_ == nullptr)
        return;
    for (uint32_t c = 0; c < channels_.size(); ++c) {
        ChannelControls& controls = channels_[c];
        const zkx::ScopeChannelInfo info = data_->GetChannelInfo(c);
        controls.signal->SetChoices({wxString(info.name)});
        // Channel ID 0 means that no signal is assigned: the row is blanked and locked and its
        // visibility box cleared.
        if (data_->GetChannelID(c) != 0) {
            // The units come before the values, because SetChannelScale stores a per-division text
            // made from the scale field. It also stores the position field as it stands, which the
            // SetChannelPosition call after it then puts right.
            controls.scale->SetUnit(wxString(info.unit) + "/" + scope::texts::Div.GetText());
            controls.position->SetUnit(scope::texts::Div.GetText());
            SetChannelScale(data_->GetChannelScale(c), c);
            SetChannelPosition(data_->GetChannelPosition(c), c);
            controls.show->SetValue(data_->IsChannelVisible(c));
        } else {
            ShowChannelOff(controls);
            controls.show->SetValue(false);
        }
    }
    interval_->SetValue(data_->GetSampleInterval());
    const scope::FieldValue duration = scope::DurationFieldValue(data_->GetDuration());
    SetDurationField(duration.value, duration.unit);
    // Shown in plain seconds without choosing a larger unit: 120 seconds per division appear as
    // 120 s/div, not as 2 min/div.
    timeScale_->SetValue(data_->GetTimePerDiv());
    timeScale_->SetUnit(WithDiv("s/"));
    timePosition_->SetValue(data_->GetTimeOffset());
    timePosition_->SetUnit(WithDiv(wxString()));
    UpdateSampleCount();
}

// The signal choice stays usable, since it is the way to switch the channel on again. The
// visibility box is locked but keeps its tick; a caller that wants it cleared does so itself.
void OscilloscopeControlPanel::ShowChannelOff(ChannelControls& controls)
{
    ShowEmpty(controls.scale);
    controls.scale->Disable();
    controls.scaleSpin->Disable();
    ShowEmpty(controls.position);
    controls.position->Disable();
    controls.positionSpin->Disable();
    controls.show->Disable();
}

void OscilloscopeControlPanel::ShowSampleCount(uint32_t count)
{
    // The width of 5 is a minimum: 42 is padded with three blanks, while 123456 is shown in full
    // and only takes more room.
    sampleCount_->SetLabel(scope::texts::Samples.Format1(wxString::Format("%5u", count).ToStdWstring()));
}

void OscilloscopeControlPanel::UpdateSampleCount()
{
    ShowSampleCount(data_ != nullptr ? data_->GetSampleCount() : 0);
}

// Nothing to do for a fixed recording: InitFromScopeData offers just the channel's own signal as
// the single choice. The online panel overrides this.
void OscilloscopeControlPanel::OnSignalEvent(wxCommandEvent&) {}

// The signal choices count as acquisition settings, because another signal needs another
// recording. Scales, positions and the time axis are left alone, as they only change the view.
void OscilloscopeControlPanel::EnableAcquisitionControls(bool enable)
{
    for (ChannelControls& controls : channels_)
        controls.signal->Enable(enable);
    for (wxWindow* window : std::initializer_list<wxWindow*>{duration_, durationSpin_, interval_, intervalSpin_})
        window->Enable(enable);
}

void OscilloscopeControlPanel::EnableTimeControls(bool enable)
{
    EnableScopeTimeControls({timeScale_, timeScaleSpin_, timePosition_, timePositionSpin_}, enable);
}

void OscilloscopeControlPanel::SetTimeScaleField(double shown, const wxString& unitBeforeDiv)
{
    timeScale_->SetValue(shown);
    timeScale_->SetUnit(WithDiv(unitBeforeDiv));
}

void OscilloscopeControlPanel::SetDurationField(double shown, const wxString& unit)
{
    duration_->SetValue(shown);
    duration_->SetUnit(unit);
}

void OscilloscopeControlPanel::CorrectTimeScaleField()
{
    // An empty result means that the entry is within bounds, and the field then keeps both the
    // number and the unit as typed.
    if (const auto corrected = scope::CorrectTimeScale(GetTimeScaleSetting()))
        SetTimeScaleField(corrected->value, corrected->unit);
}

void OscilloscopeControlPanel::CorrectDurationField()
{
    if (const auto corrected = scope::CorrectDuration(GetDurationSetting()))
        SetDurationField(corrected->value, corrected->unit);
}

void OscilloscopeControlPanel::CorrectIntervalField()
{
    const double corrected = scope::CorrectInterval(GetIntervalSetting(), minimumInterval_);
    // Leaves a valid entry untouched. An entry that is NaN differs from any result, so it is
    // replaced too.
    if (corrected != GetIntervalSetting())
        interval_->SetValue(corrected);
}

// Copies the row's fields into the channel record, starting from the stored record so that name
// and unit survive. It checks neither data_ nor the index; both setters do so before they call it,
// and they set the field first because it is read here.
void OscilloscopeControlPanel::UpdateChannelRecord(uint32_t channel)
{
    const ChannelControls& controls = channels_[channel];
    zkx::ScopeChannelInfo info = data_->GetChannelInfo(channel);
    info.scaling = controls.scale->GetValue();
    info.offset = controls.position->GetValue();
    // The position field of a channel that is off holds NaN; the record gets the centre line
    // instead.
    if (std::isnan(info.offset))
        info.offset = 0;
    info.perDivision = PerDivisionText(*controls.scale);
    data_->SetChannelInfo(channel, info);
}

void OscilloscopeControlPanel::SetChannelScale(double value, uint32_t channel)
{
    if (data_ == nullptr || channel >= channels_.size())
        return;
    // Written as a negation so that NaN is caught as well: 0, -5 and NaN all become 1.0, whereas a
    // test for value <= 0 would let NaN through.
    if (!(value > 0))
        value = 1.0;
    channels_[channel].scale->SetValue(value);
    data_->SetChannelScale(channel, value);
    UpdateChannelRecord(channel);
}

void OscilloscopeControlPanel::SetChannelPosition(double value, uint32_t channel)
{
    if (data_ == nullptr || channel >= channels_.size())
        return;
    channels_[channel].position->SetValue(value);
    data_->SetChannelPosition(channel, value);
    UpdateChannelRecord(channel);
}

// All changes of the time position end here. The limits depend on the duration and the time per
// division, so handlers that change one of these call it again with the field's present value. The
// duration is taken from the data set, but the time per division from the field, which must
// therefore be set before.
void OscilloscopeControlPanel::SetTimePosition(double value)
{
    if (data_ == nullptr)
        return;
    const double position = scope::ClampTimePosition(value, data_->GetDivisionsX(), data_->GetDuration(),
                                                     data_->GetDurationTolerance(), GetTimeScaleSetting());
    timePosition_->SetValue(position);
    data_->SetTimeOffset(position);
}

void OscilloscopeControlPanel::ApplyTimeScale()
{
    if (data_ == nullptr)
        return;
    data_->SetTimePerDiv(GetTimeScaleSetting());
    SetTimePosition(timePosition_->GetValue());
}

void OscilloscopeControlPanel::ApplyTimeScaleStep(const scope::ScopeStep& step)
{
    SetTimeScaleField(step.shown, step.unit);
    ApplyTimeScale();
}

// Takes the edges that were visible before the change, so callers read them before they touch the
// scale. The new time per division is read from the data set, so ApplyTimeScale must have run.
// Callers have checked data_.
void OscilloscopeControlPanel::KeepViewAfterTimeScaleChange(double left, double right)
{
    SetTimePosition(scope::KeepViewAfterTimeScaleChange(left, right, data_->GetDuration(), data_->GetTimePerDiv(),
                                                        data_->GetDivisionsX()));
}

void OscilloscopeControlPanel::FitTimeScaleToDuration()
{
    // Starts from position 0 so that the fitted view begins from a known place; applying the step
    // then clamps the position against the new scale.
    SetTimePosition(0);
    ApplyTimeScaleStep(scope::FitTimeScaleToDuration(GetDurationSetting()));
}

double OscilloscopeControlPanel::GetTimeScaleSetting() const
{
    return scope::TimeScaleSeconds(timeScale_->GetValue(), timeScale_->GetUnit().ToStdWstring(),
                                   scope::texts::Div.GetText());
}

double OscilloscopeControlPanel::GetDurationSetting() const
{
    return scope::DurationSeconds(duration_->GetValue(), duration_->GetUnit().ToStdWstring());
}

double OscilloscopeControlPanel::GetIntervalSetting() const
{
    return interval_->GetValue();
}

uint32_t OscilloscopeControlPanel::GetSampleCountSetting() const
{
    return scope::GetSampleCountSetting(GetDurationSetting(), GetIntervalSetting());
}

// The fields keep what they show, and the getters that read only fields go on working. The online
// panel needs this to save its settings after the document has gone.
void OscilloscopeControlPanel::DetachScopeData()
{
    data_ = nullptr;
}

// Here the duration has priority and the interval gives way. With room for 1000 samples, a
// duration of 100 s needs an interval of about 0.1 s. ShortenDurationToFit is the counterpart for
// a changed interval.
void OscilloscopeControlPanel::RaiseIntervalToFit()
{
    if (data_ == nullptr)
        return;
    const double raised =
        scope::RaiseIntervalToFit(GetIntervalSetting(), GetDurationSetting(), data_->GetMaxNoOfSamples());
    if (raised != GetIntervalSetting())
        interval_->SetValue(raised);
}

void OscilloscopeControlPanel::ShortenDurationToFit()
{
    if (data_ == nullptr)
        return;
    if (const auto step =
            scope::ShortenDurationToFit(GetDurationSetting(), GetIntervalSetting(), data_->GetMaxNoOfSamples()))
        SetDurationField(step->shown, step->unit);
    SetTimePosition(timePosition_->GetValue());
}

void OscilloscopeControlPanel::StepDurationDown()
{
    const scope::ScopeStep& step = scope::kDurationSteps[scope::PreviousDurationIndex(GetDurationSetting())];
    SetDurationField(step.shown, step.unit);
}

void OscilloscopeControlPanel::StepTimeScaleDown()
{
    if (data_ == nullptr)
        return;
    // Both edges must be read before the step is applied, since they follow from the scale and
    // position in the data set.
    const double left = data_->GetTimeLeft();
    const double right = data_->GetTimeRight();
    ApplyTimeScaleStep(
        scope::kTimeScaleSteps[scope::PreviousTimeScaleIndex(GetTimeScaleSetting(), data_->GetSampleInterval())]);
    KeepViewAfterTimeScaleChange(left, right);
}

void OscilloscopeControlPanel::OnTimeScaleChanged(wxCommandEvent&)
{
    if (data_ == nullptr)
        return;
    const double left = data_->GetTimeLeft();
    const double right = data_->GetTimeRight();
    // The typed text has reached only the field so far, so the edges just read still belong to the
    // old scale.
    CorrectTimeScaleField();
    ApplyTimeScale();
    KeepViewAfterTimeScaleChange(left, right);
}

void OscilloscopeControlPanel::OnTimeScaleUp(wxSpinEvent&)
{
    if (data_ == nullptr)
        return;
    // With the whole recording in view, a coarser scale would only add empty space.
    if (scope::ShowsWholeRecording(*data_))
        return;
    const double left = data_->GetTimeLeft();
    const double right = data_->GetTimeRight();
    ApplyTimeScaleStep(scope::kTimeScaleSteps[scope::NextTimeScaleIndex(GetTimeScaleSetting())]);
    KeepViewAfterTimeScaleChange(left, right);
}

void OscilloscopeControlPanel::OnTimeScaleDown(wxSpinEvent&)
{
    StepTimeScaleDown();
}

void OscilloscopeControlPanel::OnTimePositionChanged(wxCommandEvent&)
{
    SetTimePosition(timePosition_->GetValue());
}

void OscilloscopeControlPanel::OnTimePositionUp(wxSpinEvent&)
{
    SetTimePosition(timePosition_->GetValue() + 1);
}

void OscilloscopeControlPanel::OnTimePositionDown(wxSpinEvent&)
{
    SetTimePosition(timePosition_->GetValue() - 1);
}

void OscilloscopeControlPanel::OnDurationChanged(wxCommandEvent&)
{
    // The order matters: the interval is fitted to the corrected duration, and the count is shown
    // once both are settled.
    CorrectDurationField();
    RaiseIntervalToFit();
    UpdateSampleCount();
    SetTimePosition(timePosition_->GetValue());
}

void OscilloscopeControlPanel::OnDurationUp(wxSpinEvent&)
{
    const scope::ScopeStep& step = scope::kDurationSteps[scope::NextDurationIndex(GetDurationSetting())];
    SetDurationField(step.shown, step.unit);
    RaiseIntervalToFit();
    UpdateSampleCount();
    SetTimePosition(timePosition_->GetValue());
}

void OscilloscopeControlPanel::OnDurationDown(wxSpinEvent& event)
{
    StepDurationDown();
    UpdateSampleCount();
    // A shorter duration leaves room for finer sampling, so the interval goes down a step with it.
    // If that gives too many samples, OnIntervalDown shortens the duration once more. It ignores
    // the event, which is only passed to satisfy the signature.
    if (GetIntervalSetting() > minimumInterval_)
        OnIntervalDown(event);
    SetTimePosition(timePosition_->GetValue());
}

void OscilloscopeControlPanel::OnIntervalChanged(wxCommandEvent&)
{
    CorrectIntervalField();
    ShortenDurationToFit();
    UpdateSampleCount();
}

void OscilloscopeControlPanel::OnIntervalUp(wxSpinEvent&)
{
    // Unlike OnIntervalDown, this needs no fitting of the duration, since a longer interval can
    // only lower the number of samples.
    interval_->SetValue(std::min(scope::kMaximumInterval, scope::NextScaleStep(GetIntervalSetting())));
    UpdateSampleCount();
}

void OscilloscopeControlPanel::OnIntervalDown(wxSpinEvent&)
{
    interval_->SetValue(std::max(minimumInterval_, scope::PreviousScaleStep(GetIntervalSetting())));
    ShortenDurationToFit();
    UpdateSampleCount();
}

void OscilloscopeControlPanel::OnContextMenu(wxContextMenuEvent&)
{
    // Built anew for each request, so it goes by the document pointer as it is at that moment.
    zkx::PopupMenu menu(wxGetTopLevelParent(this));
    OscilloscopeMenu::CreateMenu(document_, &menu);
    menu.Popup();
}

// Position and size are accepted but not passed on; the base creates the panel with the defaults
// and leaves the placing to sizers.
OscilloscopeControlPanelOffline::OscilloscopeControlPanelOffline(zkx::ScopeData& data, InverterDocument* document,
                                                                 wxWindow* parent, const wxPoint&, const wxSize&,
                                                                 const wxString& name)
    : OscilloscopeControlPanel(data, document, parent, name)
{
}
