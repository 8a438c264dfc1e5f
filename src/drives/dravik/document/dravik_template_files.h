#pragma once

namespace dravik {

// The description tables of the Dravik family.
inline constexpr wchar_t kDeviceTextsFile[] = L"devicetexts.csv";
inline constexpr wchar_t kCustomDeviceTextsFile[] = L"customdevicetexts.csv";
inline constexpr wchar_t kValueInfoFile[] = L"valueinfo.csv";
inline constexpr wchar_t kEtherCatDataTypesFile[] = L"EtherCatDataTypes.csv";

} // namespace dravik
