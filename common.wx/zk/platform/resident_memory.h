#pragma once

#include <cstddef>

namespace zk {

// The memory the system keeps resident for this process, as a user's
// memory monitor shows it. The peak can be started over, so one step's
// peak shows apart from what the program's start and end touch.
// Bytes resident now; 0 where the system does not tell.
size_t ResidentBytes();
// The most bytes resident since the start or the last ResetResidentPeak.
size_t PeakResidentBytes();
// Starts the peak over from what is resident now; false where the system
// cannot.
bool ResetResidentPeak();

} // namespace zk
