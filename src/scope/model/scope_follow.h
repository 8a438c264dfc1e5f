#pragma once

// Keeping the newest sample of a running recording in view: the time
// position moves by whole divisions until the newest sample lies between
// the last division line and the right edge.

#include <functional>

namespace zkx {
class ScopeData;
}

namespace scope {

// Applies a time position (clamped by the caller) to the data set.
using SetTimePosition = std::function<void(double)>;

void FollowLatestSample(const zkx::ScopeData& data, const SetTimePosition& setPosition);
// After the time scale stepped down: nothing when the view need not move
// earlier, else as FollowLatestSample.
void FollowLatestSampleBack(const zkx::ScopeData& data, const SetTimePosition& setPosition);

} // namespace scope
