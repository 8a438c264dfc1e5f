#pragma once

// Counts the heap memory a benchmark body holds at its peak, so a read's
// memory shows beside its time. Every operator new of the program is counted,
// and the C allocators of the libraries measured beside ours go through
// CountingMalloc and CountingFree.

#include <cstddef>

namespace bench {

// Starts a measurement: the peak becomes what is held now.
void ResetPeakMemory();
// The most bytes held above the start since ResetPeakMemory.
size_t PeakMemorySinceReset();

void* CountingMalloc(size_t size);
void CountingFree(void* memory);
void* CountingRealloc(void* memory, size_t size);

} // namespace bench
