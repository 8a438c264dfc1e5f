#pragma once

// Confirmations before an irreversible service operation on the drive:
// deleting its error history, resetting its EtherNet/IP parameters. The
// action hands the operation to the document and waits for the reply
// without blocking: a failure is reported and the dialog stays, success
// closes it. Replies reach the dialog only while it lives; an operation
// queued before it closed still runs on the drive.

#include "zkx/threads/reply_target.h"

#include <wx/dialog.h>

class InverterDocument;
namespace zkx {
class DriveResultNotice;
class ResText;
}

class ServiceConfirmationDialog : public wxDialog {
public:
    static constexpr int kActionId = 6050;

    zkx::ReplyToken GetReplyToken() const { return replies_.GetToken(); }

protected:
    ServiceConfirmationDialog(InverterDocument* document, wxWindow* parent, const wxString& title,
                              const wxString& name, const wxString& warning, const wxString& actionLabel);
    // Queues the operation with the dialog's reply token.
    virtual void StartOperation(InverterDocument& document) = 0;
    // Closes on 0, else reports the failure text and stays.
    void OnReply(const zkx::DriveResultNotice& event, const zkx::ResText& failure);

private:
    void OnAction(wxCommandEvent& event);

    InverterDocument* document_;
    zkx::ReplyTarget replies_{*this};
};

class DeleteErrorHistoryDialog : public ServiceConfirmationDialog {
public:
    DeleteErrorHistoryDialog(InverterDocument* document, wxWindow* parent, const wxString& title,
                             const wxString& name = "frame");

private:
    void StartOperation(InverterDocument& document) override;
};

class EthernetipParameterResetDialog : public ServiceConfirmationDialog {
public:
    EthernetipParameterResetDialog(InverterDocument* document, wxWindow* parent, const wxString& title,
                                   const wxString& name = "frame");

private:
    void StartOperation(InverterDocument& document) override;
};
