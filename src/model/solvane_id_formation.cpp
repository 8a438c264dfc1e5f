/*
 * Builds an identifier from group and index: parameter index 3999 gives 0x20F9F, 4000 gives 0, and
 * 65541 counts as 5.
 */
#include "model/solvane_id_formation.h"

namespace Solvane {

NativeID MakeSolvaneNativeId(uint16_t group, uint32_t index)
{
    const uint32_t index16 = index & 0xFFFF;
    if (group == zkx::kParameterGroup)
        return index16 < kSolvaneParameterLimit ? zkx::kParameterGroup << 16 | index16 : 0;
    return zkx::MakeNativeId(group, index16);
}

} // namespace Solvane
