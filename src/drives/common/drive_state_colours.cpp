/*
 * Turns a drive state into the text, background and unknown mark of a state field. StateColour
 * decides which states are known, and the connection decides whether the colour is used.
 */
#include "drives/common/drive_state_colours.h"

namespace drives {
namespace {

constexpr zk::Colour kLightGreen{152, 255, 152};
constexpr zk::Colour kGreen{0, 255, 0};
constexpr zk::Colour kDarkGreen{0, 176, 80};
constexpr zk::Colour kCyan{0, 255, 255};
constexpr zk::Colour kRed{255, 64, 64};
constexpr zk::Colour kOrange{255, 128, 0};
constexpr zk::Colour kWhite{255, 255, 255};
constexpr uint32_t kRunningState = 3;
constexpr uint32_t kRunningWithSpeedState = 7;

// No colour means the state is unknown. State 7 is among these: it serves only as a text number
// for state 3.
std::optional<zk::Colour> StateColour(uint32_t state, bool speedIsZero)
{
    switch (state) {
    case 2: return kLightGreen;
    case 3: return speedIsZero ? kGreen : kDarkGreen;
    case 4: return kCyan;
    case 5:
    case 8: return kRed;
    case 0:
    case 1:
    case 6:
    case 9:
    case 10:
    case 11: return kOrange;
    default: return std::nullopt;
    }
}

} // namespace

zkx::DriveStateDisplay ComputeDriveStateDisplay(uint32_t state, bool connected, bool speedIsZero,
                                                const std::function<std::wstring(uint32_t)>& stateText)
{
    zkx::DriveStateDisplay display;
    const std::optional<zk::Colour> colour = StateColour(state, speedIsZero);
    // An unknown state is white even while disconnected, and its text stays empty because
    // stateText is not asked.
    if (!colour) {
        display.unknownState = true;
        display.background = kWhite;
        return display;
    }
    // Connected in state 3 with speed gives the text of state 7 on dark green; disconnected, the
    // text of state 3 remains.
    const bool runningWithSpeed = connected && state == kRunningState && !speedIsZero;
    display.text = stateText(runningWithSpeed ? kRunningWithSpeedState : state);
    // While disconnected the background stays unset, which leaves the choice to the caller.
    if (connected)
        display.background = colour;
    return display;
}

} // namespace drives
