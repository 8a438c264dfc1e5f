/*
 * Looks up, stores, converts and copies the named values of a property map, and writes and reads
 * them as XML. Set calls meet in SetValue, which goes by the mode to SetCreating or Locate and
 * leaves an entry that exists to Change and then Store, where the lock and the fixed kind are
 * enforced. Text edits reach Store or StoreText through ConvertTextOrNumber. Getters go through
 * Find, with VariantNull standing in for an absent key. Calls that may alter keys or values raise
 * revision_ before their checks, so a higher number does not prove a change; the state setters
 * leave it alone.
 */
#include "zk/property/property_map.h"

#include "zk/value/tolerance.h"
#include "zk/value/value_text.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace zk {

// Maps hold entries by the hundred thousand: an entry is a key pointer, the
// value and two small fields.
static_assert(sizeof(PropertyMapEntry) <= 40);

namespace {

// The state bits a conversion clears.
constexpr uint32_t kChangeBits = VariantValueChanged | VariantKindChanged;

// Every set asks: by length first, as comparing with a literal measures it each time.
bool IsRefusedKey(std::wstring_view key)
{
    // Only the single characters are refused: a longer name such as "*x" passes.
    return key.empty() || (key.size() == 1 && (key[0] == L'*' || key[0] == L'?'));
}

// Decides whether SetValue may add an entry. A mode not listed here counts as creating, so a new
// mode that must not add has to join the list.
bool CreatesMissing(PropertySetMode mode)
{
    switch (mode) {
    case PropertySetMode::kConvertExisting:
    case PropertySetMode::kStoreExisting:
    case PropertySetMode::kConvertIfPresent:
    case PropertySetMode::kStoreIfPresent:
        return false;
    default:
        return true;
    }
}

bool IsAllKeys(std::wstring_view key)
{
    return key == PropertyMap::kAllKeys;
}

// Two values of one kind compare equal: integers of one kind exactly when
// their bits are, which most stores ask without the general comparison.
bool EqualOfSameKind(const VariantValue& a, const VariantValue& b)
{
    const VariantStorage storage = a.GetStorage();
    if (storage == VariantStorage::Signed || storage == VariantStorage::Unsigned)
        return VariantValue::BitsOf(&a) == VariantValue::BitsOf(&b);
    // What the comparison of two doubles comes to, b the reference.
    if (a.GetKind() == VariantKind::Double)
        return CompareWithEpsilons(DoubleEpsilons(), VariantValue::DoubleOf(&a), VariantValue::DoubleOf(&b)) == 0;
    return a.Compare(b) == 0;
}

// Stores a value into an entry: a locked entry refuses, an equal value of the
// same kind changes nothing, another kind needs a kind-free entry.
template <typename Value>
bool Store(PropertyMapEntry& entry, Value&& value, bool* changed)
{
    // The lock is tested before equality, so a locked entry refuses even the value it already
    // holds.
    if (entry.state == PropertyState::kLocked)
        return false;
    // Storing 5 over 5 of the same kind succeeds and leaves the state as it was; 6 makes the entry
    // modified; a 5 of another kind fails unless the entry is kind-free.
    const bool sameKind = value.GetKind() == entry.value.GetKind();
    // For doubles, equal means within the comparison's epsilons, so a number that close to the old
    // one is dropped and the old one stays.
    if (sameKind && EqualOfSameKind(value, entry.value))
        return true;
    if (!sameKind && !entry.kindFree)
        return false;
    entry.value = std::forward<Value>(value);
    entry.state = PropertyState::kModified;
    // The flag is raised here but not lowered on the other paths, so the caller sets it to false
    // first and can gather several stores in one flag.
    if (changed != nullptr)
        *changed = true;
    return true;
}

// Store(entry, VariantValue(text)) for an entry holding a text: the letters
// go into the entry's own value, with no value made only to be moved in.
bool StoreText(PropertyMapEntry& entry, std::wstring_view text)
{
    if (entry.state == PropertyState::kLocked)
        return false;
    const wchar_t* stored = VariantValue::TextOf(&entry.value);
    // An equal text leaves the entry untouched, so a clean entry stays clean. A null text pointer
    // is replaced by the empty literal before the comparison.
    if (std::wstring_view(stored != nullptr ? stored : L"", entry.value.TextLength()) == text)
        return true;
    entry.value.AssignText(text);
    entry.state = PropertyState::kModified;
    return true;
}

// Marks clean and modified entries only. A locked entry keeps its lock, and one already marked
// reports false, so callers can count real changes.
bool MarkEntry(PropertyMapEntry& entry)
{
    if (entry.state != PropertyState::kClean && entry.state != PropertyState::kModified)
        return false;
    entry.state = PropertyState::kMarked;
    return true;
}

// The counterpart of MarkEntry: clean and marked entries become modified, while a locked or
// already modified one reports false.
bool SetModifiedEntry(PropertyMapEntry& entry)
{
    if (entry.state != PropertyState::kClean && entry.state != PropertyState::kMarked)
        return false;
    entry.state = PropertyState::kModified;
    return true;
}

// Changes the kind of the stored value in place and leaves the entry's state alone. An entry
// already of that kind succeeds even when its kind is fixed.
bool ConvertEntry(PropertyMapEntry& entry, VariantKind kind)
{
    if (entry.value.GetKind() == kind)
        return true;
    if (!entry.kindFree)
        return false;
    return entry.value.ChangeKind(kind) == VariantError::Ok;
}

// A scaled coordinate, truncated toward zero and kept in range.
int32_t Scale(int32_t value, double factor)
{
    // Truncation goes toward zero on both sides: 101 by 1.5 gives 151, and -7 by 0.5 gives -3.
    const double scaled = std::trunc(value * factor);
    // Zero times an infinite factor is not a number, and neither range check below would catch it.
    if (std::isnan(scaled))
        return 0;
    // The limits are tested before the cast, since converting a double outside the range of
    // int32_t is undefined. 1500000000 by 2 ends at 2147483647.
    if (scaled <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (scaled >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(scaled);
}

} // namespace

// Without a value to fix the kind, the entry starts kind-free, so the first value stored may bring
// its own.
PropertyMapEntry::PropertyMapEntry(std::wstring_view key) : key(key), kindFree(true) {}

PropertyMapEntry::PropertyMapEntry(std::wstring_view key, const VariantValue& value) : key(key), value(value) {}

PropertyMapEntry::PropertyMapEntry(std::wstring_view key, std::wstring_view kindName, const std::wstring& valueText)
    : key(key), value(VariantValue::FromTypedText(kindName, valueText))
{
}

// The revision counts on from this map's own number instead of taking the other's, which might
// equal the one this map had before.
PropertyMap& PropertyMap::operator=(const PropertyMap& other)
{
    entries_ = other.entries_;
    keyBits_ = other.keyBits_;
    ++revision_;
    return *this;
}

// Both revisions move, as the source loses its entries to this map.
PropertyMap& PropertyMap::operator=(PropertyMap&& other) noexcept
{
    entries_ = std::move(other.entries_);
    keyBits_ = other.keyBits_;
    ++revision_;
    ++other.revision_;
    return *this;
}

// The pointer leads into the entry array, so it holds only until entries are added or removed.
const PropertyMapEntry* PropertyMap::GetAt(int index) const
{
    return (index < 0 || index >= GetCount()) ? nullptr : &entries_[index];
}

// Appends to the vector without clearing it. The result is the number of entries in this map, not
// the size of the vector.
int PropertyMap::GetKeys(std::vector<std::wstring>& keys) const
{
    for (const auto& entry : entries_)
        keys.emplace_back(entry.key);
    return GetCount();
}

// Turns the text into its key and lets the key overload search. The lookup adds nothing to the key
// registry, so asking for unknown names does not make it grow.
const PropertyMapEntry* PropertyMap::Find(std::wstring_view key) const
{
    // An empty map answers before the text is hashed or looked up.
    if (entries_.empty())
        return nullptr;
    // A text the registry does not hold cannot be a key of this map, so the search ends without
    // looking at an entry.
    const std::optional<PropertyKey> known = PropertyKey::FindExisting(key);
    return known ? Find(*known) : nullptr;
}

PropertyMapEntry* PropertyMap::FindEntry(std::wstring_view key)
{
    // Casting const away is sound because this method is not const, so the entries are not const
    // either.
    return const_cast<PropertyMapEntry*>(std::as_const(*this).Find(key));
}

// An absent key and a stored null value both give Null; HasKind and GetState tell them apart.
VariantKind PropertyMap::GetKind(std::wstring_view key) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry == nullptr ? VariantKind::Null : entry->value.GetKind();
}

bool PropertyMap::HasKind(std::wstring_view key, VariantKind kind) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry != nullptr && entry->value.GetKind() == kind;
}

