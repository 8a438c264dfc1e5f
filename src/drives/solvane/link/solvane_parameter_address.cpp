/*
 * Chooses the split rule by the drive id's variant and fills the three address numbers with it.
 */
#include "drives/solvane/link/solvane_parameter_address.h"

#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/link/solvane_variant.h"

namespace Solvane {

bool SplitSolvaneAddress(int32_t driveId, zkx::NativeID id, SolvaneParameterAddress& address)
{
    // The splits leave other groups' outputs untouched, so clearing first is what yields (0, 0,
    // 0).
    address = {};
    if (IsSolvaneStandardVariant(driveId)) {
        SplitSolvaneStandardId(id, address.a, address.b, address.c);
        return true;
    }
    if (IsSolvaneEVariant(driveId)) {
        SplitSolvaneEId(id, address.a, address.b, address.c);
        return true;
    }
    return false;
}

} // namespace Solvane
