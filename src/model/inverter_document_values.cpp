// Values derived from the document's parameters (firmware version, compare
// values, options) and who may read and write a parameter.

#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/document_texts.h"
#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "zk/app/app_services.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/message_texts.h"
#include "zk/value/number_scan.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

namespace zkx {
namespace {

namespace names = zkx::ParameterAttributeNames;

} // namespace

void InverterDocumentCore::UpdateFirmwareVersion()
{
    const std::wstring text = GetString(kSoftwareVersionId, zkx::kValueKey, std::wstring());
    if (text.size() != 5)
        return;
    // "MM.mm"; a major of one digit may stand after any other character.
    const auto digits = [&text](size_t first, size_t last) {
        return zk::ScanWholeDigits(text.data() + first, text.data() + last, 10);
    };
    const std::optional<uint64_t> major = digits(zk::IsAsciiDigitChar(text[0]) ? 0 : 1, 2);
    const std::optional<uint64_t> minor = digits(3, 5);
    if (!major || !minor) {
        firmwareVersion_ = std::numeric_limits<uint32_t>::max();
        return;
    }
    firmwareVersion_ = static_cast<uint32_t>(*major << 16 | *minor);
}

void InverterDocumentCore::RemoveCompareValues()
{
    for (int i = 0; parameters_ && i < parameters_->GetCount(); ++i) {
        const NativeID id = parameters_->GetIdAt(i);
        if (NativeIdGroup(id) != kParameterGroup)
            continue;
        parameters_->RemoveProperty(id, names::kCompareValue);
        parameters_->RemoveProperty(id, names::kCompareValue2);
    }
}

void InverterDocumentCore::ClearCompareValues()
{
    RemoveCompareValues();
    Listeners().NotifyValueListeners(document_notification::kCompareValuesOrDataSet);
}

void InverterDocumentCore::SetCompareValues(const ParameterObjectVector& other)
{
    ClearCompareValues();
    for (int i = 0; parameters_ && i < other.GetCount(); ++i) {
        const NativeID id = other.GetIdAt(i);
        if (NativeIdGroup(id) != kParameterGroup)
            continue;
        parameters_->SetProperty(id, names::kCompareValue, other.GetValue(id, zkx::kValueKey, {}),
                                 zk::PropertySetMode::kCreateOrStore, nullptr);
        parameters_->SetProperty(id, names::kCompareValue2, other.GetValue(id, names::kValue2, {}),
                                 zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    Listeners().NotifyValueListeners(document_notification::kCompareValuesOrDataSet);
}

bool InverterDocumentCore::SetOption(std::wstring_view key, const zk::VariantValue& value)
{
    return options_.Set(key, value, zk::PropertySetMode::kCreateOrStore);
}

std::wstring InverterDocumentCore::GetDeviceStateText(uint32_t state) const
{
    return templates_.GetTemplates() ? templates_.GetTemplates()->GetStateText(state) : L"?";
}

void InverterDocumentCore::SetDeviceTypeText(const std::wstring& text)
{
    if (parameters_)
        parameters_->CreateAndSet(kDeviceTypeTextId, zkx::kValueKey, text, zk::PropertySetMode::kCreateOrStore, nullptr);
}

std::wstring InverterDocumentCore::DescribeParameter(NativeID id) const
{
    const std::wstring index = std::to_wstring(static_cast<int16_t>(id & 0xFFFF));
    switch (NativeIdGroup(id)) {
    case kParameterGroup:
        return texts::application::Parameter.Format2(GetString(id, names::kDravikId, index),
                                                     GetString(id, zkx::kLabelKey, L"???"));
    case kMmiGroup:
        return texts::application::MMIData.Format1(index);
    default: {
        wchar_t text[16];
        std::swprintf(text, std::size(text), L"#%08X", id);
        return text;
    }
    }
}

int32_t InverterDocumentCore::GetWriteAccessLevel() const
{
    return std::max<int32_t>(zk::CurrentAppServices().GetAccessLevel(), GetRequiredWriteLevel());
}

bool InverterDocumentCore::IsWritable(NativeID id) const
{
    const int32_t level = zk::CurrentAppServices().GetAccessLevel();
    return level >= GetRequiredWriteLevel() && level >= GetLong(id, names::kPwlWr, 10);
}

bool InverterDocumentCore::IsReadable(NativeID id) const
{
    return zk::CurrentAppServices().GetAccessLevel() >= GetLong(id, names::kPwlRd, 0);
}

} // namespace zkx
