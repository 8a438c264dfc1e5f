#pragma once

// What part of a recording the time axis shows. Keeping the newest sample of
// a running recording in view: the time position moves by whole divisions
// until the newest sample lies between the last division line and the right
// edge.

#include <functional>

namespace zkx {
class ScopeData;
}

namespace scope {

// The axis shows the whole recording: a larger time per division would show
// nothing more.
bool ShowsWholeRecording(const zkx::ScopeData& data);

// Applies a time position (clamped by the caller) to the data set.
using SetTimePosition = std::function<void(double)>;

void FollowLatestSample(const zkx::ScopeData& data, const SetTimePosition& setPosition);
// After the time scale stepped down: nothing when the view need not move
// earlier, else as FollowLatestSample.
void FollowLatestSampleBack(const zkx::ScopeData& data, const SetTimePosition& setPosition);

// Whether the time axis keeps the newest sample of a running recording in
// view, as the user's steps along the axis decide. Each online panel of the
// two oscilloscopes keeps one.
class ScopeFollowing {
public:
    bool IsOn() const { return on_; }
    void Start() { on_ = true; }
    // The view stepped towards the start: the user looks back on his own.
    void MovedTowardsStart() { on_ = false; }
    // The view stepped towards the newest sample: once it is in view again,
    // a rolling recording is followed again and any other is not.
    void MovedTowardsNewest(const zkx::ScopeData& data);
    // After the time scale stepped down: a followed running recording keeps
    // its newest sample in view.
    void KeepNewestAfterZoomIn(const zkx::ScopeData& data, const SetTimePosition& setPosition) const;

private:
    bool on_ = false;
};

} // namespace scope
