#pragma once

// Which values the device information window shows, grid by grid. The set
// is fixed when the window opens: it follows the brand's vendor, the access
// level and what the drive reported for its type and MAC address. Ids the
// document lacks or the viewer may not read are left out by the window.

#include "model/native_id.h"

#include <string>
#include <vector>

namespace diagnostics {

struct DeviceInfoFacts {
    std::wstring vendor;
    int accessLevel = 0;
    // "value" of the communication module's type; 0: none fitted.
    uint32_t moduleType = 0;
    std::wstring macAddress;
    bool hasProgramVersion = false;
};

struct DeviceInfoGrids {
    std::vector<zkx::NativeID> identification;
    std::vector<zkx::NativeID> operatingData;
    // Empty: the version grid and its line are not shown.
    std::vector<zkx::NativeID> version;
};

inline constexpr zkx::NativeID kOperatingDataGroupId = 0x40000;
inline constexpr zkx::NativeID kModuleTypeId = 0x700C1;
inline constexpr zkx::NativeID kMacAddressId = 0x1D0001;
inline constexpr zkx::NativeID kProgramVersionId = 0x1F0001;

DeviceInfoGrids ListDeviceInfoIds(const DeviceInfoFacts& facts);

} // namespace diagnostics
