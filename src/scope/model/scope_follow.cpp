/*
 * Shifts the visible part of a recording along the time axis until its newest sample is in view.
 * Each move goes through the caller's setPosition and is then read back from the data set, so the
 * callback must update that same data set. A larger time offset shows earlier times, so +1 steps
 * back and -1 steps towards the end. ScopeFollowing holds the one flag that decides whether a
 * running recording is followed.
 */
#include "scope/model/scope_follow.h"

#include "zkx/scope/scope_data.h"

#include <cmath>

namespace scope {

namespace {

// Moves by step while the condition holds and the position changes. A far
// way is first covered in one jump (all but the last steps), so a fine time
// scale over a long recording does not take millions of steps.
template <class Condition>
bool MoveWhile(const zkx::ScopeData& data, const SetTimePosition& setPosition, double step, double stepsAway,
               Condition condition)
{
    const double start = data.GetTimeOffset();
    if (std::isfinite(stepsAway) && stepsAway > 2 && condition())
        setPosition(start + step * (std::floor(stepsAway) - 1));
    while (condition()) {
        const double before = data.GetTimeOffset();
        setPosition(before + step);
        // An unchanged offset means the position was clamped; without this check the loop would
        // not end.
        if (data.GetTimeOffset() == before)
            break;
    }
    return data.GetTimeOffset() != start;
}

bool MoveEarlierToNewest(const zkx::ScopeData& data, const SetTimePosition& setPosition, double newest)
{
    const double divisions = data.GetDivisionsX();
    // With 10 divisions of 1 s, offset -20 and the newest sample at 12 s, this gives 17, so
    // MoveWhile jumps 16 divisions and steps the rest singly.
    const double away = divisions - 1 - newest / data.GetTimePerDiv() - data.GetTimeOffset();
    return MoveWhile(data, setPosition, +1, away, [&] {
        return data.GetTimeRight() > newest && data.GetTimeLastDivision() > newest;
    });
}

} // namespace

bool ShowsWholeRecording(const zkx::ScopeData& data)
{
    return data.GetTimeRight() - data.GetTimeLeft() + data.GetDurationTolerance() >= data.GetDuration();
}

void FollowLatestSample(const zkx::ScopeData& data, const SetTimePosition& setPosition)
{
    const double newest = data.GetLastSampleTime();
    MoveEarlierToNewest(data, setPosition, newest);
    const double tolerance = data.GetDurationTolerance();
    const double away =
        data.GetTimeOffset() - (data.GetDivisionsX() - (newest - tolerance) / data.GetTimePerDiv());
    MoveWhile(data, setPosition, -1, away, [&] { return newest > data.GetTimeRight() + tolerance; });
}

void FollowLatestSampleBack(const zkx::ScopeData& data, const SetTimePosition& setPosition)
{
    // A view that need not move earlier is left alone, even if the newest sample lies beyond its
    // right edge.
    if (!MoveEarlierToNewest(data, setPosition, data.GetLastSampleTime()))
        return;
    FollowLatestSample(data, setPosition);
}

void ScopeFollowing::MovedTowardsNewest(const zkx::ScopeData& data)
{
    // Outside these conditions the flag keeps its value, so a step that does not reach the newest
    // sample changes nothing.
    if (data.GetState() == zkx::ScopeData::eScopeRunning &&
        data.GetLastSampleTime() < data.GetTimeRight() + data.GetDurationTolerance())
        on_ = data.GetRollMode();
}

void ScopeFollowing::KeepNewestAfterZoomIn(const zkx::ScopeData& data, const SetTimePosition& setPosition) const
{
    if (data.GetState() == zkx::ScopeData::eScopeRunning && on_)
        FollowLatestSampleBack(data, setPosition);
}

} // namespace scope
