#include "drives/solvane/document/solvane_replace_number.h"

namespace Solvane {

void ReplaceNumber(zkx::ParameterObjectVector& vector, zkx::NativeID id, std::wstring_view key,
                   const zk::VariantValue& number, zkx::ParameterObjectObserver* observer)
{
    // A stored entry keeps its kind: converted to a long kept from before,
    // 12.34 would become 12 and be written back as 1200, and a double limit
    // would refuse a long one. The reply's decimals decide the kind.
    const zk::PropertyState state = vector.GetPropertyMap(id).GetState(key);
    if (state != zk::PropertyState::kMissing && state != zk::PropertyState::kLocked &&
        !vector.HasKind(id, key, number.GetKind()))
        vector.RemoveProperty(id, key);
    vector.SetProperty(id, key, number, zk::PropertySetMode::kCreateOrStore, observer);
}

} // namespace Solvane
