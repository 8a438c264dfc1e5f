/*
 * Copies the identifier and property map of each object, and later brings a vector back to those
 * copies. Restoring first removes what has been added, then overwrites the maps of the objects
 * still present.
 */
#include "model/parameter_vector_snapshot.h"

#include <unordered_set>

namespace zkx {

ParameterVectorSnapshot::ParameterVectorSnapshot(const ParameterObjectVector& vector)
{
    objects_.reserve(static_cast<size_t>(vector.GetCount()));
    for (int i = 0; i < vector.GetCount(); ++i) {
        const ParameterObject& object = *vector.GetAt(i);
        objects_.emplace_back(object.GetId(), object.GetProperties());
    }
}

void ParameterVectorSnapshot::Restore(ParameterObjectVector& vector) const
{
    std::unordered_set<NativeID> kept;
    kept.reserve(objects_.size());
    for (const auto& object : objects_)
        kept.insert(object.first);
    // Collected first and removed afterwards, since a removal inside the loop would shift the
    // indexes it counts by.
    std::vector<NativeID> created;
    for (int i = 0; i < vector.GetCount(); ++i) {
        if (!kept.contains(vector.GetIdAt(i)))
            created.push_back(vector.GetIdAt(i));
    }
    for (const NativeID id : created)
        vector.Remove(id);
    for (const auto& [id, properties] : objects_) {
        // The whole map is assigned, so keys added since go too; the snapshot keeps its copy for
        // another restore.
        if (ParameterObject* object = vector.Find(id))
            object->GetProperties() = properties;
    }
}

} // namespace zkx
