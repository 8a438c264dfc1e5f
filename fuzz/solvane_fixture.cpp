// Fixture text for the Solvane emulator: a bad line is always named as
// "FILE:LINE: reason", and what is accepted stays within what a drive can
// answer.

#include "fixture.h"
#include "fuzz_fail.h"

#include "frame/ds_services.h"

#include "zk/text_encoding/utf8.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Includes never read, so every error is this file's.
    const emu_host::FileReader none = [](const std::string&) { return std::optional<std::string>(); };
    solvane_emu::Fixture fixture;
    std::string error;
    if (!solvane_emu::ParseFixture(text, "fuzz.fixture", none, fixture, error)) {
        const std::string_view head = "fuzz.fixture:";
        const auto digitsEnd = error.find_first_not_of("0123456789", head.size());
        FuzzCheck(error.starts_with(head) && digitsEnd > head.size() && digitsEnd != std::string::npos &&
                      error.compare(digitsEnd, 2, ": ") == 0,
                  "an error names its file and line");
        return 0;
    }
    for (const auto& [address, drive] : fixture.drives) {
        FuzzCheck(address >= ds_link::kFirstAddress && address <= ds_link::kLastAddress, "addresses 1 to 63");
        FuzzCheck(drive.serial.size() <= ds_link::kMaxSerialBytes && zk::IsValidUtf8(drive.serial),
                  "a serial number fits its answer");
        FuzzCheck(drive.access.size() <= ds_link::kMaxListPairs, "the access list fits a list");
        for (const auto& [key, wave] : drive.waves)
            FuzzCheck(drive.parameters.contains(key) && wave.periodMs > 0, "a wave moves a parameter");
    }
    return 0;
}
