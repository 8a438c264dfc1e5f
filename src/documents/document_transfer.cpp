/*
 * Ties a ParameterTransfer to the adapter of its drive family and to an optional document. The
 * constructors make the adapter first and a transfer only if there is one, SetDocument puts a
 * forwarder between the transfer and the document's reply token, and Release saves the id lists
 * before dropping the transfer.
 */
#include "documents/document_transfer.h"

#include "drives/dravik/document/dravik_family.h"
#include "drives/solvane/document/solvane_family.h"
#include "model/document_shell.h"
#include "model/drive_family.h"
#include "model/inverter_document_core.h"
#include "zkx/threads/reply_target.h"

#include <wx/event.h>

const zkx::DriveFamily& DriveFamilyOf(TransferDriveFamily family)
{
    // Both parameter sets of a Solvane drive transfer alike.
    if (family == TransferDriveFamily::kSolvane)
        return Solvane::SolvaneFamily::Of(false);
    return dravik::DravikFamily::Instance();
}

class DocumentTransfer::DocumentForwarder : public wxEvtHandler {
public:
    explicit DocumentForwarder(zkx::ReplyToken token) : token_(token) {}

    // wxWidgets hands ownership of a queued event to the handler, so it is deleted here after
    // posting. ProcessEvent leaves its event alone, as that still belongs to the caller.
    void QueueEvent(wxEvent* event) override
    {
        zkx::PostToReplyTarget(token_, *event);
        delete event;
    }
    bool ProcessEvent(wxEvent& event) override { return zkx::PostToReplyTarget(token_, event); }

private:
    const zkx::ReplyToken token_;
};

DocumentTransfer::DocumentTransfer(const zkx::DriveFamily& family) : family_(family.MakeTransferFamily()) {}

DocumentTransfer::DocumentTransfer(zkx::TransferView& view, const zkx::DriveFamily& family, zkx::TransferJob job,
                                   const std::wstring& portString)
    : DocumentTransfer(family)
{
    // The transfer works with a reference to the adapter, so family_ must live longer than
    // transfer_.
    if (family_)
        transfer_ = std::make_unique<zkx::ParameterTransfer>(view, *family_, std::move(job), portString);
}

DocumentTransfer::DocumentTransfer(zkx::TransferView& view, const zkx::DriveFamily& family, zkx::TransferJob job,
                                   InverterComThread* thread)
    : DocumentTransfer(family)
{
    if (family_)
        transfer_ = std::make_unique<zkx::ParameterTransfer>(view, *family_, std::move(job), thread);
}

DocumentTransfer::~DocumentTransfer()
{
    Release();
}

void DocumentTransfer::SetDocument(zkx::InverterDocumentCore* document)
{
    if (!transfer_)
        return;
    forwarder_ = document ? std::make_unique<DocumentForwarder>(document->GetShell().GetReplyToken()) : nullptr;
    transfer_->SetDocument(document, forwarder_.get());
}

void DocumentTransfer::Release()
{
    if (!transfer_)
        return;
    // The lists must be copied before the reset destroys their source. A second call returns early
    // and keeps them, so the destructor may follow an explicit Release.
    doneIds_ = transfer_->GetDoneIds();
    missedIds_ = transfer_->GetMissedIds();
    transfer_.reset();
    family_->SetDocumentHandler(nullptr);
}

const std::vector<zkx::NativeID>& DocumentTransfer::GetDoneIds() const
{
    // Fetch the list again after Release: a reference taken earlier belongs to the destroyed
    // transfer.
    return transfer_ ? transfer_->GetDoneIds() : doneIds_;
}

const std::vector<zkx::NativeID>& DocumentTransfer::GetMissedIds() const
{
    return transfer_ ? transfer_->GetMissedIds() : missedIds_;
}
