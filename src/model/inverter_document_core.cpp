#include "model/inverter_document_core.h"

#include "model/document_ids.h"
#include "model/document_texts.h"
#include "model/parameter_attribute_names.h"
#include "model/unsaved_copy_path.h"
#include "zk/app/app_services.h"
#include "zk/log/run_log.h"
#include "zk/platform/program_file.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/library_texts.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace zkx {

namespace names = zkx::ParameterAttributeNames;

InverterDocumentCore::InverterDocumentCore(DocumentShell& shell,
                                           std::unique_ptr<InverterParameterObjectVector> parameters,
                                           std::unique_ptr<InverterParameterTemplates> templates)
    : shell_(shell),
      templates_(std::move(templates)),
      parameters_(std::move(parameters)),
      listeners_(shell),
      programFolder_(zk::platform::ProgramFile().parent_path())
{
    if (parameters_)
        parameters_->SetTemplates(templates_.get());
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
    return parameters_ && parameters_->HasGroup(group);
}

bool InverterDocumentCore::HasIotData() const
{
    constexpr int kIotFeatureBit = 13;
    return HasGroup(kUtilisationGroup) && (GetFeatureBlock()[kIotFeatureBit / 8] >> (kIotFeatureBit % 8) & 1) != 0;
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
    return parameters_ && (parameters_->IsGroupModified(2) || parameters_->IsGroupModified(14));
}

bool InverterDocumentCore::HasDataSetSelection() const
{
    return GetLong(kDataSetSelectionId, zkx::kValueKey, 0) != 0;
}

bool InverterDocumentCore::HasCompareValues() const
{
    return parameters_ && parameters_->HasCompareValues();
}

std::wstring InverterDocumentCore::GetDeviceErrorText(uint32_t code) const
{
    return templates_ ? templates_->GetErrorText(code) : std::wstring();
}

int32_t InverterDocumentCore::GetRequiredWriteLevel() const
{
    return zk::CurrentAppServices().GetAccessLevel();
}

bool InverterDocumentCore::TakeParametersFrom(InverterDocumentCore* other, const std::vector<NativeID>& ids)
{
    if (!other || !other->parameters_ || !parameters_)
        return false;
    std::vector<NativeID> collected;
    other->parameters_->CollectIds(collected, nullptr);
    parameters_->TakeFrom(*other->parameters_, ids.empty() ? nullptr : &ids);
    for (const NativeID id : collected)
        UpdateDependentParameters(id);
    return true;
}

std::wstring InverterDocumentCore::GetFileNamePart() const
{
    return std::filesystem::path(shell_.GetFilePath()).filename().wstring();
}

std::wstring InverterDocumentCore::GetUserReadableName() const
{
    const std::wstring fileName = GetFileNamePart();
    const std::wstring portName = !HasDevicePort()   ? std::wstring()
                                  : devicePort_.IsTcp() ? devicePort_.GetExtra()
                                                        : devicePort_.GetDisplayName();
    // A port without a name (the simulator's) leaves the file to name the document.
    if (!portName.empty() && !fileName.empty())
        return portName + L"|" + fileName;
    if (!portName.empty())
        return portName;
    return fileName.empty() ? texts::application::NewFile.GetText() : fileName;
}

bool InverterDocumentCore::OnNewDocument()
{
    SelectSchematicFile();
    state_ = DocumentState::kReady;
    shell_.UpdateAllViews();
    return true;
}

void InverterDocumentCore::MarkAllSaved()
{
    if (!parameters_)
        return;
    parameters_->MarkAll(nullptr);
    std::vector<NativeID> ids;
    parameters_->CollectWritableIds(ids, zk::kAccessDeveloper, InverterParameterObjectVector::kAllGroups, 0);
    Listeners().NotifyValueListenersForIds(ids);
}

bool InverterDocumentCore::OnSaveModified()
{
    const zk::AppServices& services = zk::CurrentAppServices();
    if (services.IsBatchMode() || services.IsQuiet())
        return CloseUnattended();
    // Any state: a document that lost its link while reconnecting still holds its edits.
    if (!shell_.IsModified()) {
        if (state_ == DocumentState::kReady)
            MarkAllSaved();
        return true;
    }
    const std::wstring action = texts::save_dlg::Close.GetText();
    const std::wstring fileName = GetFileNamePart();
    SaveQuestion question;
    question.parent = shell_.GetParentWindow();
    question.caption = texts::save_dlg::Title.Format2(action, services.GetDisplayName());
    // A read marks a drive's document modified: without edits what is unsaved
    // is the drive's data, not a change of the user's.
    if (!fileName.empty())
        question.question = texts::save_dlg::QuestionChanged.Format1(fileName);
    else if (HasDevicePort() && !HasModifiedParameters())
        question.question = texts::save_dlg::QuestionDriveData.Format1(GetUserReadableName());
    else
        question.question = texts::save_dlg::QuestionNew.GetText();
    question.buttons = {{{zk::message_id::kSave, texts::save_dlg::SaveAnd.Format1(action)},
                         {zk::message_id::kClose, texts::save_dlg::DiscardAnd.Format1(action)},
                         {zk::message_id::kAbort, texts::application::Abort.GetText()}}};
    question.style = zk::message_style::kIconQuestion | zk::message_style::EscapeButton(3);
    switch (shell_.AskSaveQuestion(question)) {
    case zk::message_id::kSave:
        if (!shell_.Save())
            return false;
        break;
    case zk::message_id::kClose:
        break;
    default:
        // Abort, Escape, the close box and anything unforeseen keep the edits.
        return false;
    }
    MarkAllSaved();
    return true;
}

// Nobody may be asked, and a refused close would hold the run open; edits
// neither written nor saved go to a copy beside the run log instead.
bool InverterDocumentCore::CloseUnattended()
{
    const std::wstring name = GetUserReadableName();
    if (HasModifiedParameters()) {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::current_path(error);
        const std::wstring path =
            MakeUnsavedCopyPath(folder, name, std::time(nullptr), shell_.GetDefaultExtension()).wstring();
        if (!error && shell_.SaveCopyTo(path))
            zk::LogMessage(texts::document::UnsavedCopySaved.Format2(name, path));
        else
            zk::CurrentAppServices().LogError(texts::document::UnsavedCopyFailed.Format2(name, path));
    } else if (shell_.IsModified() || (HasDevicePort() && shell_.GetFilePath().empty())) {
        // Only read, or changed where the drive has it already.
        zk::LogMessage(texts::document::ClosedWithoutCopy.Format1(name));
    }
    MarkAllSaved();
    return true;
}

} // namespace zkx
