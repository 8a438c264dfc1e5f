/*
 * Funnels four kinds of notification into one list without duplicates. The object pointer is
 * ignored, so null does no harm.
 */
#include "model/modified_or_created_collector.h"

namespace zkx {

bool ModifiedOrCreatedCollector::OnCreated(NativeID id, ParameterObject*)
{
    return Add(id);
}

bool ModifiedOrCreatedCollector::OnPropertyChanged(NativeID id, ParameterObject*, std::wstring_view)
{
    return Add(id);
}

bool ModifiedOrCreatedCollector::OnChanged(NativeID id, ParameterObject*)
{
    return Add(id);
}

bool ModifiedOrCreatedCollector::OnNotifyC(NativeID id, ParameterObject*)
{
    return Add(id);
}

bool ModifiedOrCreatedCollector::Add(NativeID id)
{
    // The set decides and the vector keeps the order: 7, 9, 7 leaves 7, 9.
    if (seen_.insert(id).second)
        ids_.push_back(id);
    // True for a repeated id too, so the answer does not tell whether the id was new.
    return true;
}

} // namespace zkx
