#pragma once

#include "model/drive_family.h"

namespace zktest {

// A family whose answers the test sets, device type included.
class TestFamily : public zkx::DriveFamily {
public:
    explicit TestFamily(const zkx::FamilyCapabilities& capabilities = {}, zkx::DeviceTypeRules rules = {})
        : DriveFamily(capabilities), rules_(rules)
    {
    }
    zkx::DeviceTypeRules GetDeviceTypeRules(const zkx::InverterDocumentCore&) const override { return rules_; }

private:
    zkx::DeviceTypeRules rules_;
};

// Only which family and parameter set: every other answer stays that of no family.
inline zkx::FamilyCapabilities NamedFamily(bool dravik, bool solvane, int parameterSetVariant = 0)
{
    zkx::FamilyCapabilities capabilities;
    capabilities.dravikFamily = dravik;
    capabilities.solvaneFamily = solvane;
    capabilities.parameterSetVariant = parameterSetVariant;
    return capabilities;
}

} // namespace zktest
