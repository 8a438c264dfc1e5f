#pragma once

#include "model/native_id.h"
#include "model/parameter_id_index.h"
#include "model/parameter_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zkx {

class ParameterObjectFilter;
class ParameterObjectObserver;

// The parameter objects of one document, template set or temporary set, in
// creation order, with unique ids, found through their index. Callers work
// by (id, key); a missing object makes setters answer false and typed reads
// the caller's default. GUI thread only.
class ParameterObjectVector {
public:
    ParameterObjectVector() = default;
    virtual ~ParameterObjectVector() = default;
    ParameterObjectVector(const ParameterObjectVector&) = delete;
    ParameterObjectVector& operator=(const ParameterObjectVector&) = delete;

    // False for a present id, which keeps its object and notifies nobody.
    // Family vectors fill a new object from their templates.
    virtual bool Create(NativeID id, ParameterObjectObserver* observer);
    // Clears this vector and moves the source's objects whose id is listed
    // (all for no list) here, in order, states and all; the source keeps the
    // rest in their order. Taking from itself changes nothing.
    virtual void TakeFrom(ParameterObjectVector& source, const std::vector<NativeID>* ids);

    void Clear();
    // Deletes every object with this id.
    void Remove(NativeID id);
    bool Contains(NativeID id) const { return IndexOf(id) >= 0; }
    // The id's position, -1 when no object has it.
    int IndexOf(NativeID id) const { return index_.Find(id); }
    int GetCount() const { return static_cast<int>(objects_.size()); }
    // 0 out of range.
    NativeID GetIdAt(int index) const;
    // None out of range.
    ParameterObject* GetAt(int index) { return ObjectAt(index); }
    const ParameterObject* GetAt(int index) const { return ObjectAt(index); }
    ParameterObject* Find(NativeID id) { return ObjectAt(IndexOf(id)); }
    const ParameterObject* Find(NativeID id) const { return ObjectAt(IndexOf(id)); }
    // Appends the ids the filter accepts (all for none), in vector order,
    // skipping ids the list holds already.
    void CollectIds(std::vector<NativeID>& ids, const ParameterObjectFilter* filter) const;

    bool SetProperty(NativeID id, std::wstring_view key, const zk::VariantValue& value, zk::PropertySetMode mode,
                     ParameterObjectObserver* observer);
    // The same, the value moved into the object's map.
    bool SetProperty(NativeID id, std::wstring_view key, zk::VariantValue&& value, zk::PropertySetMode mode,
                     ParameterObjectObserver* observer);
    // The same with a key made once, for the table records' fixed keys.
    bool SetProperty(NativeID id, const zk::PropertyKey& key, zk::VariantValue&& value, zk::PropertySetMode mode,
                     ParameterObjectObserver* observer);
    // Sets in any case; answers whether the object was new.
    bool CreateAndSet(NativeID id, std::wstring_view key, const zk::VariantValue& value, zk::PropertySetMode mode,
                      ParameterObjectObserver* observer);
    bool CreateAndSet(NativeID id, std::wstring_view key, zk::VariantValue&& value, zk::PropertySetMode mode,
                      ParameterObjectObserver* observer);
    bool SetProperties(NativeID id, const zk::PropertyMap& properties, zk::PropertySetMode mode,
                       ParameterObjectObserver* observer);
    // The source's key with the usual mode; true when the source lacks it.
    bool CopyPropertyFrom(NativeID id, std::wstring_view key, const zk::PropertyMap& source);
    // The object's sourceKey (targetKey when empty) into the map; true with
    // nothing copied when the object or the key is missing.
    bool CopyPropertyToMap(zk::PropertyMap& target, std::wstring_view targetKey, NativeID id,
                           std::wstring_view sourceKey) const;
    bool CopyPropertyToMapSameKey(zk::PropertyMap& target, std::wstring_view key, NativeID id) const;
    bool RenameProperty(NativeID id, std::wstring_view oldKey, std::wstring_view newKey);
    // Answers how many objects were changed.
    int RenamePropertyWhere(std::wstring_view oldKey, std::wstring_view newKey, const ParameterObjectFilter* filter);
    bool RemoveProperty(NativeID id, std::wstring_view key);

    // One key, or every key for "*".
    void SetModified(NativeID id, std::wstring_view key);
    void Mark(NativeID id, std::wstring_view key);
    // Every key of one object; answer how many entries changed state.
    int SetObjectModified(NativeID id);
    int MarkObject(NativeID id);
    // Every key of the listed objects (all for no list).
    void MarkAll(const std::vector<NativeID>* ids);
    bool IsPropertyModified(NativeID id, std::wstring_view key) const;
    bool IsObjectModified(NativeID id) const;

    zk::VariantValue GetValue(NativeID id, std::wstring_view key, const zk::VariantValue& defaultValue) const;
    bool GetBool(NativeID id, std::wstring_view key, bool defaultValue) const;
    int32_t GetLong(NativeID id, std::wstring_view key, int32_t defaultValue) const;
    uint32_t GetULong(NativeID id, std::wstring_view key, uint32_t defaultValue) const;
    float GetFloat(NativeID id, std::wstring_view key, float defaultValue) const;
    double GetDouble(NativeID id, std::wstring_view key, double defaultValue) const;
    std::wstring GetString(NativeID id, std::wstring_view key, const std::wstring& defaultValue) const;
    uint32_t GetULongOrZero(NativeID id, std::wstring_view key) const;
    // The low 8 bits of GetULongOrZero.
    uint8_t GetByte(NativeID id, std::wstring_view key) const;
    bool HasProperty(NativeID id, std::wstring_view key) const;
    bool HasKind(NativeID id, std::wstring_view key, zk::VariantKind kind) const;
    bool HasKindName(NativeID id, std::wstring_view key, std::wstring_view kindName) const;
    // A shared empty map for a missing object.
    const zk::PropertyMap& GetPropertyMap(NativeID id) const;

private:
    // Inline, as every read by id ends here.
    ParameterObject* ObjectAt(int index) const
    {
        return index < 0 || index >= GetCount() ? nullptr : objects_[static_cast<size_t>(index)].get();
    }

    std::vector<std::unique_ptr<ParameterObject>> objects_;
    // The objects' ids in the same order, so finding one reads no object.
    ParameterIdIndex index_;
};

} // namespace zkx
