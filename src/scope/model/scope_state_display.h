#pragma once

// What the online settings column shows for each recording state: which
// controls it enables, its button's label and tool tips and the command the
// button sends next.

#include "model/native_id.h"
#include "zk/restext/res_text.h"

#include <cstdint>

namespace scope {

// The command the acquisition button sends.
enum class ScopeButtonCommand : int32_t { kNone = 0, kStart = 1, kStop = 2, kReset = 3 };

struct ScopeStateDisplay {
    bool acquisitionControls = false;
    bool timeControls = false;
    bool optionBoxes = false;
    bool button = false;
    // Null: an empty label or no tool tip.
    const zkx::ResText* buttonLabel = nullptr;
    const zkx::ResText* buttonTip = nullptr;
    const zkx::ResText* samplesTip = nullptr;
    ScopeButtonCommand command = ScopeButtonCommand::kNone;
    // The view follows the newest sample from now on.
    bool follow = false;
    // False for a state outside 0 to 4, which is shown as state 0.
    bool known = true;
};

ScopeStateDisplay UpdateStateDisplay(int32_t state);

// Entering the ended state from a shown state other than off fits the time
// axis to the duration.
bool FitsTimeScaleOnEntering(int32_t state, int32_t lastShown);

// A change of the drive's scaling or limits reaches the chosen signals while
// no recording has started yet: their sample scaling is applied again.
bool ReappliesSignalsOnNotice(zkx::NativeID notice, int32_t state);

} // namespace scope
