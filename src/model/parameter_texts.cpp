/*
 * Gives a vector's objects their display texts and turns single objects into text for messages.
 * One pass over the vector copies the label and value table of each object known to the templates,
 * then hands the object to the family's rules. The two free functions only read: one looks a value
 * up in the object's value table, the other builds a caption from the identifier.
 */
#include "model/parameter_texts.h"

#include "model/document_ids.h"
#include "model/drive_numbers.h"
#include "model/inverter_parameter_object_vector.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_attribute_names.h"
#include "zk/format/wide_printf.h"
#include "zk/property/value_table.h"
#include "zk/restext/message_texts.h"

#include <cmath>

namespace zkx {
namespace {

namespace names = ParameterAttributeNames;

} // namespace

// Without rules, the reference binds to this object's own do-nothing rules, so callers need no
// null check; rules passed in must outlive this object.
ParameterTexts::ParameterTexts(InverterParameterObjectVector& vector, ParameterTextRules* rules)
    : vector_(vector), rules_(rules != nullptr ? *rules : plainRules_), calcVariables_(vector)
{
}

void ParameterTexts::CopyTemplateTextsAndDerive()
{
    const ParameterObjectVector* templateVector = templates_ != nullptr ? &templates_->GetTemplateVector() : nullptr;
    // The count is read each time: a derivation may add objects.
    for (int i = 0; i < vector_.GetCount(); ++i) {
        const NativeID id = vector_.GetIdAt(i);
        if (templateVector != nullptr && templateVector->Contains(id)) {
            const zk::PropertyMap& source = templateVector->GetPropertyMap(id);
            vector_.CopyPropertyFrom(id, kLabelKey, source);
            vector_.CopyPropertyFrom(id, names::kValueTable, source);
            vector_.Mark(id, names::kValueTable);
        }
        // Follows the copy, so that the rules find the template's label and table already in
        // place.
        rules_.UpdateDerivedProperties(id);
        vector_.Mark(id, kLabelKey);
    }
}

std::wstring GetValueText(const ParameterObjectVector& vector, NativeID id, std::wstring_view key,
                          const std::wstring& defaultText)
{
    if (!vector.HasProperty(id, names::kValueTable))
        return defaultText;
    const double value = std::trunc(vector.GetDouble(id, key, 0.0));
    // Negated so that NaN fails the test too; casting such a value to int32_t would be undefined.
    // A value of 2.9 has become 2 by now.
    if (!(value >= INT32_MIN && value <= INT32_MAX))
        return defaultText;
    const zk::ValueTable table(vector.GetString(id, names::kValueTable, std::wstring()));
    return table.GetText(static_cast<int32_t>(value), defaultText);
}

std::wstring GetParameterCaption(const ParameterObjectVector& vector, NativeID id)
{
    // The low word is read as signed: 0x20005 gives 5, 0x2FFFF gives -1.
    const int index = static_cast<int16_t>(id & 0xFFFF);
    switch (NativeIdGroup(id)) {
    case kParameterGroup:
        return texts::application::Parameter.Format2(
            zk::FormatWide(L"%d :", index) + vector.GetString(id, names::kDravikId, std::wstring()),
            vector.GetString(id, zkx::kLabelKey, L"???"));
    case kMmiGroup:
        return texts::application::MMIData.Format1(zk::FormatWide(L"%d", index));
    default:
        return zk::FormatWide(L"#%08lX", static_cast<unsigned long>(id));
    }
}

} // namespace zkx
