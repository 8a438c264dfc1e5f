/*
 * Chooses the objects that count as actual values for one firmware version. Accept first tests the
 * object's group and then passes its properties to InFirmwareWindow, which compares the window's
 * bounds, both inclusive, with the version the filter was made for.
 */
#include "drives/common/actual_values_filter.h"

#include "model/native_id.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"

namespace zkx {
namespace {

namespace names = ParameterAttributeNames;

// One below the wildcard, so an object without an upper bound still holds the highest real
// version.
constexpr uint32_t kNoMaximumVersion = kAnyFirmwareVersion - 1;

} // namespace

bool InFirmwareWindow(const zk::PropertyMap& properties, uint32_t version)
{
    if (!properties.Contains(names::kMinVersionNumber) && !properties.Contains(names::kMaxVersionNumber))
        return true;
    if (version == kAnyFirmwareVersion)
        return true;
    const uint32_t lowest = properties.GetULong(names::kMinVersionNumber, 0);
    // A missing bound leaves its side open: with only a minimum of 0x10004, version 0x10005 passes
    // and 0x10003 does not.
    const uint32_t highest = properties.GetULong(names::kMaxVersionNumber, kNoMaximumVersion);
    return lowest <= version && version <= highest;
}

bool DravikActualValuesFilter::Accept(const ParameterObject& object) const
{
    const zk::PropertyMap& properties = object.GetProperties();
    const uint16_t group = NativeIdGroup(object.GetId());
    const bool described = group == zkx::kActualValueGroup ||
                           ((group == zkx::kIntegerValueGroup || group == zkx::kSignedValueGroup) &&
                            properties.Contains(names::kGroupIndex));
    return described && InFirmwareWindow(properties, version_);
}

std::unique_ptr<ParameterObjectFilter> DravikActualValuesFilter::Clone() const
{
    return std::make_unique<DravikActualValuesFilter>(*this);
}

} // namespace zkx
