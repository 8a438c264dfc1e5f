/*
 * Reads the process's memory figures from the text of /proc/self/status and resets the peak
 * through /proc/self/clear_refs.
 */
#include "zk/platform/resident_memory.h"

#include <cstdio>
#include <cstring>

namespace zk {
namespace {

// A "Name:   1234 kB" line of /proc/self/status in bytes.
size_t StatusBytes(const char* name)
{
    std::FILE* const status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    const size_t nameLength = std::strlen(name);
    char line[256];
    size_t bytes = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        unsigned long kib = 0;
        // The colon makes the whole name match, not just its beginning. "VmRSS:   1234 kB" gives
        // 1234 * 1024 = 1263616 bytes.
        if (std::strncmp(line, name, nameLength) == 0 && line[nameLength] == ':' &&
            std::sscanf(line + nameLength + 1, "%lu", &kib) == 1) {
            bytes = static_cast<size_t>(kib) * 1024;
            break;
        }
    }
    std::fclose(status);
    return bytes;
}

} // namespace

size_t ResidentBytes()
{
    return StatusBytes("VmRSS");
}

size_t PeakResidentBytes()
{
    return StatusBytes("VmHWM");
}

bool ResetResidentPeak()
{
    // "5" sets the peak to what is resident now.
    std::FILE* const refs = std::fopen("/proc/self/clear_refs", "w");
    if (refs == nullptr)
        return false;
    const bool written = std::fputs("5", refs) >= 0;
    // The text is buffered and may reach the kernel only on closing, so the close must succeed
    // too. It stands first so that it runs even when the write failed.
    return std::fclose(refs) == 0 && written;
}

} // namespace zk
