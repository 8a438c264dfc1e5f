#include "model/modified_or_created_collector.h"

#include <algorithm>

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
    if (std::find(ids_.begin(), ids_.end(), id) == ids_.end())
        ids_.push_back(id);
    return true;
}

} // namespace zkx