bool PropertyMap::HasKindName(std::wstring_view key, std::wstring_view kindName) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry != nullptr && VariantValue::GetKindName(entry->value.GetKind()) == kindName;
}

std::wstring PropertyMap::GetKindName(std::wstring_view key) const
{
    return VariantValue::GetKindName(GetKind(key));
}

PropertyState PropertyMap::GetState(std::wstring_view key) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry == nullptr ? PropertyState::kMissing : entry->state;
}

bool PropertyMap::IsAnyModified() const
{
    for (const auto& entry : entries_) {
        if (entry.state == PropertyState::kModified)
            return true;
    }
    return false;
}

bool PropertyMap::IsKindFree(std::wstring_view key) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry != nullptr && entry->kindFree;
}

bool PropertyMap::ValuesEqual(std::wstring_view keyA, std::wstring_view keyB, double relTolerance,
                              double absTolerance) const
{
    // One name twice is equal to itself, even when the map has no such key.
    if (keyA == keyB)
        return true;
    const VariantKind kind = GetKind(keyA);
    if (kind != GetKind(keyB))
        return false;
    if (kind == VariantKind::Double)
        return IsEqualWithTolerance(GetDouble(keyA, 0.0), GetDouble(keyB, 0.0), relTolerance, absTolerance);
    return VariantValue(GetValueRef(keyA)).Compare(VariantValue(GetValueRef(keyB))) == 0;
}

