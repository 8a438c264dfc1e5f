/*
 * Creates one oscilloscope channel's row of controls, wires it to a panel and answers questions
 * about it. MakeScopeChannelControls fills a ScopeChannelControls with ids and pointers, and
 * BindScopeChannelRow uses both to turn events into calls of the panel's setters, so a row has to
 * be made before it is bound. The fields themselves hold the entered values: handlers read them
 * when an event arrives, and the sync functions compare them with the data set and hand
 * differences to a setter. The data set is only read here.
 */
#include "scope/scope_channel_controls.h"

#include "shell/document_presentation.h"
#include "scope/scope_help_properties.h"
#include "zkx/scope/scope_data.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/spin_button.h"

#include <wx/checkbox.h>
#include <wx/spinbutt.h>

#include <algorithm>
#include <cmath>

namespace {

// A starting width only; the minimum size set after creation follows measured text instead.
constexpr int kScaleFieldWidth = 60;
constexpr double kPositionSpinStep = 0.5;

// The handlers in BindScopeChannelRow look only at the direction of a spin event, not at the
// button's own count, which the wrap style lets roll over at the end of its range.
zkx::SpinButton* MakeFieldSpin(wxWindow* owner, int id)
{
    return new zkx::SpinButton(owner, id, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP);
}

bool IsEmptyField(const zkx::DoubleWithUnitCtrl& field)
{
    return field.GetValueText().empty() || std::isnan(field.GetValue());
}

// The field and the data getter come in as member pointers, so one loop serves both scales and
// zero lines. A disabled field is left alone even when its value differs.
template <class DataValue>
void SyncChannelFields(const std::vector<ScopeChannelControls>& channels, const zkx::ScopeData& data,
                       zkx::DoubleWithUnitCtrl* ScopeChannelControls::*field, DataValue dataValue,
                       const std::function<void(double, uint32_t)>& set)
{
    // The shorter side sets the limit: with 4 rows and 6 data channels, channels 0 to 3 are
    // compared.
    const auto count = static_cast<uint32_t>(std::min<size_t>(channels.size(), data.GetNoOfChannels()));
    for (uint32_t c = 0; c < count; ++c) {
        const zkx::DoubleWithUnitCtrl* shown = channels[c].*field;
        const double value = (data.*dataValue)(c);
        // The comparison is exact, and NaN differs from everything including itself, so an enabled
        // field that reads NaN leads to a setter call on each sync.
        if (shown->IsEnabled() && shown->GetValue() != value)
            set(value, c);
    }
}

} // namespace

ScopeChannelControls MakeScopeChannelControls(wxWindow* panel, wxWindow* owner, uint32_t channel,
                                              const ScopeChannelTexts& texts)
{
    ScopeChannelControls controls;
    // Channel 2 starts at 6059 + 2 * 6 = 6071 and its show box gets 6076. Channel 19 is the last
    // that fits, with 6173 to 6178.
    const int first = scope_channel_ids::kStart + static_cast<int>(channel) * scope_channel_ids::kPerChannel;
    controls.signalId = first;
    controls.scaleId = first + 1;
    controls.scaleSpinId = first + 2;
    controls.positionId = first + 3;
    controls.positionSpinId = first + 4;
    controls.showChannelCheckBoxId = first + 5;
    wxASSERT(controls.showChannelCheckBoxId < scope_channel_ids::kEnd);

    controls.signal = new zkx::ChoiceCtrl(ScopeHelpProperties(texts.helpSignal), owner, controls.signalId);
    const wxColour colour = GetScopeChannelColour(static_cast<int>(channel));
    controls.signal->SetForegroundColour(colour);
    // The disabled state gets the same colour, so a greyed choice can still be matched to its
    // trace.
    controls.signal->SetDisabledForegroundColour(colour);
    controls.scale = new zkx::DoubleWithUnitCtrl(owner, controls.scaleId, wxString(), wxString(),
                                                 ScopeHelpProperties(texts.helpScale), wxDefaultPosition,
                                                 wxSize(kScaleFieldWidth, -1));
    // A long sample value with the div text gives the least width; -1 leaves the height to the
    // control.
    controls.scale->SetMinSize(wxSize(panel->GetTextExtent("1000.0 WWW/" + texts.div).x, -1));
    controls.scaleSpin = MakeFieldSpin(owner, controls.scaleSpinId);
    controls.position = new zkx::DoubleWithUnitCtrl(owner, controls.positionId, wxString(), wxString(),
                                                    ScopeHelpProperties(texts.helpPosition));
    controls.position->SetMinSize(wxSize(panel->GetTextExtent("-10.0 MM" + texts.div).x, -1));
    controls.positionSpin = MakeFieldSpin(owner, controls.positionSpinId);
    controls.show = new wxCheckBox(owner, controls.showChannelCheckBoxId, wxString(), wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "check");
    // SetValue on a check box sends no event, so the show action does not run for this starting
    // state.
    controls.show->SetValue(true);
    controls.show->SetToolTip(texts.tipShow.GetText());
    return controls;
}

