/*
 * Chooses the control item type that suits a parameter and writes the choice into an item's
 * attributes. ChooseControlItemType first settles which parameter object and property the id
 * stands for, then refuses what cannot be shown, then tries the types from the most specific to
 * the most general. An empty result means that no item fits. WriteTypeChoice takes a finished
 * choice and does not consult the document.
 */
#include "panels/model/items/control_item_type_choice.h"

#include "drives/common/drive_ids.h"
#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "panels/model/items/control_item_type_names.h"

#include <array>
#include <utility>

namespace panels {

namespace {

using Names = ControlItemAttributeNames;
namespace kinds = control_item_type;
using zk::VariantKind;


// The drive's operating parameters, each with an item of its own whatever
// its value's kind.
constexpr std::array<std::pair<zkx::NativeID, std::wstring_view>, 4> kOperatingItems = {{
    {drives::kSetpointId, kinds::kItemSetpointController},
    {drives::kRemoteOnOffId, kinds::kItemPCOnOff},
    {drives::kRemoteSetpointId, kinds::kCtrlItemPCSetpoint},
    {drives::kSwitchOffId, kinds::kControlItemPushButton},
}};

// Removes the key first, so that Set meets no earlier entry under it.
void Replace(zk::PropertyMap& attributes, std::wstring_view key, const zk::VariantValue& value)
{
    attributes.Remove(key);
    attributes.Set(key, value, zk::PropertySetMode::kCreateOrStore);
}

} // namespace

std::optional<ControlItemTypeChoice> ChooseControlItemType(const zkx::InverterDocumentCore& document,
                                                           zkx::NativeID id)
{
    ControlItemTypeChoice choice;
    choice.valueId = id;
    choice.paramObjId = id;
    choice.displayedProperty = zkx::kValueKey;
    // An id of the second data set has no object of its own here: the lookups below go to the
    // matching parameter id and its second value, while valueId keeps the id that was asked for.
    if (zkx::NativeIdGroup(id) == zkx::kSecondDataSetGroup) {
        choice.paramObjId = zkx::ToParameterGroupId(id);
        choice.displayedProperty = zkx::ParameterAttributeNames::kValue2;
        // The second value is refused if the parameter is marked as having no data sets or the
        // document offers no selection between them.
        if (document.Values().GetBool(choice.paramObjId, zkx::ParameterAttributeNames::kNoDataSet, false) ||
            !document.Values().HasDataSetSelection())
            return std::nullopt;
    }
    const zkx::NativeID p = choice.paramObjId;
    if (!document.Values().HasParameter(p) || !document.Values().IsReadable(p))
        return std::nullopt;
    // Stored further down only for the choice and edit types; the others leave readOnly unset.
    const bool readOnly = !document.Values().IsWritable(p);

    // Comes before the tests on the value, so a switched parameter such as remote on/off gets its
    // own item and not the LED one.
    for (const auto& [operatingId, type] : kOperatingItems) {
        if (p == operatingId) {
            choice.type = type;
            return choice;
        }
    }
    if (drives::IsErrorWordId(p)) {
        choice.type = kinds::kListCtrlError;
        return choice;
    }
    // Has to precede the tests by kind: a number with a value table becomes a choice, not an edit
    // field.
    if (document.Values().HasProperty(p, zkx::ParameterAttributeNames::kValueTable)) {
        choice.type = kinds::kChoiceWithLabel;
        choice.readOnly = readOnly;
        return choice;
    }
    const std::wstring_view d = choice.displayedProperty;
    // Tests the displayed property, so for the second data set it is the second value's kind that
    // counts.
    if (document.Values().HasPropertyKind(p, d, VariantKind::Bool)) {
        choice.type = kinds::kItemWithLed;
        return choice;
    }
    for (const VariantKind kind : {VariantKind::Double, VariantKind::Long, VariantKind::ULong, VariantKind::String}) {
        if (document.Values().HasPropertyKind(p, d, kind)) {
            choice.type = kinds::kEditwithLabel;
            choice.readOnly = readOnly;
            return choice;
        }
    }
    // Reached when the displayed property is absent or has a kind other than those tested above.
    return std::nullopt;
}

void WriteTypeChoice(const ControlItemTypeChoice& choice, zk::PropertyMap& attributes)
{
    Replace(attributes, Names::kValueId, zk::VariantValue(static_cast<uint32_t>(choice.valueId)));
    Replace(attributes, Names::kParamObjId, zk::VariantValue(static_cast<uint32_t>(choice.paramObjId)));
    Replace(attributes, Names::kDisplayedProperty, zk::VariantValue(choice.displayedProperty));
    // With readOnly unset, an entry already in the attributes stays as it was.
    if (choice.readOnly)
        Replace(attributes, Names::kReadOnly, zk::VariantValue(*choice.readOnly));
}

} // namespace panels
