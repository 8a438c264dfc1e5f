#pragma once

// What the two oscilloscopes' online settings columns keep alike between
// sessions under their window's settings: how many channels there are; per
// channel the chosen signal's id, the scale and the zero line; the time per
// division with its unit and the time position. Each column names its keys
// through its own key function (a drive type's prefix).

#include "scope/scope_channel_controls.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

class wxWindow;

using ScopeSettingsKey = std::function<wxString(const wxString&)>;

struct ScopeViewSettings {
    const std::vector<ScopeChannelControls>& channels;
    // The signal id of a choice index; the "Off" id for none.
    std::function<int32_t(int)> signalIdOfChoice;
    const zkx::DoubleWithUnitCtrl& timeScale;
    double timePosition;
};

void SaveScopeViewSettings(wxWindow* panel, const ScopeSettingsKey& key, const ScopeViewSettings& settings);

// Where restored channel settings go.
struct StoredChannelTarget {
    std::function<void(double, uint32_t)> setPosition;
    std::function<void(double, uint32_t)> setScale;
    std::function<void(uint32_t, int32_t)> applySignal;
};

// The channels below the stored number (at most channelCount), each given its
// zero line (not a number: 0), scale (not a number: 1) and signal, in this
// order and only where stored; answers that number.
int RestoreChannelSettings(wxWindow* panel, const ScopeSettingsKey& key, uint32_t channelCount,
                           const StoredChannelTarget& target);
