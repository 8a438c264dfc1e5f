/*
 * Builds the set of property keys on the first call and hands each caller the same constant object
 * by reference, so callers share it and none of them pays for making the keys again.
 */
#include "parameters/model/parameter_cell_keys.h"

#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"

namespace zkx {

const ParameterCellKeys& TheParameterCellKeys()
{
    namespace names = ParameterAttributeNames;
    // Designated initialisers must follow the order in which the struct declares its fields.
    static const ParameterCellKeys keys{
        .value = zk::PropertyKey(kValueKey),
        .value2 = zk::PropertyKey(names::kValue2),
        .unit = zk::PropertyKey(kUnitKey),
        .unit2 = zk::PropertyKey(names::kUnit2),
        .precision = zk::PropertyKey(kPrecKey),
        .valueTable = zk::PropertyKey(names::kValueTable),
        .noDataSet = zk::PropertyKey(names::kNoDataSet),
        .tolerable = zk::PropertyKey(kValueTolerableKey),
        .limitHi = zk::PropertyKey(names::kLimitHi),
        .limitLo = zk::PropertyKey(names::kLimitLo),
    };
    return keys;
}

} // namespace zkx
