#include "diagnostics/model/device_info_ids.h"

namespace diagnostics {

namespace {

// The vendor whose drives carry the extra identification row.
constexpr wchar_t kExtraRowVendor[] = L"Halvet";
constexpr zkx::NativeID kExtraRowId = 0x5000C;
constexpr wchar_t kUnsetMacAddress[] = L"FF:FF:FF:FF:FF:FF";
constexpr int kVersionAccessLevel = 4;

} // namespace

DeviceInfoGrids ListDeviceInfoIds(const DeviceInfoFacts& facts)
{
    DeviceInfoGrids grids;
    grids.identification.push_back(0x50020);
    if (facts.vendor == kExtraRowVendor)
        grids.identification.push_back(kExtraRowId);
    for (zkx::NativeID id : {0x50001, 0x50002, 0xC0001, 0xC0003, 0x50003, 0xC0002, 0x50004, 0x50005, 0x5000A, 0x50006,
                             0x50008, 0x50009, 0x50007, 0x50032, 0x50033, 0x50034, 0x50035, 0x50037, 0x50038, 0x50039,
                             0x5003A, 0x5003B, 0x5003C})
        grids.identification.push_back(id);
    if (facts.moduleType != 0) {
        grids.identification.push_back(kModuleTypeId);
        if (facts.macAddress != kUnsetMacAddress)
            grids.identification.push_back(kMacAddressId);
    }
    for (zkx::NativeID id = 0x40001; id <= 0x40007; ++id)
        grids.operatingData.push_back(id);
    for (zkx::NativeID id : {0x1E0013, 0x1E0014, 0x1E0015})
        grids.operatingData.push_back(id);
    if (facts.hasProgramVersion && facts.accessLevel >= kVersionAccessLevel)
        grids.version.push_back(kProgramVersionId);
    return grids;
}

} // namespace diagnostics
