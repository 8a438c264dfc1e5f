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

constexpr int32_t kUnlimitedWriteLevel = 255;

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

std::wstring InverterParameterObjectVector::GetFilterGroupName(int32_t index) const
{
    if (index >= 0 && static_cast<size_t>(index) < filterGroupNames_.size())
        return filterGroupNames_[static_cast<size_t>(index)];
    return templates_ != nullptr ? templates_->GetFilterGroupName(index) : std::wstring();
}

bool InverterParameterObjectVector::SetBoolValue(NativeID id, bool value, ParameterObjectObserver* observer)
{
    return CreateAndSet(id, kValueKey, value, zk::PropertySetMode::kCreateOrConvert, observer);
}

bool InverterParameterObjectVector::SetLongValue(NativeID id, int32_t value, ParameterObjectObserver* observer)
{
    return CreateAndSet(id, kValueKey, value, zk::PropertySetMode::kCreateOrConvert, observer);
}

bool InverterParameterObjectVector::SetULongValue(NativeID id, uint32_t value, ParameterObjectObserver* observer)
{
    return CreateAndSet(id, kValueKey, value, zk::PropertySetMode::kCreateOrConvert, observer);
}

bool InverterParameterObjectVector::SetDoubleValue(NativeID id, double value, ParameterObjectObserver* observer)
{
    return CreateAndSet(id, kValueKey, value, zk::PropertySetMode::kCreateOrConvert, observer);
}

bool InverterParameterObjectVector::SetStringValue(NativeID id, const std::wstring& value,
                                                   ParameterObjectObserver* observer)
{
    return CreateAndSet(id, kValueKey, value, zk::PropertySetMode::kCreateOrConvert, observer);
}

bool InverterParameterObjectVector::ReadParameterList(const zk::XmlTreeNode& node, ParameterListReadStatus* status)
{
    if (!zkx::ReadParameterList(node, *this, status))
        return false;
    RepairReadList();
    driveLanguage_ = GetString(kTextLanguageId, names::kDefName, std::wstring());
    ApplyTemplateTexts();
    return true;
}

bool InverterParameterObjectVector::HasGroup(uint16_t group) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (NativeIdGroup(GetIdAt(i)) == group)
            return true;
    }
    return false;
}

bool InverterParameterObjectVector::IsGroupModified(uint16_t group) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const ParameterObject* object = GetAt(i);
        if (NativeIdGroup(object->GetId()) == group && object->GetProperties().IsAnyModified())
            return true;
    }
    return false;
}

bool InverterParameterObjectVector::HasCompareValues() const
{
    for (int i = 0; i < GetCount(); ++i) {
        const ParameterObject* object = GetAt(i);
        if (NativeIdGroup(object->GetId()) == kParameterGroup &&
            object->GetProperties().Contains(names::kCompareValue))
            return true;
    }
    return false;
}

void InverterParameterObjectVector::CollectGroupIds(uint16_t group, std::vector<NativeID>& ids) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const NativeID id = GetIdAt(i);
        if (NativeIdGroup(id) == group && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
}

void InverterParameterObjectVector::CollectWritableIds(std::vector<NativeID>& ids, int32_t accessLevel,
                                                       uint32_t group, int mode) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const ParameterObject* object = GetAt(i);
        const NativeID id = object->GetId();
        if (group != kAllGroups && NativeIdGroup(id) != group)
            continue;
        if (object->GetLong(names::kPwlWr, kUnlimitedWriteLevel) > accessLevel)
            continue;
        const zk::PropertyMap& properties = object->GetProperties();
        if (mode == kModifiedObjects && !properties.IsAnyModified())
            continue;
        if (mode == kModifiedValues && !properties.IsModified(kValueKey) && !properties.IsModified(names::kValue2))
            continue;
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
}

uint32_t InverterParameterObjectVector::GetSortKey(NativeID id) const
{
    const ParameterObject* object = Find(id);
    if (object == nullptr)
        return 0;
    const zk::PropertyMap& properties = object->GetProperties();
    if (!properties.Contains(names::kFilterGroup) || !properties.Contains(names::kGroupIndex))
        return 0;
    return properties.GetULong(names::kFilterGroup, 0) * 1000 + properties.GetULong(names::kGroupIndex, 0);
}

void InverterParameterObjectVector::SortIds(const std::vector<NativeID>& input, std::vector<NativeID>& output) const
{
    std::vector<std::pair<uint32_t, NativeID>> keyed;
    keyed.reserve(input.size());
    for (NativeID id : input)
        keyed.emplace_back(GetSortKey(id), id);
    // Stable: ids with equal keys keep their input order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    output.clear();
    output.reserve(keyed.size());
    for (const auto& entry : keyed)
        output.push_back(entry.second);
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
