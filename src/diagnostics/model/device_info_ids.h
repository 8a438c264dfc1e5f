#pragma once

// Which values the device information window shows, grid by grid. The set
// is fixed when the window opens: it follows the brand's vendor, the access
// level and what the drive reported for its type and MAC address. Ids the
// document lacks or the viewer may not read are left out by the window.

#include "drives/common/drive_ids.h"
#include "model/document_ids.h"
#include "model/native_id.h"

#include <array>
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

// The first identification row is the device name (zkx::kDeviceNameId), the
// vendor's extra row the device type text (zkx::kDeviceTypeTextId); the rows
// after them follow.
inline constexpr std::array<zkx::NativeID, 23> kIdentificationIds = {
    0x50001, 0x50002, 0xC0001, 0xC0003, 0x50003, 0xC0002, 0x50004, 0x50005, 0x5000A, 0x50006, 0x50008, 0x50009,
    0x50007, 0x50032, 0x50033, 0x50034, 0x50035, 0x50037, 0x50038, 0x50039, 0x5003A, 0x5003B, 0x5003C};
inline constexpr std::array<zkx::NativeID, 10> kOperatingDataIds = {
    0x40001, 0x40002, 0x40003, 0x40004, 0x40005, 0x40006, 0x40007, 0x1E0013, 0x1E0014, 0x1E0015};
inline constexpr zkx::NativeID kOperatingDataGroupId = 0x40000;
// The counters of seconds shown as "h:m:s", and those shown as plain numbers.
inline constexpr zkx::NativeID kTimeCounterIds[] = {0x40001, 0x40002, 0x1E0013};
inline constexpr zkx::NativeID kNumberCounterIds[] = {0x40003, 0x1E0014, 0x1E0015};
using drives::kMacAddressId;
using drives::kModuleTypeId;
using zkx::kProgramVersionId;

DeviceInfoGrids ListDeviceInfoIds(const DeviceInfoFacts& facts);

// The widest text the value can take, for a value that can outgrow a field
// of the usual width; empty for the others. The window sizes each field by
// it, so that no value the drive can report is cut.
std::wstring WidestDeviceInfoText(zkx::NativeID id);

} // namespace diagnostics
