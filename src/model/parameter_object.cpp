/*
 * Implements one parameter object: a property map with an id, whose changes can be told to an
 * observer. The single-property setters and CopyPropertyFrom go through one template that sets the
 * value and then reports it if it changed; SetProperties calls them entry by entry, except where
 * it can copy a whole map at once. Reads go straight to the map, apart from the list keys, which
 * are cached until the map's revision moves.
 */
#include "model/parameter_object.h"

#include "model/parameter_attribute_names.h"
#include "model/parameter_object_observer.h"
#include "zk/value/tolerance.h"

#include <utility>

namespace zkx {
namespace {

// The modes under which a set adds an absent key. SetProperties asks this before copying a whole
// map into an empty object; under another mode that copy would add keys the sets would not.
bool CreatesMissingKeys(zk::PropertySetMode mode)
{
    using Mode = zk::PropertySetMode;
    return mode == Mode::kCreateOrConvert || mode == Mode::kCreateOrStore || mode == Mode::kAddOnly ||
           mode == Mode::kAddMissing || mode == Mode::kCreateOrRemove;
}

// The keys a set refuses; a map may hold them through its adders.
bool HasRefusedKey(const zk::PropertyMap& properties)
{
    return properties.Contains(L"") || properties.Contains(zk::PropertyMap::kAllKeys) || properties.Contains(L"?");
}

// One body for a copied and a moved value, a key text and a made key: the
// observer hears of a change.
template <typename Key, typename Value>
bool SetAndTell(ParameterObject& object, zk::PropertyMap& properties, const Key& key, Value&& value,
                zk::PropertySetMode mode, ParameterObjectObserver* observer)
{
    // The observer is called after the set, so it finds the new value in the object. Setting an
    // equal value leaves changed false and tells nobody.
    bool changed = false;
    const bool result = properties.Set(key, std::forward<Value>(value), mode, &changed);
    if (changed && observer != nullptr)
        observer->OnPropertyChanged(object.GetId(), &object, key);
    return result;
}

} // namespace

bool ParameterObject::SetProperty(std::wstring_view key, const zk::VariantValue& value, zk::PropertySetMode mode,
                                  ParameterObjectObserver* observer)
{
    return SetAndTell(*this, properties_, key, value, mode, observer);
}

bool ParameterObject::SetProperty(std::wstring_view key, zk::VariantValue&& value, zk::PropertySetMode mode,
                                  ParameterObjectObserver* observer)
{
    return SetAndTell(*this, properties_, key, std::move(value), mode, observer);
}

bool ParameterObject::SetProperty(const zk::PropertyKey& key, zk::VariantValue&& value, zk::PropertySetMode mode,
                                  ParameterObjectObserver* observer)
{
    return SetAndTell(*this, properties_, key, std::move(value), mode, observer);
}

bool ParameterObject::CopyPropertyFrom(std::wstring_view key, const zk::PropertyMap& source,
                                       std::wstring_view sourceKey, zk::PropertySetMode mode, bool resultWhenMissing,
                                       ParameterObjectObserver* observer)
{
    // An empty sourceKey means the same key in both maps.
    const zk::PropertyMapEntry* entry = source.Find(sourceKey.empty() ? key : sourceKey);
    if (entry == nullptr)
        return resultWhenMissing;
    // A copy: the source may be this object's own map, whose entries a set moves.
    return SetProperty(key, zk::VariantValue(entry->value), mode, observer);
}

bool ParameterObject::SetProperties(const zk::PropertyMap& properties, zk::PropertySetMode mode,
                                    ParameterObjectObserver* observer)
{
    // Setting from its own map would walk entries that the sets may move. The copy has another
    // address, so the call goes one level deeper and no further.
    if (&properties == &properties_) {
        const zk::PropertyMap copy(properties);
        return SetProperties(copy, mode, observer);
    }
    if (properties_.IsEmpty() && observer == nullptr && CreatesMissingKeys(mode) && !HasRefusedKey(properties)) {
        // A new object made from its template copies the template's entries in
        // one step, each as a set creates it; an observer hears of each key.
        properties_ = properties;
        // The copy brought along the template's states and kind-free flags; both are reset because
        // properties created one by one would start clean and with their kind fixed.
        properties_.SetAllStates(zk::PropertyState::kClean);
        properties_.SetKindFree(zk::PropertyMap::kAllKeys, false);
        return true;
    }
    // A new object filled from its template grows once.
    if (properties_.IsEmpty())
        properties_.Reserve(properties.GetCount());
    bool all = true;
    for (int i = 0; i < properties.GetCount(); ++i) {
        const zk::PropertyMapEntry& entry = *properties.GetAt(i);
        // SetProperty stands left of the &&, so a failed entry does not keep the later ones from
        // being set; the answer is true only if all succeeded.
        all = SetProperty(entry.key, entry.value, mode, observer) && all;
    }
    return all;
}

// The keys are fetched again only when the map's revision differs from the one they were taken at.
// The reference is to the cache itself, so a later call after a change overwrites what it shows.
const ParameterObject::ListKeys& ParameterObject::GetListKeys() const
{
    if (listKeysRevision_ != properties_.GetRevision()) {
        namespace names = ParameterAttributeNames;
        listKeys_.readLevel = properties_.GetLong(names::kPwlRd, 0);
        listKeys_.filterGroup = properties_.GetULong(names::kFilterGroup, 0);
        listKeys_.group = properties_.GetULong(names::kGroup, 0);
        // -1 tells a missing group index from a real index 0.
        listKeys_.groupIndex = properties_.GetLong(names::kGroupIndex, -1);
        listKeys_.index = properties_.GetLong(names::kIndex, 0);
        listKeysRevision_ = properties_.GetRevision();
    }
    return listKeys_;
}

// A key always equals itself, even when the object lacks it, while two different keys that are
// both missing are unequal.
bool ParameterObject::ArePropertiesEqual(std::wstring_view keyA, std::wstring_view keyB, double absTolerance,
                                         double relTolerance) const
{
    if (keyA == keyB)
        return true;
    return AreEntriesEqual(properties_.Find(keyA), properties_.Find(keyB), absTolerance, relTolerance);
}

// Kinds must match first, so a long 1 and a double 1.0 are unequal. Only doubles use the
// tolerances; other kinds, float included, compare exactly.
bool ParameterObject::AreEntriesEqual(const zk::PropertyMapEntry* a, const zk::PropertyMapEntry* b,
                                      double absTolerance, double relTolerance)
{
    if (a == nullptr || b == nullptr || a->value.GetKind() != b->value.GetKind())
        return false;
    // IsEqualWithTolerance takes the relative tolerance first, the reverse of this method's own
    // order.
    if (a->value.GetKind() == zk::VariantKind::Double)
        return zk::IsEqualWithTolerance(a->value.ToDouble(0.0), b->value.ToDouble(0.0), relTolerance, absTolerance);
    return a->value == b->value;
}

// Returns the earlier setting, so a caller can lift the kind check for a while and put it back.
bool ParameterObject::SetKindFree(std::wstring_view key, bool kindFree)
{
    const bool previous = properties_.IsKindFree(key);
    properties_.SetKindFree(key, kindFree);
    return previous;
}

zk::VariantValue ParameterObject::GetValue(std::wstring_view key, const zk::VariantValue& defaultValue) const
{
    return properties_.GetValue(key, defaultValue);
}

bool ParameterObject::GetBool(std::wstring_view key, bool defaultValue) const
{
    return properties_.GetBool(key, defaultValue);
}

int32_t ParameterObject::GetLong(std::wstring_view key, int32_t defaultValue) const
{
    return properties_.GetLong(key, defaultValue);
}

uint32_t ParameterObject::GetULong(std::wstring_view key, uint32_t defaultValue) const
{
    return properties_.GetULong(key, defaultValue);
}

float ParameterObject::GetFloat(std::wstring_view key, float defaultValue) const
{
    return properties_.GetFloat(key, defaultValue);
}

double ParameterObject::GetDouble(std::wstring_view key, double defaultValue) const
{
    return properties_.GetDouble(key, defaultValue);
}

std::wstring ParameterObject::GetString(std::wstring_view key, const std::wstring& defaultValue) const
{
    return properties_.GetString(key, defaultValue);
}

} // namespace zkx
