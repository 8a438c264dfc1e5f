#include "app/pending_event_wait.h"

#include "zkx/app_ui/draw_now.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>

namespace {

constexpr unsigned kStepMs = 1;
// Often enough that new lines and uncovered parts show at once to a person,
// rarely enough to cost the wait little.
constexpr std::chrono::milliseconds kDrawInterval(100);

} // namespace

bool WaitHandlingEvents(const std::function<bool()>& done, unsigned limitMs)
{
    using Clock = std::chrono::steady_clock;
    // The clock, not a count of sleeps, ends the wait: a loaded machine
    // sleeps longer than asked.
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(limitMs);
    Clock::time_point drawn = Clock::now();
    for (;;) {
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        if (done())
            return true;
        if (Clock::now() - drawn >= kDrawInterval) {
            zkx::DrawShownWindowsNow();
            drawn = Clock::now();
        }
        if (Clock::now() >= end)
            return false;
        wxMilliSleep(kStepMs);
    }
}
