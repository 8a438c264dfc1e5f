#include "model/solvane_id_formation.h"

namespace Solvane {

NativeID MakeSolvaneNativeId(uint16_t group, uint32_t index)
{
    if (group == zkx::kParameterGroup)
        return index < kSolvaneParameterLimit ? zkx::kParameterGroup << 16 | index : 0;
    return zkx::MakeNativeId(group, static_cast<uint16_t>(index));
}

} // namespace Solvane
