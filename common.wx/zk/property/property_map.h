#pragma once

#include "zk/property/geometry.h"
#include "zk/property/property_key.h"
#include "zk/value/variant_value.h"
#include "zk/xml/xml_output.h"
#include "zk/xml/xml_tree_node.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zk {

enum class PropertyState : int32_t {
    kMissing = 0,   // what the queries answer for a key that is not there
    kClean = 1,
    kModified = 2,  // a pending change
    kMarked = 3,    // confirmed by the drive or made by the program
    kLocked = 4,    // the setters refuse to change the value
};

// What PropertyMap::Set does with a missing key and with an existing one.
enum class PropertySetMode : int32_t {
    kCreateOrConvert = 0,    // create; store converted to the stored kind
    kConvertExisting = 1,    // fail; store converted
    kConvertIfPresent = 2,   // succeed without change; store converted
    kCreateOrStore = 3,      // create; store as given (the usual mode)
    kAddOnly = 4,            // create; fail
    kAddMissing = 5,         // create; keep the stored value
    kStoreExisting = 6,      // fail; store as given
    kStoreIfPresent = 7,     // succeed without change; store as given
    kCreateOrRemove = 8,     // create; remove the entry
};

struct PropertyMapEntry {
    // Key only: a null value whose kind may change.
    explicit PropertyMapEntry(std::wstring_view key);
    PropertyMapEntry(std::wstring_view key, const VariantValue& value);
    PropertyMapEntry(const PropertyKey& key, const VariantValue& value) : key(key), value(value) {}
    PropertyMapEntry(const PropertyKey& key, VariantValue&& value) : key(key), value(std::move(value)) {}
    PropertyMapEntry(std::wstring_view key, std::wstring_view kindName, const std::wstring& valueText);

    PropertyKey key;
    VariantValue value;
    PropertyState state = PropertyState::kClean;
    // The value may be replaced by, or converted to, another kind.
    bool kindFree = false;
};

// The ordered, named properties of a parameter object, control item or
// control. Keys compare exactly, letter case included. "*" addresses every
// entry in the state and kind operations; Set refuses "*", "?" and "".
// Belongs to one thread.
class PropertyMap {
public:
    static constexpr std::wstring_view kAllKeys = L"*";

    PropertyMap() = default;
    // A copy counts its revisions afresh; an assignment, and a move away,
    // move the changed map's revision on.
    PropertyMap(const PropertyMap& other) : entries_(other.entries_), keyBits_(other.keyBits_) {}
    PropertyMap(PropertyMap&& other) noexcept : entries_(std::move(other.entries_)), keyBits_(other.keyBits_)
    {
        ++other.revision_;
    }
    PropertyMap& operator=(const PropertyMap& other);
    PropertyMap& operator=(PropertyMap&& other) noexcept;

    // Moves on with every change of the keys or of a value (states and the
    // kind-free flag aside), so a reader may keep what it derived from the
    // map while the revision stays.
    uint64_t GetRevision() const { return revision_; }