// The reference leads into the map or to the shared VariantNull. Copy the value before a call that
// may add or remove entries.
const VariantValue& PropertyMap::GetValueRef(std::wstring_view key) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry == nullptr ? VariantNull : entry->value;
}

// Returns a copy. The default is for an absent key alone: an entry that holds null gives null.
VariantValue PropertyMap::GetValue(std::wstring_view key, const VariantValue& defaultValue) const
{
    const PropertyMapEntry* entry = Find(key);
    return entry == nullptr ? defaultValue : entry->value;
}

// Like the other converting getters, this passes the default to the value's own conversion, and an
// absent key converts VariantNull.
bool PropertyMap::GetBool(std::wstring_view key, bool defaultValue) const
{
    return GetValueRef(key).ToBool(defaultValue);
}

int32_t PropertyMap::GetLong(std::wstring_view key, int32_t defaultValue) const
{
    return GetValueRef(key).ToInt(defaultValue);
}

uint32_t PropertyMap::GetULong(std::wstring_view key, uint32_t defaultValue) const
{
    return GetValueRef(key).ToULong(defaultValue);
}

float PropertyMap::GetFloat(std::wstring_view key, float defaultValue) const
{
    return GetValueRef(key).ToFloat(defaultValue);
}

double PropertyMap::GetDouble(std::wstring_view key, double defaultValue) const
{
    return GetValueRef(key).ToDouble(defaultValue);
}

std::wstring PropertyMap::GetString(std::wstring_view key, const std::wstring& defaultValue) const
{
    const VariantValue& value = GetValueRef(key);
    return value.IsNull() ? defaultValue : value.ToString(defaultValue);
}

Colour PropertyMap::GetColour(std::wstring_view key, const Colour& defaultColour) const
{
    // An absent or null value returns the default with its alpha. A default that has to pass
    // through ToUInt comes back opaque, as the BGR form carries no alpha.
    const VariantValue& value = GetValueRef(key);
    if (value.IsNull())
        return defaultColour;
    // The red byte is the lowest: 0x00563412 gives red 0x12, green 0x34 and blue 0x56.
    return ColourFromBgr(value.ToUInt(ColourToBgr(defaultColour)));
}

// Only a stored Bool counts: a number 1 gives false here, where GetBool would try to convert it.
bool PropertyMap::IsTrue(std::wstring_view key) const
{
    const VariantValue& value = GetValueRef(key);
    return value.GetKind() == VariantKind::Bool && value.ToBool(false);
}

// The strict getters do not convert. An integer 3 gives the default here, as does an absent key.
double PropertyMap::GetDoubleStrict(std::wstring_view key, double defaultValue) const
{
    const VariantValue& value = GetValueRef(key);
    return value.GetKind() == VariantKind::Double ? value.ToDouble(defaultValue) : defaultValue;
}

