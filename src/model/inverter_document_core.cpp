#include "model/inverter_document_core.h"

#include "model/document_ids.h"
#include "model/parameter_attribute_names.h"

#include <algorithm>

namespace zkx {

namespace names = zkx::ParameterAttributeNames;

InverterDocumentCore::InverterDocumentCore(DocumentShell& shell,
                                           std::unique_ptr<InverterParameterObjectVector> parameters,
                                           std::unique_ptr<InverterParameterTemplates> templates)
    : shell_(shell),
      templates_(*this, std::move(templates)),
      parameters_(std::move(parameters)),
      listeners_(shell)
{
    if (parameters_)
        parameters_->SetTemplates(templates_.GetTemplates());
}

// The vector goes first: it points at the templates.
InverterDocumentCore::~InverterDocumentCore()
{
    parameters_.reset();
}

void InverterDocumentCore::SetAutoWrite(bool on)
{
    autoWrite_ = on;
    shell_.UpdateAllViews();
}

bool InverterDocumentCore::HasParameter(NativeID id) const
{
    return parameters_ && parameters_->Contains(id);
}

bool InverterDocumentCore::HasGroup(uint16_t group) const
{
    return parameters_ && parameters_->Groups().HasGroup(group);
}

bool InverterDocumentCore::HasIotData() const
{
    constexpr int kIotFeatureBit = 13;
    return HasGroup(kUtilisationGroup) && (Features().GetFeatureBlock()[kIotFeatureBit / 8] >> (kIotFeatureBit % 8) & 1) != 0;
}

bool InverterDocumentCore::HasManualOverride() const
{
    if (!parameters_)
        return false;
    for (int index = 0; index < parameters_->GetCount(); ++index) {
        const NativeID id = parameters_->GetIdAt(index);
        if (NativeIdGroup(id) == kControlGroup && parameters_->GetBool(id, names::kManualOverride, false))
            return true;
    }
    return false;
}

std::wstring InverterDocumentCore::GetLabel(NativeID id) const
{
    return GetString(id, zkx::kLabelKey, std::wstring());
}

std::wstring InverterDocumentCore::GetUnit(NativeID id) const
{
    return GetString(id, zkx::kUnitKey, std::wstring());
}

std::wstring InverterDocumentCore::GetDisplayUnit(NativeID id, std::wstring_view key) const
{
    std::wstring unit = GetString(id, key == names::kValue2 ? names::kUnit2 : zkx::kUnitKey, std::wstring());
    if (unit == L"int" || unit == L"ipv4")
        return std::wstring();
    return unit;
}

int32_t InverterDocumentCore::GetPrecision(NativeID id) const
{
    return GetLong(id, zkx::kPrecKey, 0);
}

zk::VariantValue InverterDocumentCore::GetValue(NativeID id, std::wstring_view key,
                                                const zk::VariantValue& defaultValue) const
{
    return parameters_ ? parameters_->GetValue(id, key, defaultValue) : defaultValue;
}

bool InverterDocumentCore::GetBool(NativeID id, std::wstring_view key, bool defaultValue) const
{
    return parameters_ ? parameters_->GetBool(id, key, defaultValue) : defaultValue;
}

int32_t InverterDocumentCore::GetLong(NativeID id, std::wstring_view key, int32_t defaultValue) const
{
    return parameters_ ? parameters_->GetLong(id, key, defaultValue) : defaultValue;
}

uint32_t InverterDocumentCore::GetULong(NativeID id, std::wstring_view key, uint32_t defaultValue) const
{
    return parameters_ ? parameters_->GetULong(id, key, defaultValue) : defaultValue;
}

double InverterDocumentCore::GetDouble(NativeID id, std::wstring_view key, double defaultValue) const
{
    return parameters_ ? parameters_->GetDouble(id, key, defaultValue) : defaultValue;
}

std::wstring InverterDocumentCore::GetString(NativeID id, std::wstring_view key,
                                             const std::wstring& defaultValue) const
{
    return parameters_ ? parameters_->GetString(id, key, defaultValue) : defaultValue;
}

bool InverterDocumentCore::HasProperty(NativeID id, std::wstring_view key) const
{
    return parameters_ && parameters_->HasProperty(id, key);
}

bool InverterDocumentCore::HasPropertyKind(NativeID id, std::wstring_view key, zk::VariantKind kind) const
{
    return parameters_ && parameters_->HasKind(id, key, kind);
}

bool InverterDocumentCore::IsPropertyModified(NativeID id, std::wstring_view key) const
{
    return parameters_ && parameters_->IsPropertyModified(id, key);
}

bool InverterDocumentCore::CopyPropertyToMap(zk::PropertyMap& target, std::wstring_view targetKey, NativeID id,
                                             std::wstring_view sourceKey) const
{
    return !parameters_ || parameters_->CopyPropertyToMap(target, targetKey, id, sourceKey);
}

bool InverterDocumentCore::CopyPropertyToMapSameKey(zk::PropertyMap& target, std::wstring_view key, NativeID id) const
{
    return !parameters_ || parameters_->CopyPropertyToMapSameKey(target, key, id);
}

bool InverterDocumentCore::HasModifiedParameters() const
{
    return parameters_ && (parameters_->Groups().IsGroupModified(2) || parameters_->Groups().IsGroupModified(14));
}

bool InverterDocumentCore::HasDataSetSelection() const
{
    return GetLong(kDataSetSelectionId, zkx::kValueKey, 0) != 0;
}

bool InverterDocumentCore::OnNewDocument()
{
    files_.SelectSchematicFile();
    state_ = DocumentState::kReady;
    shell_.UpdateAllViews();
    return true;
}

} // namespace zkx
