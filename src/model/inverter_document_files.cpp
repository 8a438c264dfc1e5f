// Files of the program folder the document uses, and values derived from
// its parameters: firmware version, factory settings, overlays, schematic,
// compare values, options, language checks and formula listeners.

#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/document_texts.h"
#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_list_xml.h"
#include "zk/app/app_services.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/message_texts.h"
#include "zk/value/number_scan.h"
#include "zk/xml/xml_file.h"

#include <cstdio>
#include <cwctype>
#include <limits>
#include <optional>
#include <system_error>

namespace zkx {
namespace {

namespace names = zkx::ParameterAttributeNames;

constexpr int32_t kFormulaEvent = 6001;
constexpr int32_t kHighestCheckedReadLevel = 3;

bool FileExists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A property the user changed and neither the drive nor a file has taken yet.
struct PendingEdit {
    NativeID id;
    std::wstring key;
    zk::VariantValue value;
};

std::vector<PendingEdit> CollectPendingEdits(const ParameterObjectVector& vector)
{
    std::vector<PendingEdit> edits;
    for (int i = 0; i < vector.GetCount(); ++i) {
        const ParameterObject& object = *vector.GetAt(i);
        const zk::PropertyMap& properties = object.GetProperties();
        for (int entry = 0; entry < properties.GetCount(); ++entry) {
            const zk::PropertyMapEntry* property = properties.GetAt(entry);
            if (property->state == zk::PropertyState::kModified)
                edits.push_back({object.GetId(), std::wstring(property->key), property->value});
        }
    }
    return edits;
}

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

void InverterDocumentCore::FindFactorySettings()
{
    if (firmwareVersion_ == 0 || firmwareVersion_ == std::numeric_limits<uint32_t>::max()) {
        factorySettingsPath_.clear();
        SetOption(L"FactorySettings", false);
        return;
    }
    wchar_t version[32];
    std::swprintf(version, std::size(version), L"%02u.%02u", firmwareVersion_ >> 16, firmwareVersion_ & 0xFFFF);
    std::wstring name = std::wstring(version) + L".default";
    if (Family().IsTypeMP(*this))
        name += L"mp";
    else if (Family().IsTypeMPM(*this))
        name += L"mpm";
    else if (Family().IsTypeMPP(*this))
        name += L"mpp";
    else if (Family().IsTypeMC1(*this))
        name += L"mc1";
    factorySettingsPath_ = (programFolder_ / L"files" / name).wstring();
    SetOption(L"FactorySettings", true);
}

InverterDocumentCore::OverlayResult InverterDocumentCore::ReadCustomParameters(zk::WindowHandle parent,
                                                                               const std::wstring& relativeName)
{
    if (!parent && shell_.HasView())
        parent = shell_.GetDocumentWindow();
    const std::filesystem::path path = programFolder_ / relativeName;
    if (!FileExists(path) || !parameters_)
        return OverlayResult::kMissing;
    zk::XmlParseResult parse;
    const zk::XmlTreeNode root = zk::ParseXmlFile(path.wstring(), L"CustomParameterVector", parse);
    if (parse.code != zk::XmlError::kNone) {
        zk::ShowMessageBox(parent,
                           texts::application::E1001.Format4(path.wstring(), std::to_wstring(parse.line),
                                                             std::to_wstring(parse.column),
                                                             zk::XmlErrorText(parse)),
                           nullptr, zk::message_style::kError);
        return OverlayResult::kXmlError;
    }
    // Read once aside, so a list that fails half-way changes nothing.
    ParameterObjectVector check;
    ParameterListReadStatus status;
    if (!ReadParameterList(root, check, &status)) {
        const std::vector<std::wstring> details{path.wstring(), status.idText};
        zk::ShowMessageBox(parent, texts::application::E1301.GetText(), &details, zk::message_style::kError);
        return OverlayResult::kBadList;
    }
    const std::vector<PendingEdit> edits = CollectPendingEdits(*parameters_);
    parameters_->ReadParameterList(root);
    parameters_->MarkAll(nullptr);
    for (const PendingEdit& edit : edits) {
        parameters_->SetProperty(edit.id, edit.key, edit.value, zk::PropertySetMode::kCreateOrStore, nullptr);
        parameters_->SetModified(edit.id, edit.key);
    }
    JoinCharacterText();
    return OverlayResult::kApplied;
}

void InverterDocumentCore::SetSchematicFile(const std::wstring& relativeName)
{
    if (FileExists(programFolder_ / relativeName))
        schematicFile_ = relativeName;
}

void InverterDocumentCore::SelectSchematicFile()
{
    if (HasDevicePort()) {
        if (Family().IsDravikFamily())
            schematicFile_ = L"schematics/cockpit.xml";
        if (Family().IsSolvaneVariant2())
            schematicFile_ = L"schematics/cockpit2.xml";
        if (Family().IsSolvaneVariant3())
            schematicFile_ = L"schematics/cockpit3.xml";
    }
    if (schematicFile_.empty() || !FileExists(programFolder_ / schematicFile_))
        schematicFile_ = L"schematics/standard.xml";
    if (!FileExists(programFolder_ / schematicFile_))
        schematicFile_.clear();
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

void InverterDocumentCore::SetTemplates(std::unique_ptr<InverterParameterTemplates> templates)
{
    if (parameters_)
        parameters_->SetTemplates(templates.get());
    templates_ = std::move(templates);
}

std::wstring InverterDocumentCore::GetDeviceStateText(uint32_t state) const
{
    return templates_ ? templates_->GetStateText(state) : L"?";
}

void InverterDocumentCore::SetDeviceTypeText(const std::wstring& text)
{
    if (parameters_)
        parameters_->CreateAndSet(kDeviceTypeTextId, zkx::kValueKey, text, zk::PropertySetMode::kCreateOrStore, nullptr);
}

void InverterDocumentCore::AddFormulaListeners(ListenerHandle handler, const zk::RPNCalculator& formula)
{
    if (!parameters_)
        return;
    std::vector<uint32_t> indices;
    formula.GetReadVariables(indices);
    for (const uint32_t index : indices)
        Listeners().AddValueListener(handler, kFormulaEvent, parameters_->GetCalcVariables().GetVariableId(index));
}

void InverterDocumentCore::CheckLabels(std::vector<std::wstring>& lines)
{
    if (parameters_)
        parameters_->CheckLabels(lines);
}

int InverterDocumentCore::CheckLanguageTexts(const ParameterObjectVector& languageTexts,
                                             const std::wstring& languageName)
{
    std::vector<std::wstring> lines;
    for (int i = 0; parameters_ && i < parameters_->GetCount(); ++i) {
        const ParameterObject& object = *parameters_->GetAt(i);
        const NativeID id = object.GetId();
        const uint16_t group = NativeIdGroup(id);
        if ((group != kParameterGroup && group != kMmiGroup) || id == kNoLanguageCheckId)
            continue;
        if (!languageTexts.GetString(id, zkx::kLabelKey, std::wstring()).empty())
            continue;
        if (IsReadable(id) && object.GetLong(names::kPwlRd, 0) <= kHighestCheckedReadLevel)
            lines.push_back(texts::application::E1501.Format1(DescribeParameter(id)));
    }
    if (lines.empty())
        return zk::message_id::kOk;
    return zk::ShowMessageBox(shell_.GetParentWindow(), texts::document::TextMissingInLanguage.Format1(languageName),
                              &lines, zk::message_style::kIconError | zk::message_style::kOkCancel);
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

} // namespace zkx
