#pragma once

// The drive's firmware loader: what a drive does between the reset into it
// and its return to the application. It answers only at the download's
// line speed, erases its flash on the start of programming (page writes
// meanwhile answer busy), takes page writes of selector 128 within its
// flash range, tells that range, and goes back to the application on 0x00. A drive reset while
// its flash is erased but not finished comes up in the loader again.

#include "frame/ziv_frame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dravik_emu {

inline constexpr std::uint32_t kLoaderBaudRate = 115200;
// The command that erases the flash for a download; only the loader knows it.
inline constexpr std::uint8_t kStartProgramming = 0x04;

struct LoaderOptions {
    bool enabled = false;
    std::uint32_t restartMs = 1000;
    std::uint32_t eraseMs = 3000;
    std::uint32_t flashStart = 0x10000;
    // One past the last flash byte.
    std::uint32_t flashEnd = 0x20000;
    std::optional<std::uint32_t> failWriteAt;
    // Written after each change of the flash: its bytes from flashStart.
    std::string dumpFile;
};

// Drive results of the loader besides the model's.
enum LoaderResult : uint8_t {
    kLoaderBusy = 46,
    kFlashWriteFailed = 34,
    kOutsideFlash = 30,
};

// The table that answers the flash range: first address and one past the
// last, 32 bits each.
inline constexpr std::uint16_t kFlashRangeTable = 4;

class Loader {
public:
    explicit Loader(LoaderOptions options);

    bool IsEnabled() const { return options_.enabled; }
    bool IsActive() const { return active_; }
    // Whether a request at this line speed reaches the loader; an unknown
    // speed (a line that does not pass it on) always does.
    static bool Hears(std::optional<std::uint32_t> lineSpeed);

    // A reset command of the application: the drive restarts into the loader.
    void EnterFromReset() { active_ = true; }
    // The loader's answer to a request at nowMs, its payload in answer;
    // restart is set when the drive restarts after answering.
    uint8_t Handle(const ziv_link::Request& request, std::uint64_t nowMs, bool& restart, ziv_link::Answer& answer);
    std::uint32_t RestartMs() const { return options_.restartMs; }

private:
    uint8_t Command(uint8_t command, std::uint64_t nowMs, bool& restart);
    uint8_t WriteFlash(const ziv_link::Request& request, std::uint64_t nowMs);
    uint8_t ReadRange(const ziv_link::Request& request, ziv_link::Answer& answer) const;
    void Dump() const;

    LoaderOptions options_;
    std::vector<uint8_t> flash_;
    bool active_ = false;
    // Erased and not yet told the image is complete.
    bool incomplete_ = false;
    std::uint64_t erasedAtMs_ = 0;
};

} // namespace dravik_emu
