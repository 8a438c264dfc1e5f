/*
 * Prints two lists of side bar ids, as the zkprobe command sidebar-ids. The first line holds what
 * CollectSideBarIds makes of the given ids and one bit out of the feature bytes; the second holds
 * the defaults for the chosen family and name and does not depend on the ids given. The arguments
 * are all read before either line is printed, so a usage error comes without a list, and options
 * and ids may be mixed.
 */
#include "probe.h"

#include "app/model/side_bar_rules.h"
#include "drives/dravik/document/dravik_family.h"
#include "drives/solvane/document/solvane_family.h"
#include "zk/value/number_parse.h"

#include <cstdio>

namespace {

using zkprobe::Args;
using zkprobe::Command;
using zkprobe::MakeCommand;

std::wstring HexShort(zkx::NativeID id)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%X", id);
    return text;
}

std::wstring Join(const std::vector<zkx::NativeID>& ids)
{
    std::wstring line;
    for (const zkx::NativeID id : ids)
        line += (line.empty() ? L"" : L" ") + HexShort(id);
    return line;
}

// HEX is the feature block from byte 0, two digits a byte; only byte 7 counts.
bool ReadRelocatedBit(const std::wstring& hex, bool& relocated)
{
    if (hex.size() % 2 != 0)
        return false;
    uint64_t byte7 = 0;
    // Each pair must be valid hex although one counts: byte 7 is at characters 14 and 15, so
    // 0000000000000004 sets the flag. A shorter block is accepted and leaves byte7 at 0.
    for (size_t i = 0; i < hex.size(); i += 2) {
        const zk::UInt64ParseResult byte = zk::ParseUInt64Text(hex.substr(i, 2), 16, 0);
        if (byte.error || !byte.complete)
            return false;
        if (i == 14)
            byte7 = byte.value;
    }
    relocated = (byte7 & 0x04) != 0;
    return true;
}

// The ids as the side bar would hold them after the exchange and the
// duplicate rule, then the list of an empty store.
int RunSideBarIds(const Command& command, const Args& args)
{
    bool relocated = false;
    const zkx::DriveFamily* family = &dravik::DravikFamily::Instance();
    std::wstring name = L"SideBar";
    std::vector<zkx::NativeID> ids;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        // An option in last place has no value, falls through to the id branch and is reported as
        // not an id.
        const bool hasValue = i + 1 < args.size();
        if (arg == L"--features" && hasValue) {
            if (!ReadRelocatedBit(args[++i], relocated))
                return zkprobe::UsageError(command, L"the features are no hex bytes");
        } else if (arg == L"--family" && hasValue) {
            const std::wstring& value = args[++i];
            if (value == L"dravik")
                family = &dravik::DravikFamily::Instance();
            else if (value == L"solvane")
                family = &Solvane::SolvaneFamily::Of(false);
            else
                return zkprobe::UsageError(command, L"the family is dravik or solvane");
        } else if (arg == L"--name" && hasValue) {
            name = args[++i];
        } else {
            const zk::UInt64ParseResult id = zk::ParseUInt64Text(arg, 10, 0);
            // Ids are read in decimal but printed in hexadecimal, so 256 appears as 0x100. The
            // bound keeps the cast from a 64-bit value from cutting off high bits.
            if (id.error || !id.complete || id.value > UINT32_MAX)
                return zkprobe::UsageError(command, L"not an id: " + arg);
            ids.push_back(static_cast<zkx::NativeID>(id.value));
        }
    }
    zkprobe::Print(Join(app::CollectSideBarIds(ids, relocated)));
    zkprobe::Print(L"default=" + Join(app::DefaultSideBarIds(family->Capabilities().defaultSideBarIds, name)));
    return zkprobe::kSuccess;
}

const zkprobe::Registration sideBarIds(MakeCommand(
    "sidebar-ids", "[--features HEX] [--family dravik|solvane] [--name NAME] ID...", RunSideBarIds));

} // namespace
