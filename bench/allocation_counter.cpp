#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace bench {
namespace {

std::atomic<bool> counting{false};
std::atomic<size_t> held{0};
std::atomic<size_t> peak{0};

void Count(void* memory)
{
    if (memory == nullptr || !counting.load(std::memory_order_relaxed))
        return;
    const size_t now = held.fetch_add(malloc_usable_size(memory)) + malloc_usable_size(memory);
    size_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

// Memory taken before counting began is not counted when it goes either.
void Uncount(void* memory)
{
    if (memory == nullptr || !counting.load(std::memory_order_relaxed))
        return;
    const size_t size = malloc_usable_size(memory);
    size_t now = held.load();
    while (!held.compare_exchange_weak(now, now > size ? now - size : 0)) {
    }
}

} // namespace

size_t PeakMemoryOf(const std::function<void()>& body)
{
    held = 0;
    peak = 0;
    counting = true;
    body();
    counting = false;
    return peak.load();
}

void* CountingMalloc(size_t size)
{
    void* memory = std::malloc(size);
    Count(memory);
    return memory;
}

// Kept out of line: inlined into a replaced operator delete, it lets the
// compiler pair a free with the operator new it sees and warn of a mismatch
// that is none, since this file's new allocates with malloc too.
[[gnu::noinline]] void CountingFree(void* memory)
{
    Uncount(memory);
    std::free(memory);
}

void* CountingRealloc(void* memory, size_t size)
{
    Uncount(memory);
    void* moved = std::realloc(memory, size);
    Count(moved != nullptr ? moved : memory);
    return moved;
}

} // namespace bench

void* operator new(size_t size)
{
    if (void* memory = bench::CountingMalloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* operator new[](size_t size)
{
    return operator new(size);
}

// The non-throwing forms too: otherwise the library's allocates and ours
// frees, which the sanitizer rightly reports as a mismatch.
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return bench::CountingMalloc(size == 0 ? 1 : size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return bench::CountingMalloc(size == 0 ? 1 : size);
}

void operator delete(void* memory) noexcept
{
    bench::CountingFree(memory);
}

void operator delete[](void* memory) noexcept
{
    bench::CountingFree(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    bench::CountingFree(memory);
}

void operator delete[](void* memory, size_t) noexcept
{
    bench::CountingFree(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    bench::CountingFree(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    bench::CountingFree(memory);
}
