#pragma once

// Measures the heap memory a benchmark body holds at its peak, so a read's
// memory shows beside its time. Every operator new of the program goes
// through the counter, and so do the C allocators of the libraries measured
// beside ours (CountingMalloc and CountingFree). Counting is on only inside
// PeakMemoryOf, so the timed runs pay nothing for it.

#include <cstddef>
#include <functional>

namespace bench {

// Runs body once with counting on; answers the most bytes it held at once.
size_t PeakMemoryOf(const std::function<void()>& body);

void* CountingMalloc(size_t size);
void CountingFree(void* memory);
void* CountingRealloc(void* memory, size_t size);

} // namespace bench
