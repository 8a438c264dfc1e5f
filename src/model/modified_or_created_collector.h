#pragma once

#include "model/parameter_object_observer.h"

#include <unordered_set>
#include <vector>

namespace zkx {

// Gathers the ids a bulk update touched, each once, in the order of their
// first notification, so a document can tell its listeners afterwards in one
// go. Documents add ids of their own through OnChanged with no object.
class ModifiedOrCreatedCollector : public ParameterObjectObserver {
public:
    bool OnCreated(NativeID id, ParameterObject* object) override;
    bool OnPropertyChanged(NativeID id, ParameterObject* object, std::wstring_view key) override;
    bool OnChanged(NativeID id, ParameterObject* object) override;
    bool OnNotifyC(NativeID id, ParameterObject* object) override;

    const std::vector<NativeID>& GetIds() const { return ids_; }

private:
    bool Add(NativeID id);

    std::vector<NativeID> ids_;
    // The same ids, so a bulk update of thousands of properties stays linear.
    std::unordered_set<NativeID> seen_;
};

} // namespace zkx