// The handlers copy the control pointers, the channel and the actions, so row and actions may go
// out of scope after this call. The controls themselves must still exist whenever an event reaches
// the panel.
void BindScopeChannelRow(wxWindow* panel, const ScopeChannelControls& row, uint32_t channel,
                         const ScopeChannelActions& actions)
{
    panel->Bind(zkxEVT_CHOICECTRL_CHANGED, actions.signalChosen, row.signalId);
    zkx::DoubleWithUnitCtrl* scale = row.scale;
    zkx::DoubleWithUnitCtrl* position = row.position;
    panel->Bind(
        zkxEVT_TEXTWITHUNIT_CHANGED,
        [scale, channel, set = actions.setScale](wxCommandEvent&) { set(scale->GetValue(), channel); },
        row.scaleId);
    // One handler serves both directions and tells them apart by the event type. It steps from
    // what the field holds at that moment, so a typed scale is where the next step starts.
    const auto scaleStep = [scale, channel, set = actions.setScale, next = actions.nextScale,
                            previous = actions.previousScale](wxSpinEvent& event) {
        const double value = scale->GetValue();
        set(event.GetEventType() == wxEVT_SPIN_UP ? next(value) : previous(value), channel);
    };
    panel->Bind(wxEVT_SPIN_UP, scaleStep, row.scaleSpinId);
    panel->Bind(wxEVT_SPIN_DOWN, scaleStep, row.scaleSpinId);
    panel->Bind(
        zkxEVT_TEXTWITHUNIT_CHANGED,
        [position, channel, set = actions.setPosition](wxCommandEvent&) { set(position->GetValue(), channel); },
        row.positionId);
    // From a zero line of 1.0 a step up asks the setter for 1.5 and a step down for 0.5; the
    // handler does not write the field itself.
    const auto positionStep = [position, channel, set = actions.setPosition](wxSpinEvent& event) {
        const double step = event.GetEventType() == wxEVT_SPIN_UP ? kPositionSpinStep : -kPositionSpinStep;
        set(position->GetValue() + step, channel);
    };
    panel->Bind(wxEVT_SPIN_UP, positionStep, row.positionSpinId);
    panel->Bind(wxEVT_SPIN_DOWN, positionStep, row.positionSpinId);
    panel->Bind(
        wxEVT_CHECKBOX, [channel, show = actions.show](wxCommandEvent& event) { show(channel, event.IsChecked()); },
        row.showChannelCheckBoxId);
}

// The answer is the row's position in the list, found by comparing the six ids of each row in
// turn. In rows numbered from channel 0, 6071 to 6076 all give 2.
int ScopeChannelOfId(const std::vector<ScopeChannelControls>& channels, int id)
{
    for (size_t c = 0; c < channels.size(); ++c) {
        const ScopeChannelControls& controls = channels[c];
        for (const int own : {controls.signalId, controls.scaleId, controls.scaleSpinId, controls.positionId,
                              controls.positionSpinId, controls.showChannelCheckBoxId})
            if (own == id)
                return static_cast<int>(c);
    }
    return -1;
}

std::wstring PerDivisionText(const zkx::DoubleWithUnitCtrl& scale)
{
    return (scale.GetValueText() + " " + scale.GetUnit()).ToStdWstring();
}

// The two fields are tested separately, so a value already entered in one stays when the other is
// filled.
void FillEmptyChannelFields(const ScopeChannelControls& controls)
{
    if (IsEmptyField(*controls.scale))
        controls.scale->SetValue(1.0);
    if (IsEmptyField(*controls.position))
        controls.position->SetValue(0.0);
}

zkx::ScopeChannelInfo ChannelRecordOf(const std::wstring& name, const std::wstring& unit, int32_t precision,
                                      uint32_t channel, const zkx::ScopeChannelInfo& current,
                                      const zkx::DoubleWithUnitCtrl& scale)
{
    // The record starts from its defaults and takes only scaling and offset from current; the
    // colour follows the channel, whichever signal is shown.
    zkx::ScopeChannelInfo record;
    record.name = name;
    record.unit = unit;
    record.precision = precision;
    const wxColour colour = GetScopeChannelColour(static_cast<int>(channel));
    record.colour = {colour.Red(), colour.Green(), colour.Blue()};
    record.scaling = current.scaling;
    record.offset = current.offset;
    record.perDivision = PerDivisionText(scale);
    return record;
}

std::optional<size_t> ChosenSignal(const ScopeChannelControls& row, size_t count)
{
    const int index = row.signal->GetValue();
    // With a count of 5, index 4 is accepted while 5 and -1 give nothing; a count of 0 rejects
    // every index.
    if (index < 0 || static_cast<size_t>(index) >= count)
        return std::nullopt;
    return static_cast<size_t>(index);
}

void MoveFocusPastSignal(const ScopeChannelControls& row)
{
    // Navigate moves on from the window it is called on, in tab order, so the signal choice takes
    // the focus first as the starting point.
    row.signal->SetFocus();
    row.signal->Navigate();
}

void FocusFirstSignal(const std::vector<ScopeChannelControls>& channels)
{
    // The empty test must come before front(). A choice that already has the focus is not given it
    // again.
    if (!channels.empty() && wxWindow::FindFocus() != channels.front().signal)
        channels.front().signal->SetFocus();
}

void SyncChannelScales(const std::vector<ScopeChannelControls>& channels, const zkx::ScopeData& data,
                       const std::function<void(double, uint32_t)>& setScale)
{
    SyncChannelFields(channels, data, &ScopeChannelControls::scale, &zkx::ScopeData::GetChannelScale, setScale);
}

void SyncChannelPositions(const std::vector<ScopeChannelControls>& channels, const zkx::ScopeData& data,
                          const std::function<void(double, uint32_t)>& setPosition)
{
    SyncChannelFields(channels, data, &ScopeChannelControls::position, &zkx::ScopeData::GetChannelPosition,
                      setPosition);
}
