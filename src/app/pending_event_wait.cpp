#include "app/pending_event_wait.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>

namespace {

constexpr unsigned kStepMs = 1;

} // namespace

bool WaitHandlingEvents(const std::function<bool()>& done, unsigned limitMs)
{
    using Clock = std::chrono::steady_clock;
    // The clock, not a count of sleeps, ends the wait: a loaded machine
    // sleeps longer than asked.
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        if (done())
            return true;
        if (Clock::now() >= end)
            return false;
        wxMilliSleep(kStepMs);
    }
}
