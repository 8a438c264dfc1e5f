/*
 * Plays the loader's side of a firmware download against an in-memory image of the flash. Each
 * request is judged by its service and table, then by the state earlier commands left: an erase
 * opens the image for page writes, and the command back to the application closes it again. Handle
 * checks neither the line speed nor whether the loader is active, so both are left to the caller.
 */
#include "loader.h"

#include <algorithm>
#include <cstdio>

namespace dravik_emu {
namespace {

using ziv_link::Service;

constexpr uint16_t kLoaderCommandTable = 3;
constexpr uint8_t kFlashSelector = 128;
constexpr uint8_t kBackToApplication = 0x00;
constexpr uint8_t kResetCommands[] = {0x80, 0xC0, 0xC2};
constexpr uint8_t kLoaderOk = 0;
constexpr uint8_t kLoaderNotSupported = 31;
constexpr uint8_t kLoaderInvalidRequest = 32;

} // namespace

// A range whose end is not above its start gives an empty flash; the bare unsigned difference
// would wrap to a huge size.
Loader::Loader(LoaderOptions options)
    : options_(std::move(options)), flash_(options_.flashEnd > options_.flashStart ? options_.flashEnd - options_.flashStart : 0, 0xFF)
{
}

bool Loader::Hears(std::optional<std::uint32_t> lineSpeed)
{
    return !lineSpeed || *lineSpeed == kLoaderBaudRate;
}

uint8_t Loader::Handle(const ziv_link::Request& request, std::uint64_t nowMs, bool& restart, ziv_link::Answer& answer)
{
    switch (static_cast<Service>(request.service)) {
    case Service::kOnline:
    case Service::kLogin:
        return kLoaderOk;
    case Service::kReadTable:
        return ReadRange(request, answer);
    case Service::kWriteTable:
    case Service::kWriteReadTable:
        if (request.table != kLoaderCommandTable || request.length == 0)
            return kLoaderNotSupported;
        return Command(request.payload[0], nowMs, restart);
    case Service::kWritePage:
        return WriteFlash(request, nowMs);
    default:
        return kLoaderNotSupported;
    }
}

uint8_t Loader::Command(uint8_t command, std::uint64_t nowMs, bool& restart)
{
    if (command == kStartProgramming) {
        // The bytes are cleared at once; the erase time exists only as the wait WriteFlash
        // measures from erasedAtMs_.
        std::fill(flash_.begin(), flash_.end(), 0xFF);
        incomplete_ = true;
        erasedAtMs_ = nowMs;
        Dump();
        return kLoaderOk;
    }
    if (command == kBackToApplication) {
        // Cleared so that the next download must erase again before it can write.
        incomplete_ = false;
        active_ = false;
        restart = true;
        return kLoaderOk;
    }
    if (std::count(std::begin(kResetCommands), std::end(kResetCommands), command)) {
        // A flash left half-written only holds the loader.
        active_ = incomplete_;
        restart = true;
        return kLoaderOk;
    }
    return kLoaderInvalidRequest;
}

uint8_t Loader::WriteFlash(const ziv_link::Request& request, std::uint64_t nowMs)
{
    if (request.table != kFlashSelector)
        return kLoaderNotSupported;
    // Flash that was not erased cannot be written.
    if (!incomplete_)
        return kFlashWriteFailed;
    // Erased at 1000 with 3000 ms to wait, a write at 3999 is busy and one at 4000 goes through.
    if (nowMs < erasedAtMs_ + options_.eraseMs)
        return kLoaderBusy;
    const std::uint64_t start = request.address;
    // Summed in 64 bits, so an address near the top of 32 bits cannot wrap back into the range.
    const std::uint64_t end = start + request.length;
    if (start < options_.flashStart || end > options_.flashEnd)
        return kOutsideFlash;
    // The page fails as a whole, before any byte is copied.
    if (options_.failWriteAt && *options_.failWriteAt >= start && *options_.failWriteAt < end)
        return kFlashWriteFailed;
    std::copy_n(request.payload.begin(), request.length, flash_.begin() + (start - options_.flashStart));
    Dump();
    return kLoaderOk;
}

uint8_t Loader::ReadRange(const ziv_link::Request& request, ziv_link::Answer& answer) const
{
    if (request.table != kFlashRangeTable)
        return kLoaderNotSupported;
    const std::uint32_t words[] = {options_.flashStart, options_.flashEnd};
    answer.length = 0;
    for (const std::uint32_t word : words) {
        // Low byte first: 0x12345678 goes out as 78 56 34 12.
        for (int shift = 0; shift < 32; shift += 8)
            answer.payload[answer.length++] = static_cast<uint8_t>(word >> shift);
    }
    return kLoaderOk;
}

void Loader::Dump() const
{
    if (options_.dumpFile.empty())
        return;
    // The whole image is rewritten each time; a file that cannot be opened leaves the answer
    // unchanged.
    if (std::FILE* file = std::fopen(options_.dumpFile.c_str(), "wb")) {
        std::fwrite(flash_.data(), 1, flash_.size(), file);
        std::fclose(file);
    }
}

} // namespace dravik_emu
