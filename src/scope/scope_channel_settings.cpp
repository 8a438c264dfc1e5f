/*
 * Writes an oscilloscope column's view to the window settings and hands the stored channel part
 * back through callbacks. Both directions build their entry names with ChannelKey and the caller's
 * key function, so a name changed on one side must change on the other. Restoring covers the
 * channel entries only, not the time values.
 */
#include "scope/scope_channel_settings.h"

#include "zkx/app_ui/window_settings.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/double_with_unit_ctrl.h"

#include <algorithm>
#include <cmath>

namespace {

// The channel number is zero-based and follows the name directly: "Scale" for channel 2 gives
// "Scale2".
wxString ChannelKey(const char* name, uint32_t channel)
{
    return wxString::Format("%s%d", name, static_cast<int>(channel));
}

} // namespace

void SaveScopeViewSettings(wxWindow* panel, const ScopeSettingsKey& key, const ScopeViewSettings& settings)
{
    const auto count = static_cast<uint32_t>(settings.channels.size());
    zkx::WriteWindowInt(panel, key("NumberOfChannels"), static_cast<int>(count));
    for (uint32_t c = 0; c < count; ++c) {
        const ScopeChannelControls& controls = settings.channels[c];
        zkx::WriteWindowLong(panel, key(ChannelKey("ParameterId", c)),
                             settings.signalIdOfChoice(controls.signal->GetValue()));
        zkx::WriteWindowDouble(panel, key(ChannelKey("Scale", c)), controls.scale->GetValue());
        zkx::WriteWindowDouble(panel, key(ChannelKey("Position", c)), controls.position->GetValue());
    }
    zkx::WriteWindowDouble(panel, key("TimeValue"), settings.timeScale.GetValue());
    zkx::WriteWindowString(panel, key("TimeUnit"), settings.timeScale.GetUnit());
    zkx::WriteWindowDouble(panel, key("PositionX"), settings.timePosition);
}

int RestoreChannelSettings(wxWindow* panel, const ScopeSettingsKey& key, uint32_t channelCount,
                           const StoredChannelTarget& target)
{
    int stored = 0;
    zkx::ReadWindowInt(panel, key("NumberOfChannels"), stored);
    // A stored 8 with room for 4 channels becomes 4, and a negative number becomes 0. Entries that
    // an earlier, larger save left beyond the number are not read.
    stored = std::clamp(stored, 0, static_cast<int>(channelCount));
    for (uint32_t c = 0; c < static_cast<uint32_t>(stored); ++c) {
        double position = 0;
        if (zkx::ReadWindowDouble(panel, key(ChannelKey("Position", c)), position))
            target.setPosition(std::isnan(position) ? 0.0 : position, c);
        double scale = 0;
        if (zkx::ReadWindowDouble(panel, key(ChannelKey("Scale", c)), scale))
            target.setScale(std::isnan(scale) ? 1.0 : scale, c);
        // The signal is applied last, after any stored zero line and scale have been handed over.
        int32_t id = 0;
        if (zkx::ReadWindowLong(panel, key(ChannelKey("ParameterId", c)), id))
            target.applySignal(c, id);
    }
    return stored;
}
