/*
 * Reads a parameter's limit attributes in two forms: as plain numbers for the range arithmetic,
 * and as a property map for the number field. Both draw on the same four attributes, so a change
 * of key has to be made in both.
 */
#include "panels/model/value_items/setpoint_item_properties.h"

#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"

namespace panels {

SetpointLimits ReadSetpointLimits(const zkx::InverterDocumentCore& document, zkx::NativeID id)
{
    namespace names = zkx::ParameterAttributeNames;
    SetpointLimits limits;
    // The fallbacks describe an ordered range without a forbidden band, so a parameter lacking all
    // four still gives a working slider.
    limits.high = document.Values().GetDouble(id, names::kLimitHi, 100.0);
    limits.positiveMin = document.Values().GetDouble(id, names::kMinValuePos, 0.0);
    limits.negativeMin = document.Values().GetDouble(id, names::kMinValueNeg, 0.0);
    limits.low = document.Values().GetDouble(id, names::kLimitLo, -100.0);
    return limits;
}

zk::PropertyMap SetpointFieldProperties(const zkx::InverterDocumentCore& document, zkx::NativeID id)
{
    namespace names = zkx::ParameterAttributeNames;
    zk::PropertyMap map;
    document.Values().CopyPropertyToMapSameKey(map, names::kHelptext, id);
    document.Values().CopyPropertyToMapSameKey(map, zkx::kPrecKey, id);
    // The field knows the outer limits under other names than the parameter does, hence the
    // separate source and target keys.
    document.Values().CopyPropertyToMap(map, L"minvalue", id, names::kLimitLo);
    document.Values().CopyPropertyToMap(map, L"maxvalue", id, names::kLimitHi);
    document.Values().CopyPropertyToMapSameKey(map, names::kMinValueNeg, id);
    document.Values().CopyPropertyToMapSameKey(map, names::kMinValuePos, id);
    map.Set(names::kPermitZero, zk::VariantValue(true), zk::PropertySetMode::kCreateOrStore);
    return map;
}

} // namespace panels
