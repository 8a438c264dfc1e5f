/*
 * Reads a setpoint's limits from its parameter's attributes, once as plain numbers with defaults
 * and once as a property map for an input field.
 */
#include "panels/model/setpoint_item_properties.h"

#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"

namespace panels {

// Without any of the attributes the range is -100 to 100, with both minimum values at 0.
SetpointLimits ReadSetpointLimits(const zkx::InverterDocumentCore& document, zkx::NativeID id)
{
    namespace names = zkx::ParameterAttributeNames;
    SetpointLimits limits;
    limits.high = document.GetDouble(id, names::kLimitHi, 100.0);
    limits.positiveMin = document.GetDouble(id, names::kMinValuePos, 0.0);
    limits.negativeMin = document.GetDouble(id, names::kMinValueNeg, 0.0);
    limits.low = document.GetDouble(id, names::kLimitLo, -100.0);
    return limits;
}

zk::PropertyMap SetpointFieldProperties(const zkx::InverterDocumentCore& document, zkx::NativeID id)
{
    namespace names = zkx::ParameterAttributeNames;
    zk::PropertyMap map;
    document.CopyPropertyToMapSameKey(map, names::kHelptext, id);
    document.CopyPropertyToMapSameKey(map, zkx::kPrecKey, id);
    // The field knows the outer limits under its own key names; the other attributes keep theirs.
    document.CopyPropertyToMap(map, L"minvalue", id, names::kLimitLo);
    document.CopyPropertyToMap(map, L"maxvalue", id, names::kLimitHi);
    document.CopyPropertyToMapSameKey(map, names::kMinValueNeg, id);
    document.CopyPropertyToMapSameKey(map, names::kMinValuePos, id);
    // Not copied from the document: the field gets true here for every parameter.
    map.Set(names::kPermitZero, zk::VariantValue(true), zk::PropertySetMode::kCreateOrStore);
    return map;
}

} // namespace panels