std::wstring PropertyMap::GetStringStrict(std::wstring_view key, const std::wstring& defaultValue) const
{
    const VariantValue& value = GetValueRef(key);
    return value.GetKind() == VariantKind::String ? value.ToString(defaultValue) : defaultValue;
}

int32_t PropertyMap::GetLongStrict(std::wstring_view key, int32_t defaultValue) const
{
    const VariantValue& value = GetValueRef(key);
    return value.GetKind() == VariantKind::Long ? value.ToInt(defaultValue) : defaultValue;
}

uint32_t PropertyMap::GetULongStrict(std::wstring_view key, uint32_t defaultValue) const
{
    const VariantValue& value = GetValueRef(key);
    return value.GetKind() == VariantKind::ULong ? value.ToULong(defaultValue) : defaultValue;
}

bool PropertyMap::Set(std::wstring_view key, const VariantValue& value, PropertySetMode mode, bool* changed)
{
    return SetValue(key, value, mode, changed);
}

bool PropertyMap::Set(std::wstring_view key, VariantValue&& value, PropertySetMode mode, bool* changed)
{
    return SetValue(key, std::move(value), mode, changed);
}

bool PropertyMap::Set(const PropertyKey& key, const VariantValue& value, PropertySetMode mode, bool* changed)
{
    return SetValue(key, value, mode, changed);
}

bool PropertyMap::Set(const PropertyKey& key, VariantValue&& value, PropertySetMode mode, bool* changed)
{
    return SetValue(key, std::move(value), mode, changed);
}

// Shared by the text and the key overloads of Set. Refused names fail first, whatever the mode, so
// neither of the paths below meets one.
template <typename Key, typename Value>
bool PropertyMap::SetValue(const Key& key, Value&& value, PropertySetMode mode, bool* changed)
{
    ++revision_;
    if (IsRefusedKey(key))
        return false;
    // A text becomes its key here; a key made already is copied.
    if (CreatesMissing(mode))
        return SetCreating(PropertyKey(key), std::forward<Value>(value), mode, changed);
    PropertyMapEntry* entry = Locate(key);
    // For an absent key, the two if-present modes call it success and the two existing modes call
    // it failure.
    if (entry == nullptr)
        return mode == PropertySetMode::kConvertIfPresent || mode == PropertySetMode::kStoreIfPresent;
    return Change(*entry, std::forward<Value>(value), mode, changed);
}

// Expects a key that is not refused, which SetValue and Merge check before they call. An entry
// that exists is left to Change; otherwise a new one goes to the end.
template <typename Value>
bool PropertyMap::SetCreating(const PropertyKey& key, Value&& value, PropertySetMode mode, bool* changed)
{
    PropertyMapEntry* entry = FindInterned(key);
    if (entry != nullptr)
        return Change(*entry, std::forward<Value>(value), mode, changed);
    ReserveFirst();
    entries_.emplace_back(key, std::forward<Value>(value));
    // Later lookups go by the recorded key bits, so an entry whose key is not noted could be
    // passed over.
    NoteKey(key);
    if (changed != nullptr)
        *changed = true;
    return true;
}

// Applies the mode to an entry that exists. The entry must be an element of entries_, not a copy,
// because removal works out its index from its address.
template <typename Value>
bool PropertyMap::Change(PropertyMapEntry& entry, Value&& value, PropertySetMode mode, bool* changed)
{
    switch (mode) {
    case PropertySetMode::kAddOnly:
        // Both add modes leave the stored value alone and differ in the answer: kAddOnly takes the
        // existing key as a failure, kAddMissing as nothing left to do.
        return false;
    case PropertySetMode::kAddMissing:
        return true;
    case PropertySetMode::kCreateOrRemove:
        // The offered value is not used, the lock is not asked and the changed flag is not raised.
        // Setting one absent key twice in this mode adds it and then removes it. The entry
        // reference must not be used afterwards.
        entries_.erase(entries_.begin() + (&entry - entries_.data()));
        return true;
    case PropertySetMode::kCreateOrConvert:
    case PropertySetMode::kConvertExisting:
    case PropertySetMode::kConvertIfPresent: {
        // A value of the stored kind converts to itself, bar its change bits.
        if (value.GetKind() == entry.value.GetKind() && (value.GetStateWord() & kChangeBits) == 0)
            return Store(entry, std::forward<Value>(value), changed);
        // The conversion works on a separate value, so a failed one leaves the entry as it was.
        // Once converted, the kinds match and Store does not need a kind-free entry.
        VariantValue converted(std::forward<Value>(value));
        if (converted.ChangeKind(entry.value.GetKind()) != VariantError::Ok)
            return false;
        return Store(entry, std::move(converted), changed);
    }
    default:
        return Store(entry, std::forward<Value>(value), changed);
    }
}

