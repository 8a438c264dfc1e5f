#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The firmware file's version from a -u text: "a.b" with decimal numbers of
// 0 to 65535 gives a << 16 | b; anything else (no ".", letters, empty
// parts) is malformed (E133), and a malformed version stops the update.
std::optional<uint32_t> ParseFirmwareVersion(std::wstring_view text);

// The device's version as the log shows it: "%02d.%02d" of its high and low
// 16 bits.
std::wstring FormatFirmwareVersion(uint32_t version);

// What the firmware job does once the device's version is known.
enum class FirmwareVersionDecision {
    kSkipEqual,      // log "Firmware update not necessary."; OK, nothing flashed
    kFlash,          // the device is older: flash
    kAskOverwrite,   // the device is newer and a person watches: ask; Yes
                     // flashes, any other answer is OK without flashing
    kRefuseNewer,    // the device is newer and nobody watches: the question goes to
                     // the log as an error, Cancel, nothing flashed
};

// Compared as unsigned numbers. unattended: a batch run, where nobody could
// answer the question.
FirmwareVersionDecision DecideFirmwareUpdate(uint32_t fileVersion, uint32_t deviceVersion, bool unattended);

} // namespace app
