/*
 * Moves objects in through the base class, then derives their properties again; the ids are
 * collected beforehand, while the source still holds the objects.
 */
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"

#include <vector>

namespace dravik {

void DravikParameterObjectVector::TakeFrom(ParameterObjectVector& source, const std::vector<NativeID>* ids)
{
    std::vector<NativeID> moved;
    if (ids != nullptr)
        moved = *ids;
    else
        source.CollectIds(moved, nullptr);
    InverterParameterObjectVector::TakeFrom(source, ids);
    for (NativeID id : moved)
        Texts().UpdateDerivedProperties(id);
}

} // namespace dravik
