/*
 * Runs the firmware upload as a modal dialog and keeps almost no logic of its own. Button clicks,
 * timer ticks, drive replies and posted value ids are passed to model_, which answers through the
 * TftpUploadView overrides that write to the controls. Because the upload runs inside the update
 * button's handler, the other handlers can be entered while OnUpdate is still on the stack.
 * Closing therefore has two routes: straight to Finish when nothing is being sent, or an abort
 * that is remembered in closeAsked_ and completed by UploadEnded.
 */
#include "commissioning/tftp_firmware_update_dialog.h"

#include "commissioning/model/tftp_upload_texts.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "model/drive_reply_notices.h"
#include "zk/app/app_services.h"
#include "zk/message/message_style.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>

namespace {

constexpr long kTftpDialogStyle = wxCAPTION | wxCLIP_CHILDREN | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX;
constexpr int kTftpDialogBorder = 10;
// Equals 100 so that SetGauge can hand its percentage to the gauge unscaled.
constexpr int kTftpGaugeRange = 100;
constexpr int kTftpCloseMenu = 5006; // number-check: no drive number
// GTK's patterns keep case: both spellings of the extension.
constexpr wchar_t kTftpWildcard[] = L"bin files (*.bin)|*.bin;*.BIN";

} // namespace

wxIMPLEMENT_CLASS(TFTPFirmwareUpdateDialog, wxDialog);

TFTPFirmwareUpdateDialog::TFTPFirmwareUpdateDialog(InverterDocument* document, wxWindow* parent,
                                                   const wxString& title, const wxString& name, uint16_t serverPort)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kTftpDialogStyle, name)
    , document_(document)
    , timer_(this, kTimerId)
{
    // TftpUploadView is a private base, so the conversion has to happen here, inside the class;
    // make_unique could not do it.
    commissioning::TftpUploadView& view = *this;
    model_ = std::make_unique<commissioning::TftpUploadModel>(document ? &document->Core() : nullptr, view,
                                                              serverPort);
    model_->SetReplyToken(replies_.GetToken());
    zkx::SetAppIcon(this);
    // Until this call label_, gauge_, update_ and status_ are null, so the view overrides must not
    // be reached earlier.
    CreateControls();
    zkx::PlaceDialogNearParent(this);
    status_->SetStatusText(wxString(), 0);

    Bind(wxEVT_MENU, &TFTPFirmwareUpdateDialog::OnAbort, this, kTftpCloseMenu);
    Bind(wxEVT_BUTTON, &TFTPFirmwareUpdateDialog::OnUpdate, this, kUpdateId);
    Bind(wxEVT_BUTTON, &TFTPFirmwareUpdateDialog::OnAbort, this, kAbortId);
    Bind(wxEVT_CLOSE_WINDOW, &TFTPFirmwareUpdateDialog::OnCloseWindow, this);
    Bind(wxEVT_COMMAND_ENTER, &TFTPFirmwareUpdateDialog::OnValue, this, commissioning::kTftpValueEventId);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { model_->OnTimer(); }, kTimerId);
    Bind(zkx::zkxEVT_SEND_TFTP_STATUS_REPLY,
         [this](zkx::DriveResultNotice& event) { model_->OnStatusReply(event.GetResult()); });
    Bind(zkx::zkxEVT_SEND_TFTP_MD5_CHECKSUM_REPLY,
         [this](zkx::DriveResultNotice& event) { model_->OnDigestReply(event.GetResult()); });

    if (document_)
        model_->SetListener(static_cast<wxEvtHandler*>(this));
    // Started last, since a tick goes straight to model_; 200 ms gives five ticks a second.
    timer_.Start(kTimerMs);
}

TFTPFirmwareUpdateDialog::~TFTPFirmwareUpdateDialog()
{
    // model_ is declared after timer_ and so is destroyed before it; stopping here keeps ticks
    // from outliving the model.
    timer_.Stop();
}

void TFTPFirmwareUpdateDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    label_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    column->Add(label_, 0, wxALL, kTftpDialogBorder);
    gauge_ = new wxGauge(this, wxID_ANY, kTftpGaugeRange, wxDefaultPosition, wxSize(300, 20), wxGA_HORIZONTAL,
                         wxDefaultValidator, "gauge");
    column->Add(gauge_, 0, wxALL, kTftpDialogBorder);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    update_ = new wxButton(this, kUpdateId, commissioning::texts::TftpUpdate.GetText(), wxDefaultPosition,
                           wxDefaultSize, 0, wxDefaultValidator, "button");
    row->Add(update_, 0, wxALL, kTftpDialogBorder);
    // Takes up the spare width, which pushes Abort to the right edge; this works because the row
    // is added with wxEXPAND.
    row->AddStretchSpacer(1);
    row->Add(new wxButton(this, kAbortId, zkx::texts::application::Abort.GetText(), wxDefaultPosition, wxDefaultSize,
                          0, wxDefaultValidator, "button"),
             0, wxALL, kTftpDialogBorder);
    column->Add(row, 0, wxEXPAND, 0);
    status_ = new wxStatusBar(this, wxID_ANY, wxSTB_DEFAULT_STYLE, "statusBar");
    column->Add(status_, 0, wxEXPAND, 0);
    SetSizer(column);
    column->SetSizeHints(this);
    zkx::WidenDialog(this);
    CentreOnScreen(wxBOTH);
}

void TFTPFirmwareUpdateDialog::OnUpdate(wxCommandEvent&)
{
    // A second click can arrive while an upload is running, so the busy test comes first. The
    // connection is checked before the file dialog, to spare the user a pointless choice.
    if (model_->IsBusy() || !model_->CheckConnection())
        return;
    FileChoice choice;
    choice.title = commissioning::texts::TftpChooseFile.GetText();
    choice.wildcard = kTftpWildcard;
    const wxString path = CurrentFrameDialogs().ChooseFile(this, choice);
    // An empty path means the chooser was cancelled; the model has not been touched yet.
    if (path.empty())
        return;
    model_->Update(path.ToStdWstring());
}

void TFTPFirmwareUpdateDialog::OnAbort(wxCommandEvent&)
{
    // Close(false) runs OnCloseWindow at once. During an upload that call vetoes the close, so the
    // dialog is still open when this handler returns.
    model_->Abort();
    Close(false);
}

void TFTPFirmwareUpdateDialog::OnCloseWindow(wxCloseEvent& event)
{
    if (!model_->IsSending()) {
        Finish();
        return;
    }
    // The client is waiting inside the upload's handler: it must unwind
    // before the dialog may go.
    model_->Abort();
    // Read by UploadEnded. Abort during sending runs: OnAbort, OnCloseWindow sets this and vetoes,
    // the upload unwinds, UploadEnded queues Finish, the modal loop ends.
    closeAsked_ = true;
    // A forced close cannot be vetoed, and wxWidgets complains if Veto is called on one.
    if (event.CanVeto())
        event.Veto();
}

void TFTPFirmwareUpdateDialog::OnValue(wxCommandEvent& event)
{
    model_->OnValue(static_cast<zkx::NativeID>(event.GetInt()));
}

void TFTPFirmwareUpdateDialog::Finish()
{
    // Only the constructor starts the timer, so a finished dialog gets no more ticks.
    timer_.Stop();
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

void TFTPFirmwareUpdateDialog::ShowLabel(const std::wstring& text)
{
    label_->SetLabel(text);
    Layout();
}

void TFTPFirmwareUpdateDialog::SetGauge(int percent)
{
    gauge_->SetValue(percent);
}

void TFTPFirmwareUpdateDialog::EnableUpdate(bool enable)
{
    update_->Enable(enable);
}

void TFTPFirmwareUpdateDialog::ShowError(const std::wstring& text)
{
    zk::ShowMessageBox(this, text, nullptr, zk::message_style::kError);
}

void TFTPFirmwareUpdateDialog::DriveRestarted()
{
    // Deferred so that the model's call returns before the dialog closes. Going through Close
    // keeps the check for a running upload in OnCloseWindow.
    CallAfter([this] { Close(false); });
}

void TFTPFirmwareUpdateDialog::UploadEnded()
{
    // The model is still on the stack here, so Finish waits for a later pass of the event loop.
    // Without an earlier close request the dialog stays open.
    if (closeAsked_)
        CallAfter([this] { Finish(); });
}
