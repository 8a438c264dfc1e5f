#pragma once

#include <cstdint>

namespace ZIV {

// Tables of the drive's fixed records that the connection, its services and
// the simulated drive all name.
inline constexpr uint16_t kIdentificationTable = 2;
inline constexpr uint16_t kParameterTable = 9;
inline constexpr uint16_t kInputsTable = 66;
inline constexpr uint16_t kVoltagesTable = 84;
inline constexpr uint16_t kVersionTable = 89;
inline constexpr uint16_t kMmiTable = 90;
inline constexpr uint16_t kOperatingDataTable = 85;
inline constexpr uint16_t kSetpointTable = 108;
inline constexpr uint16_t kOutputBytesTable = 114;
inline constexpr uint16_t kOutputWordTable = 187;
inline constexpr uint16_t kStoTable = 188;

} // namespace ZIV
