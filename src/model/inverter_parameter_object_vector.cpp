#include "model/inverter_parameter_object_vector.h"

#include "model/document_ids.h"
#include "model/drive_numbers.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_list_xml.h"
#include "zk/format/wide_printf.h"
#include "zk/property/value_table.h"
#include "zk/restext/message_texts.h"

#include <algorithm>
#include <cmath>

namespace zkx {
namespace {

namespace names = ParameterAttributeNames;

} // namespace

InverterParameterObjectVector::InverterParameterObjectVector() : calcVariables_(*this) {}

InverterParameterObjectVector::~InverterParameterObjectVector() = default;

bool InverterParameterObjectVector::Create(NativeID id, ParameterObjectObserver* observer)
{
    if (!ParameterObjectVector::Create(id, observer))
        return false;
    if (templates_ != nullptr) {
        const ParameterObjectVector& templateVector = templates_->GetTemplateVector();
        if (const ParameterObject* source = templateVector.Find(id))
            SetProperties(id, source->GetProperties(), zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    return true;
}

void InverterParameterObjectVector::UpdateInfoTexts(ParameterObjectObserver*) {}

void InverterParameterObjectVector::UpdateDerivedProperties(NativeID) {}

bool InverterParameterObjectVector::CreateFromTable(uint16_t, uint32_t, bool)
{
    return false;
}

void InverterParameterObjectVector::CheckLabels(std::vector<std::wstring>&) {}

void InverterParameterObjectVector::ApplyTemplateTexts() {}

void InverterParameterObjectVector::CopyTemplateTextsAndDerive()
{
    const ParameterObjectVector* templateVector = templates_ != nullptr ? &templates_->GetTemplateVector() : nullptr;
    // The count is read each time: a derivation may add objects.
    for (int i = 0; i < GetCount(); ++i) {
        const NativeID id = GetIdAt(i);
        if (templateVector != nullptr && templateVector->Contains(id)) {
            const zk::PropertyMap& source = templateVector->GetPropertyMap(id);
            CopyPropertyFrom(id, kLabelKey, source);
            CopyPropertyFrom(id, names::kValueTable, source);
            Mark(id, names::kValueTable);
        }
        UpdateDerivedProperties(id);
        Mark(id, kLabelKey);
    }
}

bool InverterParameterObjectVector::ReadParameterList(const zk::XmlTreeNode& node, ParameterListReadStatus* status)
{
    if (!zkx::ReadParameterList(node, *this, status))
        return false;
    RepairReadList();
    naming_.SetDriveLanguage(GetString(kTextLanguageId, names::kDefName, std::wstring()));
    ApplyTemplateTexts();
    return true;
}

std::wstring InverterParameterObjectVector::GetValueText(NativeID id, std::wstring_view key,
                                                         const std::wstring& defaultText) const
{
    if (!HasProperty(id, names::kValueTable))
        return defaultText;
    const double value = std::trunc(GetDouble(id, key, 0.0));
    if (!(value >= INT32_MIN && value <= INT32_MAX))
        return defaultText;
    const zk::ValueTable table(GetString(id, names::kValueTable, std::wstring()));
    return table.GetText(static_cast<int32_t>(value), defaultText);
}

std::wstring InverterParameterObjectVector::GetParameterCaption(NativeID id) const
{
    const int index = static_cast<int16_t>(id & 0xFFFF);
    switch (NativeIdGroup(id)) {
    case kParameterGroup:
        return texts::application::Parameter.Format2(
            zk::FormatWide(L"%d :", index) + GetString(id, names::kDravikId, std::wstring()),
            GetString(id, zkx::kLabelKey, L"???"));
    case kMmiGroup:
        return texts::application::MMIData.Format1(zk::FormatWide(L"%d", index));
    default:
        return zk::FormatWide(L"#%08lX", static_cast<unsigned long>(id));
    }
}

} // namespace zkx
