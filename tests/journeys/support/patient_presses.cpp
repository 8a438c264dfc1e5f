/*
 * Alternates a press with a wait for its effect until that shows or the limit is used up; nothing
 * is pressed if it already shows.
 */
#include "journeys/support/patient_presses.h"

#include "support/wait_until.h"

#include <algorithm>

namespace zktest {

bool PressUntil(const std::function<bool()>& press, const std::function<bool()>& taken,
                std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + limit;
    std::chrono::milliseconds wait(2000);
    while (!taken()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left <= std::chrono::milliseconds::zero())
            return false;
        press();
        // A limit of 10 s gives waits of about 2, 4 and the remaining 4 s.
        if (WaitUntil(taken, std::min(wait, left)))
            return true;
        wait *= 2;
    }
    return true;
}

} // namespace zktest
