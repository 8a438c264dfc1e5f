#include "model/inverter_document_core.h"

#include "zk/app/app_services.h"

namespace zkx {

InverterDocumentCore::InverterDocumentCore(DocumentShell& shell,
                                           std::unique_ptr<InverterParameterObjectVector> parameters,
                                           std::unique_ptr<InverterParameterTemplates> templates)
    : shell_(shell),
      templates_(std::move(templates)),
      parameters_(std::move(parameters)),
      listeners_(shell)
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

bool InverterDocumentCore::OnNewDocument()
{
    files_.SelectSchematicFile();
    state_ = DocumentState::kReady;
    shell_.UpdateAllViews();
    return true;
}

} // namespace zkx
