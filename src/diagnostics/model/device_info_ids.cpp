/*
 * Picks the rows of the device information grids from facts the caller has gathered, and supplies
 * the longest text for values that may need a wider field. Both functions depend on their
 * arguments and fixed tables alone, so neither needs a document or a prior call.
 */
#include "diagnostics/model/device_info_ids.h"

#include "model/drive_numbers.h"

#include <limits>

namespace diagnostics {

namespace {

// The vendor whose drives carry the extra identification row.
constexpr wchar_t kExtraRowVendor[] = L"Halvet";
constexpr wchar_t kUnsetMacAddress[] = L"FF:FF:FF:FF:FF:FF";
constexpr int kVersionAccessLevel = 4;
constexpr uint32_t kLargestCounter = std::numeric_limits<uint32_t>::max();
// A serial number has two fields of 5 and 8 characters: letters first,
// which are wider than digits, then digits.
constexpr wchar_t kWidestSerialNumber[] = L"MM88888888888";
constexpr wchar_t kWidestMacAddress[] = L"DD:DD:DD:DD:DD:DD";

} // namespace

DeviceInfoGrids ListDeviceInfoIds(const DeviceInfoFacts& facts)
{
    DeviceInfoGrids grids;
    grids.identification.push_back(zkx::kDeviceNameId);
    // An exact, case-sensitive match; the order of the push_back calls is the order of the rows.
    if (facts.vendor == kExtraRowVendor)
        grids.identification.push_back(zkx::kDeviceTypeTextId);
    grids.identification.insert(grids.identification.end(), kIdentificationIds.begin(), kIdentificationIds.end());
    if (facts.moduleType != 0) {
        grids.identification.push_back(kModuleTypeId);
        // Reached only with a module fitted. Only the exact unset text drops the row; an empty
        // address still gets one.
        if (facts.macAddress != kUnsetMacAddress)
            grids.identification.push_back(kMacAddressId);
    }
    grids.operatingData.assign(kOperatingDataIds.begin(), kOperatingDataIds.end());
    if (facts.hasProgramVersion && facts.accessLevel >= kVersionAccessLevel)
        grids.version.push_back(kProgramVersionId);
    return grids;
}

std::wstring WidestDeviceInfoText(zkx::NativeID id)
{
    if (id == zkx::kSerialNumberId)
        return kWidestSerialNumber;
    if (id == kMacAddressId)
        return kWidestMacAddress;
    for (zkx::NativeID counter : kTimeCounterIds) {
        // The largest count, 4294967295 seconds, is 1193046 hours, 28 minutes and 15 seconds, so
        // the hours need seven digits.
        if (id == counter)
            return zkx::FormatSecondsHMS(kLargestCounter);
    }
    for (zkx::NativeID counter : kNumberCounterIds) {
        if (id == counter)
            return std::to_wstring(kLargestCounter);
    }
    return {};
}

} // namespace diagnostics
