/*
 * Answers two questions about an edit: whether its group counts as a change to the document, and
 * whether a number breaks the object's limits. Neither function changes anything.
 */
#include "model/parameter_edit_rules.h"

#include "model/document_ids.h"

#include <cmath>

namespace zkx::edit_rules {
namespace {

// Relative tolerance of a limit: one step of a float's mantissa.
const double kLimitTolerance = std::ldexp(1.0, -23);

} // namespace

bool MarksDocumentModified(uint16_t group)
{
    return group == kParameterGroup || group == kMmiGroup || group == kProfinetNameGroup || group == kLutHeaderGroup ||
           group == kLutDataGroup || group == kSimulationGroup;
}

bool IsOutsideLimits(const zk::PropertyMap& properties, double number)
{
    const ParameterKeys& keys = MadeParameterKeys();
    const zk::PropertyMapEntry* loEntry = properties.Find(keys.limitLo);
    const zk::PropertyMapEntry* hiEntry = properties.Find(keys.limitHi);
    if (loEntry == nullptr || hiEntry == nullptr)
        return false;
    zk::VariantError loStatus = zk::VariantError::Ok;
    zk::VariantError hiStatus = zk::VariantError::Ok;
    const double lo = loEntry->value.ToDoubleStatus(loStatus, true);
    const double hi = hiEntry->value.ToDoubleStatus(hiStatus, true);
    // Written as a negated comparison so that a NaN limit, like a low limit above the high one,
    // turns the check off.
    if (loStatus != zk::VariantError::Ok || hiStatus != zk::VariantError::Ok || !(lo <= hi))
        return false;
    // The slack grows with the limit: at 1000 it is about 0.00012, so 1000.0001 passes and
    // 1000.001 does not, while a limit of 0 has none. NaN needs its own test because both
    // comparisons are false for it.
    return number < lo - std::fabs(lo) * kLimitTolerance || number > hi + std::fabs(hi) * kLimitTolerance ||
           std::isnan(number);
}

} // namespace zkx::edit_rules
