#pragma once

#include "model/native_id.h"
#include "zk/property/property_map.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zkx {

class ParameterObjectObserver;

// The property every parameter shows and edits, and the ones that show it:
// its name, unit and decimals.
inline constexpr std::wstring_view kValueKey = L"value";
inline constexpr std::wstring_view kLabelKey = L"label";
inline constexpr std::wstring_view kUnitKey = L"unit";
inline constexpr std::wstring_view kPrecKey = L"prec";

// One parameter or value of a drive or a file: an id and its named
// properties, each with a state that says whether it still has to be
// written or saved. Made and owned by a ParameterObjectVector; used on the
// GUI thread only.
class ParameterObject {
public:
    explicit ParameterObject(NativeID id) : id_(id) {}
    virtual ~ParameterObject() = default;
    ParameterObject(const ParameterObject&) = delete;
    ParameterObject& operator=(const ParameterObject&) = delete;

    // Sets through PropertyMap::Set; the observer hears of a created or
    // changed property only, after the change.
    virtual bool SetProperty(std::wstring_view key, const zk::VariantValue& value, zk::PropertySetMode mode,
                             ParameterObjectObserver* observer);
    // The same, the value moved into the map.
    bool SetProperty(std::wstring_view key, zk::VariantValue&& value, zk::PropertySetMode mode,
                     ParameterObjectObserver* observer);
    // The same with a key made once, for callers that set fixed keys on
    // object after object: the text is not looked up again.
    bool SetProperty(const zk::PropertyKey& key, zk::VariantValue&& value, zk::PropertySetMode mode,
                     ParameterObjectObserver* observer);
    // The source's sourceKey (key when empty) through SetProperty; a source
    // without it answers resultWhenMissing and changes nothing.
    bool CopyPropertyFrom(std::wstring_view key, const zk::PropertyMap& source, std::wstring_view sourceKey,
                          zk::PropertySetMode mode, bool resultWhenMissing, ParameterObjectObserver* observer);
    // Tries every entry in order; true only when each one succeeded.
    bool SetProperties(const zk::PropertyMap& properties, zk::PropertySetMode mode,
                       ParameterObjectObserver* observer);
    // A key equals itself; a missing key or another kind is unequal; doubles
    // a and b are equal when b - t <= a <= b + t, t = |b| * rel + abs.
    bool ArePropertiesEqual(std::wstring_view keyA, std::wstring_view keyB, double absTolerance,
                            double relTolerance) const;
    // The same for two entries already found (nullptr for a missing key).
    static bool AreEntriesEqual(const zk::PropertyMapEntry* a, const zk::PropertyMapEntry* b, double absTolerance,
                                double relTolerance);
    // Answers the key's previous flag (false for a missing key and for "*",
    // which sets the flag of every entry).
    bool SetKindFree(std::wstring_view key, bool kindFree);

    NativeID GetId() const { return id_; }
    const zk::PropertyMap& GetProperties() const { return properties_; }
    // For the readers and the state operations, which work on the map itself.
    zk::PropertyMap& GetProperties() { return properties_; }

    zk::VariantValue GetValue(std::wstring_view key, const zk::VariantValue& defaultValue) const;
    bool GetBool(std::wstring_view key, bool defaultValue) const;
    int32_t GetLong(std::wstring_view key, int32_t defaultValue) const;
    uint32_t GetULong(std::wstring_view key, uint32_t defaultValue) const;
    float GetFloat(std::wstring_view key, float defaultValue) const;
    double GetDouble(std::wstring_view key, double defaultValue) const;
    std::wstring GetString(std::wstring_view key, const std::wstring& defaultValue) const;

    // The properties every id list reads of each object, looked up once per
    // change of the map: a list of hundreds of parameters would otherwise
    // search each map for each key on every call.
    struct ListKeys {
        int32_t readLevel = 0;     // "pwl_rd", 0 when missing
        uint32_t filterGroup = 0;  // "filter_group", 0 when missing
        uint32_t group = 0;        // "group", 0 when missing
        int32_t groupIndex = -1;   // "group_index", -1 when missing
        int32_t index = 0;         // "index", 0 when missing
    };
    const ListKeys& GetListKeys() const;

    // Two flags that every object carries, false from creation; nothing in
    // the model gives them a meaning.
    bool GetReservedFlag(int which) const { return reservedFlags_[which != 0]; }

private:
    zk::PropertyMap properties_;
    const NativeID id_;
    bool reservedFlags_[2] = {false, false};
    mutable ListKeys listKeys_;
    // The map's revision the keys were read at; none yet at first.
    mutable uint64_t listKeysRevision_ = UINT64_MAX;
};

} // namespace zkx
