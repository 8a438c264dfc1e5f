/*
 * Ties a document's parameters to its templates, keeps its state together with the flag for a
 * shown connect failure, and updates the views when automatic writing changes or a new document
 * becomes ready.
 */
#include "model/inverter_document_core.h"


namespace zkx {

InverterDocumentCore::InverterDocumentCore(DocumentShell& shell,
                                           std::unique_ptr<InverterParameterObjectVector> parameters,
                                           std::unique_ptr<InverterParameterTemplates> templates)
    : shell_(shell),
      templates_(*this, std::move(templates)),
      parameters_(std::move(parameters)),
      listeners_(shell)
{
    // The templates argument has been moved from by now, so the pointer has to come from
    // templates_.
    if (parameters_)
        parameters_->Texts().SetTemplates(templates_.GetTemplates());
}

// The vector goes first: it points at the templates.
InverterDocumentCore::~InverterDocumentCore()
{
    parameters_.reset();
}

void InverterDocumentCore::SetState(DocumentState state)
{
    // States other than these four leave the flag as it is, so a disconnect after kConnectFailed
    // does not forget that the cause was shown.
    if (state == DocumentState::kConnectFailed)
        connectFailureShown_ = true;
    else if (state == DocumentState::kOpening || state == DocumentState::kConnecting ||
             state == DocumentState::kReconnecting)
        connectFailureShown_ = false;
    state_ = state;
}

void InverterDocumentCore::SetAutoWrite(bool on)
{
    autoWrite_ = on;
    shell_.UpdateAllViews();
}

bool InverterDocumentCore::OnNewDocument()
{
    files_.SelectSchematicFile();
    state_ = DocumentState::kReady;
    shell_.UpdateAllViews();
    return true;
}

} // namespace zkx
