#pragma once

// What the rules of a single edit and of a whole definition-file row both
// ask of an object's properties. Internal to the edit rules.

#include "model/inverter_document_core.h"
#include "model/parameter_editing.h"
#include "model/parameter_keys.h"
#include "zk/property/property_map.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace zkx::edit_rules {

bool MarksDocumentModified(uint16_t group);

// The edit rules ask what a key is several times for every property: a made
// key answers by its registry entry, a text by its letters.
inline bool KeyIs(const zk::PropertyKey& key, const zk::PropertyKey& shared)
{
    return key == shared;
}

inline bool KeyIs(std::wstring_view key, const zk::PropertyKey& shared)
{
    return key == shared.View();
}

inline const zk::VariantValue& ValueOf(const zk::PropertyMap& properties, const zk::PropertyKey& key)
{
    const zk::PropertyMapEntry* entry = properties.Find(key);
    return entry == nullptr ? zk::VariantNull : entry->value;
}

inline bool IsModified(const zk::PropertyMap& properties, const zk::PropertyKey& key)
{
    const zk::PropertyMapEntry* entry = properties.Find(key);
    return entry != nullptr && entry->state == zk::PropertyState::kModified;
}

// Whether a value or second value read as number lies outside the
// object's limits; a limit that is missing or no number lets it pass.
bool IsOutsideLimits(const zk::PropertyMap& properties, double number);

} // namespace zkx::edit_rules

namespace zkx {

// What a bulk edit keeps for after its last property: the listeners it
// tells, each once, in the order first met, and whether the object's label
// was marked since the last rule that may change it.
class ParameterEditing::EditNotices {
public:
    explicit EditNotices(InverterDocumentCore& document) : document_(document) {}
    EditNotices(const EditNotices&) = delete;
    EditNotices& operator=(const EditNotices&) = delete;
    // After the last property.
    void TellAll() const
    {
        if (parameterListeners_)
            document_.Listeners().NotifyParameterListeners();
        for (size_t i = 0; i < count_; ++i) {
            // A parameter's own listeners were told with all the parameters'.
            if (parameterListeners_ && NativeIdGroup(ids_[i]) == kParameterGroup)
                continue;
            document_.Listeners().NotifyValueListeners(ids_[i]);
        }
    }

    void Add(NativeID id)
    {
        if (std::find(ids_.begin(), ids_.begin() + count_, id) != ids_.begin() + count_)
            return;
        // Room for the object and the two pseudo ids its rules tell; anything
        // beyond is told at once rather than lost.
        if (count_ == ids_.size())
            document_.Listeners().NotifyValueListeners(id);
        else
            ids_[count_++] = id;
    }
    // The group-2 listeners come first: only a rename of the drive asks for them.
    void AddParameterListeners() { parameterListeners_ = true; }

    bool labelMarked = false;
    // The derived texts wait for the object's last property, or for a rule
    // that reads them.
    bool derivedStale = false;
    // An object made from a table without its texts: they are made at the
    // first derivation, or at the end when no rule asked for one.
    bool textsUnmade = false;

private:
    InverterDocumentCore& document_;
    bool parameterListeners_ = false;
    std::array<NativeID, 3> ids_{};
    size_t count_ = 0;
};

} // namespace zkx
