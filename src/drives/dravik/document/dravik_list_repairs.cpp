// What older Dravik parameter lists stored differently, repaired as a list
// is read: the operating-hour counters as seconds, and the second data set's
// value under "value_def".

#include "drives/dravik/decoders/dravik_vector_lists.h"

#include "drives/dravik/decoders/dravik_parameter_object_vector.h"

#include "drives/dravik/link/dravik_ids.h"
#include "model/drive_numbers.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object_filter.h"

#include <string_view>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;

constexpr std::wstring_view kOldSecondValue = L"value_def";

} // namespace

void DravikVectorLists::RepairReadList()
{
    for (NativeID id : kOperatingHourCounterIds)
        RepairOperatingHours(id);
    const zkx::DravikZIVParameterFilter parameters;
    for (int i = 0; i < vector_.GetCount(); ++i) {
        zkx::ParameterObject* object = vector_.GetAt(i);
        zk::PropertyMap& properties = object->GetProperties();
        if (parameters.Accept(*object) && properties.Contains(kOldSecondValue) &&
            !properties.Contains(names::kValue2))
            properties.Rename(kOldSecondValue, names::kValue2);
    }
}

void DravikVectorLists::RepairOperatingHours(NativeID id)
{
    zkx::ParameterObject* object = vector_.Find(id);
    if (object == nullptr || !object->GetProperties().Contains(zkx::kValueKey) ||
        object->GetProperties().HasKind(zkx::kValueKey, zk::VariantKind::String))
        return;
    const bool wasModified = vector_.IsPropertyModified(id, zkx::kValueKey);
    const std::wstring text = zkx::FormatSecondsHMS(object->GetULong(zkx::kValueKey, 0));
    const bool kindFree = object->SetKindFree(zkx::kValueKey, true);
    object->SetProperty(zkx::kValueKey, text, zk::PropertySetMode::kCreateOrStore, nullptr);
    object->SetKindFree(zkx::kValueKey, kindFree);
    // The repair must never make the value look changed.
    if (!wasModified)
        vector_.Mark(id, zkx::kValueKey);
}

} // namespace dravik