bool PropertyMap::ConvertText(const PropertyKey& key, const std::wstring& text, PropertyState* state)
{
    return ConvertTextOrNumber(key, text, nullptr, state);
}

bool PropertyMap::ConvertParsedText(const PropertyKey& key, const std::wstring& text, double parsed,
                                    PropertyState* state)
{
    return ConvertTextOrNumber(key, text, &parsed, state);
}

// Gives an existing entry a new value from text and keeps its kind. It never creates an entry; a
// refused or absent key returns false with the state kMissing.
bool PropertyMap::ConvertTextOrNumber(const PropertyKey& key, const std::wstring& text, const double* parsed,
                                      PropertyState* state)
{
    ++revision_;
    PropertyMapEntry* entry = IsRefusedKey(key) ? nullptr : FindInterned(key);
    if (state != nullptr)
        *state = PropertyState::kMissing;
    if (entry == nullptr)
        return false;
    bool stored = false;
    // What converting a text value gives: the strict parse's number in a new
    // value of the entry's kind, its kind changed.
    const VariantKind kind = entry->value.GetKind();
    // Each numeric case parses, builds and stores in one chain that stops at the first failure, so
    // a text that does not parse leaves the entry untouched.
    VariantValue converted;
    switch (entry->value.GetStorage()) {
    case VariantStorage::Double: {
        // A number the caller has parsed already saves the parse here. The other cases ignore it
        // and read the text.
        double number = parsed != nullptr ? *parsed : 0.0;
        stored = (parsed != nullptr || ParseDoubleStatus(text, number, true) == VariantError::Ok) &&
                 converted.SetDouble(number, kind) == VariantError::Ok && Store(*entry, std::move(converted), nullptr);
        break;
    }
    case VariantStorage::Signed: {
        int64_t number = 0;
        stored = ParseInt64Status(text, number, true) == VariantError::Ok &&
                 converted.SetInt64(number, kind) == VariantError::Ok && Store(*entry, std::move(converted), nullptr);
        break;
    }
    case VariantStorage::Unsigned: {
        uint64_t number = 0;
        stored = ParseUInt64Status(text, number, true) == VariantError::Ok &&
                 converted.SetUInt64(number, kind) == VariantError::Ok && Store(*entry, std::move(converted), nullptr);
        break;
    }
    case VariantStorage::Text:
        stored = StoreText(*entry, text);
        break;
    default:
        // Other storages have no direct parser here, so the text becomes a value that Change
        // converts to the entry's kind.
        stored = Change(*entry, VariantValue(text), PropertySetMode::kConvertExisting, nullptr);
        break;
    }
    // The entry is still in place, as none of the cases adds or removes one. The state is reported
    // after a failure too, so a caller can see that a lock refused the text.
    if (state != nullptr)
        *state = entry->state;
    return stored;
}

// The typed setters store the value in its own kind without converting it. Over an entry of
// another kind they fail, unless that entry is kind-free.
bool PropertyMap::SetBool(std::wstring_view key, bool value)
{
    return Set(key, VariantValue(value), PropertySetMode::kCreateOrStore);
}

bool PropertyMap::SetLong(std::wstring_view key, int32_t value)
{
    return Set(key, VariantValue(value), PropertySetMode::kCreateOrStore);
}

bool PropertyMap::SetULong(std::wstring_view key, uint32_t value)
{
    return Set(key, VariantValue(value), PropertySetMode::kCreateOrStore);
}

bool PropertyMap::SetDouble(std::wstring_view key, double value)
{
    return Set(key, VariantValue(value), PropertySetMode::kCreateOrStore);
}

bool PropertyMap::SetString(std::wstring_view key, const std::wstring& value)
{
    return Set(key, VariantValue(value), PropertySetMode::kCreateOrStore);
}

bool PropertyMap::CopyValue(std::wstring_view key, const PropertyMap& other, PropertySetMode mode)
{
    return CopyValueFrom(key, other, key, mode);
}

