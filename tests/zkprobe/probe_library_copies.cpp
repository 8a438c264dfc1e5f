/*
 * Finds the file each binding loaded by comparing the pool's loaded files before and after take(),
 * so a file that was loaded earlier is never reported.
 */
#include "probe_library_copies.h"

#include "probe.h"

#include <vector>

namespace zkprobe {

void PrintCopiesTaken(const zk::LibraryCopyPool& pool, uint64_t count, const std::function<std::wstring()>& take)
{
    for (uint64_t i = 0; i < count; ++i) {
        std::vector<bool> before;
        for (const std::wstring& file : pool.Files())
            before.push_back(pool.IsLoaded(file));
        const std::wstring note = take();
        std::wstring got = L"none";
        for (std::size_t f = 0; f < pool.Files().size(); ++f) {
            // Should one call load several files, the last in the pool's order is printed.
            if (!before[f] && pool.IsLoaded(pool.Files()[f]))
                got = pool.Files()[f] + note;
        }
        Print(got);
    }
    Print(L"free=" + std::to_wstring(pool.CountUnused()));
}

} // namespace zkprobe