    // Entries in map order; none past the end.
    const PropertyMapEntry* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }
    // Room for that many entries in all, so a map filled from a known number
    // of entries grows once; nothing else changes.
    void Reserve(int count) { entries_.reserve(static_cast<size_t>(std::max(count, 0))); }
    // Appends every key in map order and answers the number of entries.
    int GetKeys(std::vector<std::wstring>& keys) const;
    const PropertyMapEntry* Find(std::wstring_view key) const;
    // A key made once finds its entry without looking its text up again.
    // Equal texts share one key, so keys compare by pointer; a key whose
    // presence bit the map lacks is not there, found without a scan, and
    // most keys sit where the last map had them. Inline: the edit rules ask
    // several times for every property.
    const PropertyMapEntry* Find(const PropertyKey& key) const
    {
        if ((keyBits_ & key.PresenceBit()) == 0)
            return nullptr;
        const size_t last = key.LastPosition();
        if (last < entries_.size() && entries_[last].key == key)
            return &entries_[last];
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].key == key) {
                key.NoteLastPosition(i);
                return &entries_[i];
            }
        }
        return nullptr;
    }
    void Clear()
    {
        ++revision_;
        entries_.clear();
        keyBits_ = 0;
    }

    bool Contains(std::wstring_view key) const { return Find(key) != nullptr; }
    VariantKind GetKind(std::wstring_view key) const;
    bool HasKind(std::wstring_view key, VariantKind kind) const;
    bool HasKindName(std::wstring_view key, std::wstring_view kindName) const;
    // "null" for a missing key.
    std::wstring GetKindName(std::wstring_view key) const;
    PropertyState GetState(std::wstring_view key) const;
    bool IsClean(std::wstring_view key) const { return GetState(key) == PropertyState::kClean; }
    bool IsModified(std::wstring_view key) const { return GetState(key) == PropertyState::kModified; }
    bool IsLocked(std::wstring_view key) const { return GetState(key) == PropertyState::kLocked; }
    bool IsAnyModified() const;
    bool IsKindFree(std::wstring_view key) const;
    // Doubles within the tolerances (b is the reference), other kinds by
    // comparison; two missing keys are equal.
    bool ValuesEqual(std::wstring_view keyA, std::wstring_view keyB, double relTolerance, double absTolerance) const;

    // The getters answer the default for a missing key or a value that does
    // not convert.
    const VariantValue& GetValueRef(std::wstring_view key) const;
    VariantValue GetValue(std::wstring_view key, const VariantValue& defaultValue) const;
    bool GetBool(std::wstring_view key, bool defaultValue) const;
    int32_t GetLong(std::wstring_view key, int32_t defaultValue) const;
    uint32_t GetULong(std::wstring_view key, uint32_t defaultValue) const;
    float GetFloat(std::wstring_view key, float defaultValue) const;
    double GetDouble(std::wstring_view key, double defaultValue) const;
    std::wstring GetString(std::wstring_view key, const std::wstring& defaultValue) const;
    // An unsigned 0x00BBGGRR; opaque.
    Colour GetColour(std::wstring_view key, const Colour& defaultColour) const;

    // Strict getters read only the exact kind.
    bool IsTrue(std::wstring_view key) const;
    double GetDoubleStrict(std::wstring_view key, double defaultValue) const;
    std::wstring GetStringStrict(std::wstring_view key, const std::wstring& defaultValue) const;
    int32_t GetLongStrict(std::wstring_view key, int32_t defaultValue) const;
    uint32_t GetULongStrict(std::wstring_view key, uint32_t defaultValue) const;

    // The one setter; changed is set (never cleared) when an entry was
    // created or its value changed. A locked entry, a kind it may not take
    // or a failed conversion answer false and change nothing.
    bool Set(std::wstring_view key, const VariantValue& value, PropertySetMode mode, bool* changed = nullptr);
    // The same, storing the value itself: a text moves into the map uncopied.
    bool Set(std::wstring_view key, VariantValue&& value, PropertySetMode mode, bool* changed = nullptr);
    // Both again with a key made beforehand: a pass that sets a few keys on
    // thousands of maps skips finding each key's text every time.
    bool Set(const PropertyKey& key, const VariantValue& value, PropertySetMode mode, bool* changed = nullptr);
    bool Set(const PropertyKey& key, VariantValue&& value, PropertySetMode mode, bool* changed = nullptr);
    // Set(key, VariantValue(text), kConvertExisting) without the text value
    // in between: a number's text is parsed straight into the stored kind.
    // The entry's state afterwards goes to state (kMissing when none).
    bool ConvertText(const PropertyKey& key, const std::wstring& text, PropertyState* state = nullptr);
    // The same for a text the caller has parsed strictly as that number
    // already: a floating entry takes the number without a second parse.
    bool ConvertParsedText(const PropertyKey& key, const std::wstring& text, double parsed,
                           PropertyState* state = nullptr);
    // What a creating Set of a key the map lacks does, without looking for
    // it: for a new map filled from a record whose keys are distinct.
    void AppendMissing(const PropertyKey& key, VariantValue&& value)
    {
        ++revision_;
        ReserveFirst();
        entries_.emplace_back(key, std::move(value));
        NoteKey(key);
    }
    bool SetBool(std::wstring_view key, bool value);
    bool SetLong(std::wstring_view key, int32_t value);
    bool SetULong(std::wstring_view key, uint32_t value);
    bool SetDouble(std::wstring_view key, double value);
    bool SetString(std::wstring_view key, const std::wstring& value);
    // True without change when the other map lacks the key.
    bool CopyValue(std::wstring_view key, const PropertyMap& other, PropertySetMode mode);
    // The other map's sourceKey (the key itself when empty).
    bool CopyValueFrom(std::wstring_view key, const PropertyMap& other, std::wstring_view sourceKey,
                       PropertySetMode mode);
    bool CopyWithin(std::wstring_view targetKey, std::wstring_view sourceKey, PropertySetMode mode);
    // True when every entry of the other map was set.
    bool Merge(const PropertyMap& other, PropertySetMode mode);
    // Removes locked entries too.
    bool Remove(std::wstring_view key);
    // Keeps place, value and state.
    bool Rename(std::wstring_view oldKey, std::wstring_view newKey);

    // Adders create only missing keys, state clean, kind not free; they do
    // not refuse the keys Set refuses.
    bool Add(std::wstring_view key, const VariantValue& value);
    bool AddTyped(std::wstring_view key, std::wstring_view kindName, const std::wstring& valueText);
    bool AddBool(std::wstring_view key, bool value);
    bool AddLong(std::wstring_view key, int32_t value);
    bool AddDouble(std::wstring_view key, double value);
    bool AddString(std::wstring_view key, const std::wstring& value);

    // Clean and modified entries become marked. One key: 1 when it changed;
    // "*": the number of entries that changed.
    int Mark(std::wstring_view key);
    int Mark(const PropertyKey& key);
    int MarkAll();
    // Clean and marked entries become modified. One key: 1 when it changed;
    // "*": the number of entries.
    int SetModified(std::wstring_view key);
    int SetModified(const PropertyKey& key);
    int SetAllModified();
    // Over locked entries too; answers the number of entries.
    int SetAllStates(PropertyState state);
    // Answers the previous state (kMissing when missing); "*" as SetAllStates.
    PropertyState SetState(std::wstring_view key, PropertyState state);
    bool CompareAndSetState(std::wstring_view key, PropertyState expected, PropertyState state);
    int CompareAndSetAllStates(PropertyState expected, PropertyState state);

    // One key: 1 when found; "*": the number of entries.
    int SetKindFree(std::wstring_view key, bool kindFree);
    // True when every addressed entry holds the kind afterwards; states stay.
    bool ConvertKind(std::wstring_view key, VariantKind kind);
    bool ConvertKindByName(std::wstring_view key, std::wstring_view kindName);

    // One line per entry: 'key'separator'kind'separator'value'.
    std::wstring Dump(std::wstring_view separator) const;

