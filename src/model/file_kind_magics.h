#pragma once

// The kind magics that follow the container tag of a document file; both
// drive families tell their files apart by them.
namespace zkx {

inline constexpr char kDeviceParameterFileMagic[] = "*HD*";
inline constexpr char kMotorParameterFileMagic[] = "*HM*";
inline constexpr char kParameterUpdateFileMagic[] = "*U2*";
inline constexpr char kScopeFileMagic[] = "*HS*";
inline constexpr char kSolvaneParameterFileMagic[] = "*HL*";

} // namespace zkx
