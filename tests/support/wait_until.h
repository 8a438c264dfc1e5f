#pragma once

#include <chrono>
#include <thread>

namespace zktest {

// Polls until done() holds or the time is up; answers done()'s last value.
// For effects another thread finishes after a signal the test can see, such
// as a destructor's body running on after its weak pointers expired.
template <typename Done>
bool WaitUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace zktest
