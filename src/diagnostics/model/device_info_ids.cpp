#include "diagnostics/model/device_info_ids.h"

namespace diagnostics {

namespace {

// The vendor whose drives carry the extra identification row.
constexpr wchar_t kExtraRowVendor[] = L"Halvet";
constexpr wchar_t kUnsetMacAddress[] = L"FF:FF:FF:FF:FF:FF";
constexpr int kVersionAccessLevel = 4;

} // namespace

DeviceInfoGrids ListDeviceInfoIds(const DeviceInfoFacts& facts)
{
    DeviceInfoGrids grids;
    grids.identification.push_back(zkx::kDeviceNameId);
    if (facts.vendor == kExtraRowVendor)
        grids.identification.push_back(zkx::kDeviceTypeTextId);
    grids.identification.insert(grids.identification.end(), kIdentificationIds.begin(), kIdentificationIds.end());
    if (facts.moduleType != 0) {
        grids.identification.push_back(kModuleTypeId);
        if (facts.macAddress != kUnsetMacAddress)
            grids.identification.push_back(kMacAddressId);
    }
    grids.operatingData.assign(kOperatingDataIds.begin(), kOperatingDataIds.end());
    if (facts.hasProgramVersion && facts.accessLevel >= kVersionAccessLevel)
        grids.version.push_back(kProgramVersionId);
    return grids;
}

} // namespace diagnostics
