/*
 * Builds the property keys for the attributes of a parameter in one place, each from its attribute
 * name, so that code reading parameters can use ready keys in place of names. Four names, those of
 * value, unit, precision and label, are taken from outside ParameterAttributeNames.
 */
#include "model/parameter_keys.h"

#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"

namespace zkx {

// Every call builds the whole set anew and returns it by value, so a caller that reads often does
// better to keep the result.
ParameterKeys MakeParameterKeys()
{
    namespace names = ParameterAttributeNames;
    // Designated initialisers must follow the order in which ParameterKeys declares its members,
    // or the code does not compile. A new member needs its line at the matching place, since
    // without one it is tied to no attribute name.
    return {
        .value = zk::PropertyKey(kValueKey),
        .value2 = zk::PropertyKey(names::kValue2),
        .unit = zk::PropertyKey(kUnitKey),
        .unit2 = zk::PropertyKey(names::kUnit2),
        .precision = zk::PropertyKey(kPrecKey),
        .valueTable = zk::PropertyKey(names::kValueTable),
        .tolerable = zk::PropertyKey(names::kValueTolerable),
        .label = zk::PropertyKey(kLabelKey),
        .group = zk::PropertyKey(names::kGroup),
        .index = zk::PropertyKey(names::kIndex),
        .groupIndex = zk::PropertyKey(names::kGroupIndex),
        .ucsel = zk::PropertyKey(names::kUcsel),
        .pwlRd = zk::PropertyKey(names::kPwlRd),
        .pwlWr = zk::PropertyKey(names::kPwlWr),
        .status = zk::PropertyKey(names::kStatus),
        .defName = zk::PropertyKey(names::kDefName),
        .usrName = zk::PropertyKey(names::kUsrName),
        .limitLo = zk::PropertyKey(names::kLimitLo),
        .limitHi = zk::PropertyKey(names::kLimitHi),
        .noDataSet = zk::PropertyKey(names::kNoDataSet),
        .dravikId = zk::PropertyKey(names::kDravikId),
        .mmiLimitLo = zk::PropertyKey(names::kMmiLimitLo),
        .mmiLimitHi = zk::PropertyKey(names::kMmiLimitHi),
        .mmiValueDef = zk::PropertyKey(names::kMmiValueDef),
        .mmiValue = zk::PropertyKey(names::kMmiValue),
        .manualOverride = zk::PropertyKey(names::kManualOverride),
        .spcIsStarted = zk::PropertyKey(names::kSpcIsStarted),
    };
}

} // namespace zkx
