/*
 * Keeps a list of owned parameter objects and, beside it, an index of their ids in the same order,
 * and offers property access by id. Whatever adds or removes objects must update both, or lookups
 * by id and by position would disagree. Writing methods look up the object and give up when there
 * is none, without creating it; only Create and the CreateAndSet overloads make new ones. Reading
 * methods go through GetPropertyMap, which stands in an empty map for an unknown id, so the
 * caller's default comes back without a separate check.
 */
#include "model/parameter_object_vector.h"

#include "model/parameter_object_filter.h"
#include "model/parameter_object_observer.h"

#include <algorithm>
#include <utility>

namespace zkx {
namespace {

// A null list admits every id, while an empty list admits none.
bool IsListed(const std::vector<NativeID>* ids, NativeID id)
{
    return ids == nullptr || std::find(ids->begin(), ids->end(), id) != ids->end();
}

bool Accepts(const ParameterObjectFilter* filter, const ParameterObject& object)
{
    return filter == nullptr || filter->Accept(object);
}

// One shared map for every unknown id. It is static so that the returned reference stays valid,
// and const so that it stays empty.
const zk::PropertyMap& EmptyPropertyMap()
{
    static const zk::PropertyMap empty;
    return empty;
}

} // namespace

// Refuses an id that is already present, which keeps ids unique. The observer is called last, when
// list and index already agree, and its answer is not used.
bool ParameterObjectVector::Create(NativeID id, ParameterObjectObserver* observer)
{
    if (Contains(id))
        return false;
    objects_.push_back(std::make_unique<ParameterObject>(id));
    index_.Append(id);
    if (observer != nullptr)
        observer->OnCreated(id, objects_.back().get());
    return true;
}

// Moves objects over instead of copying them, so pointers to them stay valid. This vector's own
// objects are dropped first, even if nothing is then taken. With source 1, 2, 3 and ids {3, 1},
// this vector gets 1, 3 in source order and the source keeps 2.
void ParameterObjectVector::TakeFrom(ParameterObjectVector& source, const std::vector<NativeID>* ids)
{
    // Without this check Clear would destroy the very objects to be taken.
    if (&source == this)
        return;
    Clear();
    std::vector<NativeID> taken;
    for (auto& object : source.objects_) {
        if (object != nullptr && IsListed(ids, object->GetId())) {
            // The id is read before the move, which leaves the source pointer null.
            taken.push_back(object->GetId());
            objects_.push_back(std::move(object));
        }
    }
    index_.Assign(std::move(taken));
    // The emptied slots must go before the loop below, which dereferences each pointer.
    std::erase(source.objects_, nullptr);
    std::vector<NativeID> kept;
    for (const auto& object : source.objects_)
        kept.push_back(object->GetId());
    source.index_.Assign(std::move(kept));
}

void ParameterObjectVector::Clear()
{
    objects_.clear();
    index_.Assign({});
}

// Destroys the object, so pointers and map references obtained for this id become invalid.
void ParameterObjectVector::Remove(NativeID id)
{
    std::erase_if(objects_, [id](const auto& object) { return object->GetId() == id; });
    index_.Remove(id);
}

NativeID ParameterObjectVector::GetIdAt(int index) const
{
    // The negative case is tested before the cast, which would turn it into a huge position.
    return index < 0 || index >= GetCount() ? 0 : index_.At(static_cast<size_t>(index));
}

// Adds to what the caller's list already holds and skips ids found there. Each object costs a
// search through that list.
void ParameterObjectVector::CollectIds(std::vector<NativeID>& ids, const ParameterObjectFilter* filter) const
{
    for (const auto& object : objects_) {
        if (Accepts(filter, *object) && std::find(ids.begin(), ids.end(), object->GetId()) == ids.end())
            ids.push_back(object->GetId());
    }
}

// False for an unknown id, even in modes that answer true for a missing key.
bool ParameterObjectVector::SetProperty(NativeID id, std::wstring_view key, const zk::VariantValue& value,
                                        zk::PropertySetMode mode, ParameterObjectObserver* observer)
{
    ParameterObject* object = Find(id);
    return object != nullptr && object->SetProperty(key, value, mode, observer);
}

// For an unknown id the value is not moved from and the caller still has it.
bool ParameterObjectVector::SetProperty(NativeID id, std::wstring_view key, zk::VariantValue&& value,
                                        zk::PropertySetMode mode, ParameterObjectObserver* observer)
{
    ParameterObject* object = Find(id);
    return object != nullptr && object->SetProperty(key, std::move(value), mode, observer);
}

// Takes a key made beforehand, so a caller can make it once and use it for many sets.
bool ParameterObjectVector::SetProperty(NativeID id, const zk::PropertyKey& key, zk::VariantValue&& value,
                                        zk::PropertySetMode mode, ParameterObjectObserver* observer)
{
    ParameterObject* object = Find(id);
    return object != nullptr && object->SetProperty(key, std::move(value), mode, observer);
}

// The result tells whether the object is new, not whether the value was stored. An existing object
// is set as well: storing 1.0 and then 2.0 under a new id answers true, then false, and leaves
// 2.0.
bool ParameterObjectVector::CreateAndSet(NativeID id, std::wstring_view key, const zk::VariantValue& value,
                                         zk::PropertySetMode mode, ParameterObjectObserver* observer)
{
    const bool created = Create(id, observer);
    SetProperty(id, key, value, mode, observer);
    return created;
}

bool ParameterObjectVector::CreateAndSet(NativeID id, std::wstring_view key, zk::VariantValue&& value,
                                         zk::PropertySetMode mode, ParameterObjectObserver* observer)
{
    const bool created = Create(id, observer);
    SetProperty(id, key, std::move(value), mode, observer);
    return created;
}

bool ParameterObjectVector::SetProperties(NativeID id, const zk::PropertyMap& properties, zk::PropertySetMode mode,
                                          ParameterObjectObserver* observer)
{
    ParameterObject* object = Find(id);
    return object != nullptr && object->SetProperties(properties, mode, observer);
}

// A key the source lacks counts as success, but an unknown id does not. No observer is told of the
// copy.
bool ParameterObjectVector::CopyPropertyFrom(NativeID id, std::wstring_view key, const zk::PropertyMap& source)
{
    ParameterObject* object = Find(id);
    return object != nullptr &&
           object->CopyPropertyFrom(key, source, key, zk::PropertySetMode::kCreateOrStore, true, nullptr);
}

bool ParameterObjectVector::CopyPropertyToMap(zk::PropertyMap& target, std::wstring_view targetKey, NativeID id,
                                              std::wstring_view sourceKey) const
{
    const ParameterObject* object = Find(id);
    // An unknown id is no failure here: the target stays as it is.
    if (object == nullptr)
        return true;
    return target.CopyValueFrom(targetKey, object->GetProperties(), sourceKey, zk::PropertySetMode::kCreateOrStore);
}

bool ParameterObjectVector::CopyPropertyToMapSameKey(zk::PropertyMap& target, std::wstring_view key,
                                                     NativeID id) const
{
    return CopyPropertyToMap(target, key, id, key);
}

// Works on the map directly, so no observer hears of the rename.
bool ParameterObjectVector::RenameProperty(NativeID id, std::wstring_view oldKey, std::wstring_view newKey)
{
    ParameterObject* object = Find(id);
    return object != nullptr && object->GetProperties().Rename(oldKey, newKey);
}

// Counts only the objects where the rename succeeded. The filter sees each object before its own
// rename.
int ParameterObjectVector::RenamePropertyWhere(std::wstring_view oldKey, std::wstring_view newKey,
                                               const ParameterObjectFilter* filter)
{
    int renamed = 0;
    for (const auto& object : objects_) {
        if (Accepts(filter, *object) && object->GetProperties().Rename(oldKey, newKey))
            ++renamed;
    }
    return renamed;
}

bool ParameterObjectVector::RemoveProperty(NativeID id, std::wstring_view key)
{
    ParameterObject* object = Find(id);
    return object != nullptr && object->GetProperties().Remove(key);
}

// An unknown id is ignored, and the caller is not told.
void ParameterObjectVector::SetModified(NativeID id, std::wstring_view key)
{
    if (ParameterObject* object = Find(id))
        object->GetProperties().SetModified(key);
}

void ParameterObjectVector::Mark(NativeID id, std::wstring_view key)
{
    if (ParameterObject* object = Find(id))
        object->GetProperties().Mark(key);
}

int ParameterObjectVector::SetObjectModified(NativeID id)
{
    ParameterObject* object = Find(id);
    return object == nullptr ? 0 : object->GetProperties().SetAllModified();
}

int ParameterObjectVector::MarkObject(NativeID id)
{
    ParameterObject* object = Find(id);
    return object == nullptr ? 0 : object->GetProperties().MarkAll();
}

// With a null list every object is marked, with an empty one none.
void ParameterObjectVector::MarkAll(const std::vector<NativeID>* ids)
{
    for (const auto& object : objects_) {
        if (IsListed(ids, object->GetId()))
            object->GetProperties().MarkAll();
    }
}

// False for an unknown id, since the empty map has no modified entry.
bool ParameterObjectVector::IsPropertyModified(NativeID id, std::wstring_view key) const
{
    return GetPropertyMap(id).IsModified(key);
}

bool ParameterObjectVector::IsObjectModified(NativeID id) const
{
    return GetPropertyMap(id).IsAnyModified();
}

zk::VariantValue ParameterObjectVector::GetValue(NativeID id, std::wstring_view key,
                                                 const zk::VariantValue& defaultValue) const
{
    return GetPropertyMap(id).GetValue(key, defaultValue);
}

bool ParameterObjectVector::GetBool(NativeID id, std::wstring_view key, bool defaultValue) const
{
    return GetPropertyMap(id).GetBool(key, defaultValue);
}

int32_t ParameterObjectVector::GetLong(NativeID id, std::wstring_view key, int32_t defaultValue) const
{
    return GetPropertyMap(id).GetLong(key, defaultValue);
}

uint32_t ParameterObjectVector::GetULong(NativeID id, std::wstring_view key, uint32_t defaultValue) const
{
    return GetPropertyMap(id).GetULong(key, defaultValue);
}

float ParameterObjectVector::GetFloat(NativeID id, std::wstring_view key, float defaultValue) const
{
    return GetPropertyMap(id).GetFloat(key, defaultValue);
}

double ParameterObjectVector::GetDouble(NativeID id, std::wstring_view key, double defaultValue) const
{
    return GetPropertyMap(id).GetDouble(key, defaultValue);
}

std::wstring ParameterObjectVector::GetString(NativeID id, std::wstring_view key,
                                              const std::wstring& defaultValue) const
{
    return GetPropertyMap(id).GetString(key, defaultValue);
}

uint32_t ParameterObjectVector::GetULongOrZero(NativeID id, std::wstring_view key) const
{
    return GetULong(id, key, 0);
}

// Keeps the low eight bits, so 0x1FF gives 0xFF and 256 gives 0.
uint8_t ParameterObjectVector::GetByte(NativeID id, std::wstring_view key) const
{
    return static_cast<uint8_t>(GetULongOrZero(id, key) & 0xFF);
}

// Tells a missing property from one that holds the default, which the getters cannot do.
bool ParameterObjectVector::HasProperty(NativeID id, std::wstring_view key) const
{
    return GetPropertyMap(id).Contains(key);
}

bool ParameterObjectVector::HasKind(NativeID id, std::wstring_view key, zk::VariantKind kind) const
{
    return GetPropertyMap(id).HasKind(key, kind);
}

bool ParameterObjectVector::HasKindName(NativeID id, std::wstring_view key, std::wstring_view kindName) const
{
    return GetPropertyMap(id).HasKindName(key, kindName);
}

// The reference is to the object's live map and lasts only as long as the object. An unknown id
// looks the same as an object without properties.
const zk::PropertyMap& ParameterObjectVector::GetPropertyMap(NativeID id) const
{
    const ParameterObject* object = Find(id);
    return object == nullptr ? EmptyPropertyMap() : object->GetProperties();
}

} // namespace zkx