bool PropertyMap::CopyValueFrom(std::wstring_view key, const PropertyMap& other, std::wstring_view sourceKey,
                                PropertySetMode mode)
{
    // An empty source key means the same name in both maps.
    const PropertyMapEntry* source = other.Find(sourceKey.empty() ? key : sourceKey);
    // Nothing to copy counts as success here, whereas CopyWithin reports a missing source as
    // false.
    if (source == nullptr)
        return true;
    if (&other != this)
        return Set(key, source->value, mode);
    // A copy: Set may move this map's entries.
    return Set(key, VariantValue(source->value), mode);
}

bool PropertyMap::CopyWithin(std::wstring_view targetKey, std::wstring_view sourceKey, PropertySetMode mode)
{
    const PropertyMapEntry* source = Find(sourceKey);
    if (source == nullptr)
        return false;
    // Asked after the lookup, so copying a key onto itself still fails when the key is absent.
    if (targetKey == sourceKey)
        return true;
    return Set(targetKey, VariantValue(source->value), mode);
}

// Applies each entry of the other map under one mode. Values are carried over, but the source
// entries' states and kind-free flags are not.
bool PropertyMap::Merge(const PropertyMap& other, PropertySetMode mode)
{
    if (&other == this) {
        // Merging may add or remove entries while the loop walks them, so a map merged into itself
        // is read from a copy.
        const PropertyMap copy(other);
        return Merge(copy, mode);
    }
    bool all = true;
    for (const auto& entry : other.entries_) {
        // The other map's keys are made already: no need to look their texts up.
        if (CreatesMissing(mode) && !IsRefusedKey(entry.key)) {
            // SetCreating does not raise the revision itself; this stands in for what SetValue
            // would do.
            ++revision_;
            // The call stands before "&& all", so one failure does not stop the remaining entries
            // from being merged.
            all = SetCreating(entry.key, entry.value, mode, nullptr) && all;
        } else {
            all = Set(entry.key, entry.value, mode) && all;
        }
    }
    return all;
}

bool PropertyMap::Remove(std::wstring_view key)
{
    ++revision_;
    const PropertyMapEntry* entry = Find(key);
    if (entry == nullptr)
        return false;
    // The key's bit stays in keyBits_. A leftover bit costs at most a vain scan, while clearing it
    // could hide another key that shares it.
    entries_.erase(entries_.begin() + (entry - entries_.data()));
    return true;
}

// Changes the name in place, so the entry keeps its position, value and state. A new name already
// in use fails, and that includes the old name itself.
bool PropertyMap::Rename(std::wstring_view oldKey, std::wstring_view newKey)
{
    ++revision_;
    if (Find(newKey) != nullptr)
        return false;
    PropertyMapEntry* entry = FindEntry(oldKey);
    if (entry == nullptr)
        return false;
    // The assignment looks the text up in the key registry and adds it when it is new there.
    entry->key = newKey;
    NoteKey(entry->key);
    return true;
}

// Unlike Set in kCreateOrStore, this leaves an existing key's value alone and returns false. The
// entry comes in whole, with its own state and kind-free flag.
bool PropertyMap::AddEntry(PropertyMapEntry entry)
{
    ++revision_;
    if (FindInterned(entry.key) != nullptr)
        return false;
    ReserveFirst();
    NoteKey(entry.key);
    entries_.push_back(std::move(entry));
    return true;
}

bool PropertyMap::Add(std::wstring_view key, const VariantValue& value)
{
    return AddEntry(PropertyMapEntry(key, value));
}

bool PropertyMap::AddTyped(std::wstring_view key, std::wstring_view kindName, const std::wstring& valueText)
{
    return AddEntry(PropertyMapEntry(key, kindName, valueText));
}

bool PropertyMap::AddBool(std::wstring_view key, bool value)
{
    return Add(key, VariantValue(value));
}

bool PropertyMap::AddLong(std::wstring_view key, int32_t value)
{
    return Add(key, VariantValue(value));
}

bool PropertyMap::AddDouble(std::wstring_view key, double value)
{
    return Add(key, VariantValue(value));
}

bool PropertyMap::AddString(std::wstring_view key, const std::wstring& value)
{
    return Add(key, VariantValue(value));
}

int PropertyMap::Mark(std::wstring_view key)
{
    return MarkKey(key);
}

int PropertyMap::Mark(const PropertyKey& key)
{
    return MarkKey(key);
}

