// Fixture text for the drive emulator: parsing never fails silently (an
// error always names its file and line) and what it accepts stays within the limits
// a drive can answer.

#include "fixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// "FILE:LINE: reason", the file being this one or one it includes (whose
// name may hold anything).
bool NamesFileAndLine(const std::string& error)
{
    for (auto at = error.find(": "); at != std::string::npos; at = error.find(": ", at + 1)) {
        const auto colon = error.rfind(':', at - 1);
        if (colon != std::string::npos && colon + 1 < at &&
            error.find_first_not_of("0123456789", colon + 1) == at)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // An include reads the same text again, so nesting is exercised too.
    const dravik_emu::FileReader read = [&](const std::string&) { return std::optional<std::string>(text); };
    dravik_emu::Fixture fixture;
    std::string error;
    if (!dravik_emu::ParseFixture(text, "fuzz.fixture", read, fixture, error)) {
        if (!NamesFileAndLine(error)) {
            std::fprintf(stderr, "an error without its place: %s\n", error.c_str());
            std::abort();
        }
        return 0;
    }
    for (const auto& [address, drive] : fixture.drives) {
        if (address != 0 && address != 2)
            std::abort();
        for (const auto& [table, reads] : drive.tables) {
            for (const auto& [read, bytes] : reads) {
                if (read == 0 || bytes.size() > dravik_emu::kMaxTableBytes)
                    std::abort();
            }
        }
    }
    return 0;
}
