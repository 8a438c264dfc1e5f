#pragma once

// Which control item shows a parameter, decided from what the document
// knows of it: the type name and the binding attributes the item gets.

#include "model/native_id.h"
#include "zk/property/property_map.h"

#include <optional>
#include <string>

namespace zkx {
class InverterDocumentCore;
}

namespace panels {

struct ControlItemTypeChoice {
    std::wstring type;
    // The id as asked for; a second data set's id stays in its own group.
    zkx::NativeID valueId = 0;
    // The parameter object that holds the value.
    zkx::NativeID paramObjId = 0;
    std::wstring displayedProperty;
    // Only the edit and choice items learn whether they may write.
    std::optional<bool> readOnly;
};

// None when the document lacks the parameter, may not show it at the
// current access level, has no second data set for a group-16 id, or holds
// a value of a kind no item shows.
std::optional<ControlItemTypeChoice> ChooseControlItemType(const zkx::InverterDocumentCore& document,
                                                           zkx::NativeID id);

// Stores the binding in the attributes, each key replaced with its own kind
// whatever the caller's map held; the caller's other keys stay.
void WriteTypeChoice(const ControlItemTypeChoice& choice, zk::PropertyMap& attributes);

} // namespace panels