private:
    PropertyMapEntry* FindEntry(std::wstring_view key);
    PropertyMapEntry* FindInterned(const PropertyKey& key)
    {
        return const_cast<PropertyMapEntry*>(std::as_const(*this).Find(key));
    }
    // Every new entry and every renamed one passes here.
    void NoteKey(const PropertyKey& key) { keyBits_ |= key.PresenceBit(); }
    // The entry of a key given as text or made already.
    PropertyMapEntry* Locate(std::wstring_view key) { return FindEntry(key); }
    PropertyMapEntry* Locate(const PropertyKey& key) { return FindInterned(key); }
    // Every Set, Key a text or a key made already, Value a VariantValue
    // copied or moved.
    template <typename Key, typename Value>
    bool SetValue(const Key& key, Value&& value, PropertySetMode mode, bool* changed);
    template <typename Key>
    int MarkKey(const Key& key);
    // Set for the modes that create a missing key, the key made already.
    template <typename Value>
    bool SetCreating(const PropertyKey& key, Value&& value, PropertySetMode mode, bool* changed);
    template <typename Value>
    bool Change(PropertyMapEntry& entry, Value&& value, PropertySetMode mode, bool* changed);
    bool AddEntry(PropertyMapEntry entry);
    // ConvertText, the text's number given when parsed already.
    bool ConvertTextOrNumber(const PropertyKey& key, const std::wstring& text, const double* parsed,
                             PropertyState* state);
    // Most maps grow to a dozen entries or more: they start with room for
    // several rather than growing one by one. Only an empty map reserves, so
    // no value or key the caller passed from this map can move.
    void ReserveFirst()
    {
        constexpr size_t kFirstCapacity = 8;
        if (entries_.capacity() == 0)
            entries_.reserve(kFirstCapacity);
    }

    std::vector<PropertyMapEntry> entries_;
    // The presence bits of every key entered since the map was last cleared
    // or assigned; a removed key's bit stays, which costs only a scan.
    uint64_t keyBits_ = 0;
    uint64_t revision_ = 0;
};

int32_t GetLongProperty(const PropertyMap& map, std::wstring_view key, int32_t defaultValue);

// The shared geometry keys of the control items.
namespace geometry_keys {
inline constexpr std::wstring_view kWidth = L"width";
inline constexpr std::wstring_view kHeight = L"height";
inline constexpr std::wstring_view kX = L"x";
inline constexpr std::wstring_view kY = L"y";
inline constexpr std::wstring_view kColor = L"color";
inline constexpr std::wstring_view kScalingFactor = L"scaling factor";
} // namespace geometry_keys

Size GetSize(const PropertyMap& map, const Size& defaultSize, std::wstring_view widthKey, std::wstring_view heightKey);
Point GetPoint(const PropertyMap& map, const Point& defaultPoint, std::wstring_view xKey, std::wstring_view yKey);
// "width" and "height", or "x" and "y", times the "scaling factor".
Size GetScaledSize(const PropertyMap& map, const Size& defaultSize);
Point GetScaledPoint(const PropertyMap& map, const Point& defaultPoint);
// An unsigned 0xAARRGGBB; transparent black when missing.
Colour GetArgbColour(const PropertyMap& map, std::wstring_view key);

// The "property-map" element of parameter lists: one "property" element per
// entry with "key", "type" and "value". Nothing is written for an empty map.
bool WritePropertyMap(XmlOutput& out, const PropertyMap& map);
bool WritePropertyMap(XmlTreeNode& parent, const PropertyMap& map);
void WritePropertyElement(XmlOutput& out, std::wstring_view key, std::wstring_view kindName,
                          std::wstring_view valueText);
// Sets every "property" of the first "property-map" child with the usual
// mode; answers how many the map accepted. A value whose text does not read
// as its kind is kept without a value (a present one is removed); unread,
// when given, counts them.
int ReadPropertyMap(const XmlTreeNode& parent, PropertyMap& map, int* unread = nullptr);

} // namespace zk