// Returns how many entries became marked: 0 or 1 for a single key, and possibly more for kAllKeys.
template <typename Key>
int PropertyMap::MarkKey(const Key& key)
{
    if (IsAllKeys(key))
        return MarkAll();
    PropertyMapEntry* entry = Locate(key);
    return entry != nullptr && MarkEntry(*entry) ? 1 : 0;
}

int PropertyMap::MarkAll()
{
    int changed = 0;
    for (auto& entry : entries_)
        changed += MarkEntry(entry) ? 1 : 0;
    return changed;
}

int PropertyMap::SetModified(std::wstring_view key)
{
    if (IsAllKeys(key)) {
        SetAllModified();
        // This is the number of entries, not of changes. With one clean, one locked and one
        // modified entry it gives 3, where SetAllModified returns 1.
        return GetCount();
    }
    PropertyMapEntry* entry = FindEntry(key);
    return entry != nullptr && SetModifiedEntry(*entry) ? 1 : 0;
}

int PropertyMap::SetModified(const PropertyKey& key)
{
    if (IsAllKeys(key))
        return SetModified(key.View());
    PropertyMapEntry* entry = FindInterned(key);
    return entry != nullptr && SetModifiedEntry(*entry) ? 1 : 0;
}

int PropertyMap::SetAllModified()
{
    int changed = 0;
    for (auto& entry : entries_)
        changed += SetModifiedEntry(entry) ? 1 : 0;
    return changed;
}

// Overwrites each state without asking what it was, so locks are set and lifted this way too.
int PropertyMap::SetAllStates(PropertyState state)
{
    for (auto& entry : entries_)
        entry.state = state;
    return GetCount();
}

// Returns the state before the change, so a caller can put it back. kMissing comes back for an
// absent key and also for kAllKeys, where there is no single previous state.
PropertyState PropertyMap::SetState(std::wstring_view key, PropertyState state)
{
    if (IsAllKeys(key)) {
        SetAllStates(state);
        return PropertyState::kMissing;
    }
    PropertyMapEntry* entry = FindEntry(key);
    if (entry == nullptr)
        return PropertyState::kMissing;
    const PropertyState previous = entry->state;
    entry->state = state;
    return previous;
}

// Returns false both for an absent key and for another state. The test and the write are plain
// steps, not one atomic operation.
bool PropertyMap::CompareAndSetState(std::wstring_view key, PropertyState expected, PropertyState state)
{
    PropertyMapEntry* entry = FindEntry(key);
    if (entry == nullptr || entry->state != expected)
        return false;
    entry->state = state;
    return true;
}

int PropertyMap::CompareAndSetAllStates(PropertyState expected, PropertyState state)
{
    int changed = 0;
    for (auto& entry : entries_) {
        if (entry.state == expected) {
            entry.state = state;
            ++changed;
        }
    }
    return changed;
}

// Returns the number of entries reached, whether or not their flag was different before.
int PropertyMap::SetKindFree(std::wstring_view key, bool kindFree)
{
    if (IsAllKeys(key)) {
        for (auto& entry : entries_)
            entry.kindFree = kindFree;
        return GetCount();
    }
    PropertyMapEntry* entry = FindEntry(key);
    if (entry == nullptr)
        return 0;
    entry->kindFree = kindFree;
    return 1;
}

bool PropertyMap::ConvertKind(std::wstring_view key, VariantKind kind)
{
    ++revision_;
    if (IsAllKeys(key)) {
        bool all = true;
        // Converting comes before "&& all", so the entries after a failure are still tried. Those
        // converted earlier stay converted.
        for (auto& entry : entries_)
            all = ConvertEntry(entry, kind) && all;
        return all;
    }
    PropertyMapEntry* entry = FindEntry(key);
    // An absent key counts as success, since there is nothing to convert.
    return entry == nullptr || ConvertEntry(*entry, kind);
}

bool PropertyMap::ConvertKindByName(std::wstring_view key, std::wstring_view kindName)
{
    return ConvertKind(key, VariantValue::KindFromName(kindName));
}

// Writes one line per entry in map order: key, kind name and value, each in single quotes. Quotes
// inside a text go in as they are.
std::wstring PropertyMap::Dump(std::wstring_view separator) const
{
    std::wstring text;
    for (const auto& entry : entries_) {
        text += L'\'';
        text += entry.key;
        text += L'\'';
        text += separator;
        text += L'\'';
        text += VariantValue::GetKindName(entry.value.GetKind());
        text += L'\'';
        text += separator;
        text += L'\'';
        text += entry.value.ToString();
        text += L"'\n";
    }
    return text;
}

