#pragma once

// One channel's row in an oscilloscope's settings column: the signal choice,
// the value per division and the zero line with their spin buttons, and the
// show box. The device and the internal oscilloscope number, make and fill
// these rows alike; each panel only lays them out and handles them.

#include "zk/restext/res_text.h"
#include "zkx/scope/scope_channel_info.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class wxCheckBox;
class wxCommandEvent;
class wxWindow;
namespace zkx {
class ChoiceCtrl;
class DoubleWithUnitCtrl;
class ScopeData;
class SpinButton;
} // namespace zkx

// Channel c's controls have the ids 6059 + 6c onwards; the range ends below
// 6179, so a settings column serves at most 20 channels.
namespace scope_channel_ids {
inline constexpr int kStart = 6059;
inline constexpr int kPerChannel = 6;
inline constexpr int kEnd = 6179;
inline constexpr uint32_t kMaximumChannels = (kEnd - kStart) / kPerChannel;
} // namespace scope_channel_ids

struct ScopeChannelControls {
    int signalId = 0;
    zkx::ChoiceCtrl* signal = nullptr;
    int scaleId = 0;
    zkx::DoubleWithUnitCtrl* scale = nullptr;
    int scaleSpinId = 0;
    zkx::SpinButton* scaleSpin = nullptr;
    int positionId = 0;
    zkx::DoubleWithUnitCtrl* position = nullptr;
    int positionSpinId = 0;
    zkx::SpinButton* positionSpin = nullptr;
    int showChannelCheckBoxId = 0;
    wxCheckBox* show = nullptr;
};

// The texts of a row, each oscilloscope's own.
struct ScopeChannelTexts {
    const zkx::ResText& helpSignal;
    const zkx::ResText& helpScale;
    const zkx::ResText& helpPosition;
    const zkx::ResText& tipShow;
    // The "div" text the fields' widths are measured with.
    wxString div;
};

// Creates channel c's controls in owner (its static box), in tab order, with
// the channel's colour on the choice and widths measured in panel's font.
// Laying them out is the caller's.
ScopeChannelControls MakeScopeChannelControls(wxWindow* panel, wxWindow* owner, uint32_t channel,
                                              const ScopeChannelTexts& texts);

// What a row's controls do: each panel's own setters and scale series.
struct ScopeChannelActions {
    std::function<void(wxCommandEvent&)> signalChosen;
    std::function<void(double, uint32_t)> setScale;
    std::function<void(double, uint32_t)> setPosition;
    double (*nextScale)(double);
    double (*previousScale)(double);
    std::function<void(uint32_t, bool)> show;
};

// Binds channel c's row on the panel (the controls sit in a static box, so
// their events climb to it): a typed scale or zero line goes to its setter,
// a scale spin steps along the series, a zero-line spin by half a division.
void BindScopeChannelRow(wxWindow* panel, const ScopeChannelControls& row, uint32_t channel,
                         const ScopeChannelActions& actions);

// The channel one of whose controls has id, or -1.
int ScopeChannelOfId(const std::vector<ScopeChannelControls>& channels, int id);

// The channel record's value per division: the scale field's text, a blank
// and its unit.
std::wstring PerDivisionText(const zkx::DoubleWithUnitCtrl& scale);

// A channel that just got a signal: an empty or not-a-number scale becomes
// 1, an empty or not-a-number zero line 0.
void FillEmptyChannelFields(const ScopeChannelControls& controls);

// The record of channel c showing a signal: its name, unit and precision, the
// channel's colour, the scaling and offset of the current record and the
// scale field's value per division.
zkx::ScopeChannelInfo ChannelRecordOf(const std::wstring& name, const std::wstring& unit, int32_t precision,
                                      uint32_t channel, const zkx::ScopeChannelInfo& current,
                                      const zkx::DoubleWithUnitCtrl& scale);

// The entry the row's signal choice shows, when it lies in a list of count.
std::optional<size_t> ChosenSignal(const ScopeChannelControls& row, size_t count);

// The focus passes on from the row's signal choice to the next control: it
// leaves a field that went grey, or enters one that just came alive.
void MoveFocusPastSignal(const ScopeChannelControls& row);

// The first channel's signal choice takes the focus.
void FocusFirstSignal(const std::vector<ScopeChannelControls>& channels);

// Scales and zero lines that the data set changed on its own (auto scaling)
// go back through the panel's setter for every channel whose field is
// enabled and shows another value.
void SyncChannelScales(const std::vector<ScopeChannelControls>& channels, const zkx::ScopeData& data,
                       const std::function<void(double, uint32_t)>& setScale);
void SyncChannelPositions(const std::vector<ScopeChannelControls>& channels, const zkx::ScopeData& data,
                          const std::function<void(double, uint32_t)>& setPosition);
