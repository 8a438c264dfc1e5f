#pragma once

// What the setpoint items read from their parameter: the four limits of
// the setpoint range, and the properties their number field is given.

#include "model/native_id.h"
#include "panels/model/value_items/setpoint_range.h"
#include "zk/property/property_map.h"

namespace zkx {
class InverterDocumentCore;
}

namespace panels {

// "limit_lo", "min value neg", "min value pos" and "limit_hi", with the
// defaults -100, 0, 0 and 100.
SetpointLimits ReadSetpointLimits(const zkx::InverterDocumentCore& document, zkx::NativeID id);

// The help text and precision, the limits as "minvalue" and "maxvalue",
// both band edges under their own keys, and "permit zero": the field
// accepts 0 although it lies in the forbidden band.
zk::PropertyMap SetpointFieldProperties(const zkx::InverterDocumentCore& document, zkx::NativeID id);

} // namespace panels