int32_t GetLongProperty(const PropertyMap& map, std::wstring_view key, int32_t defaultValue)
{
    return map.GetLong(key, defaultValue);
}

// Each side falls back on its own, so a map with only a width takes its height from the default.
Size GetSize(const PropertyMap& map, const Size& defaultSize, std::wstring_view widthKey, std::wstring_view heightKey)
{
    return {map.GetLong(widthKey, defaultSize.width), map.GetLong(heightKey, defaultSize.height)};
}

Point GetPoint(const PropertyMap& map, const Point& defaultPoint, std::wstring_view xKey, std::wstring_view yKey)
{
    return {map.GetLong(xKey, defaultPoint.x), map.GetLong(yKey, defaultPoint.y)};
}

// The factor applies to the default as well: with a factor of 2 and no stored size, a default of
// 10 by 20 gives 20 by 40.
Size GetScaledSize(const PropertyMap& map, const Size& defaultSize)
{
    const double factor = map.GetDouble(geometry_keys::kScalingFactor, 1.0);
    const Size size = GetSize(map, defaultSize, geometry_keys::kWidth, geometry_keys::kHeight);
    return {Scale(size.width, factor), Scale(size.height, factor)};
}

Point GetScaledPoint(const PropertyMap& map, const Point& defaultPoint)
{
    const double factor = map.GetDouble(geometry_keys::kScalingFactor, 1.0);
    const Point point = GetPoint(map, defaultPoint, geometry_keys::kX, geometry_keys::kY);
    return {Scale(point.x, factor), Scale(point.y, factor)};
}

Colour GetArgbColour(const PropertyMap& map, std::wstring_view key)
{
    // The fallback of 0 stands for a fully transparent black, not an opaque one.
    return ColourFromArgb(map.GetULong(key, 0));
}

// Writes key, kind name and value text only; states and kind-free flags are not saved. An empty
// map leaves no element at all.
bool WritePropertyMap(XmlOutput& out, const PropertyMap& map)
{
    if (map.IsEmpty())
        return true;
    out.StartElement(L"property-map");
    for (int i = 0; i < map.GetCount(); ++i) {
        const PropertyMapEntry& entry = *map.GetAt(i);
        WritePropertyElement(out, entry.key, VariantValue::GetKindName(entry.value.GetKind()), entry.value.ToString());
    }
    out.EndElement();
    return true;
}

bool WritePropertyMap(XmlTreeNode& parent, const PropertyMap& map)
{
    XmlTreeOutput out(parent);
    return WritePropertyMap(out, map);
}

void WritePropertyElement(XmlOutput& out, std::wstring_view key, std::wstring_view kindName,
                          std::wstring_view valueText)
{
    out.StartElement(L"property");
    out.Attribute(L"key", key);
    out.Attribute(L"type", kindName);
    out.Attribute(L"value", valueText);
    out.EndElement();
}

// Returns how many elements Set accepted. Entries already in the map stay unless an element names
// them, so this reads on top of what is there.
int ReadPropertyMap(const XmlTreeNode& parent, PropertyMap& map, int* unread)
{
    const XmlTreeNode element = parent.GetChildAt(L"property-map", 0);
    int accepted = 0;
    int position = 0;
    for (XmlTreeNode property = element.GetChild(L"property", position); !property.IsEmpty();
         property = element.GetChild(L"property", position)) {
        // A missing attribute reads as an empty text. An element without a key is then refused by
        // Set and not counted.
        const std::wstring key(property.GetAttribute(L"key").value_or(L""));
        const std::wstring_view kindName = property.GetAttribute(L"type").value_or(L"");
        const std::wstring valueText(property.GetAttribute(L"value").value_or(L""));
        VariantError status = VariantError::Ok;
        VariantValue value = VariantValue::FromTypedText(kindName, valueText, &status);
        // A value the text does not give goes, so none is kept from before.
        const bool read = !IsUnreadText(status);
        if (map.Set(key, std::move(value), read ? PropertySetMode::kCreateOrStore : PropertySetMode::kCreateOrRemove))
            ++accepted;
        // Adds to the caller's number without resetting it, so the caller chooses the start and
        // can total several reads.
        if (!read && unread != nullptr)
            ++*unread;
    }
    return accepted;
}

} // namespace zk
