/*
 * Shows the progress of a serial firmware download and passes the user's wishes to a runner that
 * does the work. The dialog hands itself to the runner as its view: button, Escape and close
 * events go in through Abort and RequestClose, while status, percentage, errors and the end come
 * back through the overridden view methods. The download starts from idle handling once the window
 * is visible, and startPending_ limits that to one start. Closing goes through Ended, which works
 * for modal and modeless use.
 */
#include "commissioning/firmware_update_dialog.h"

#include "commissioning/model/firmware_download_texts.h"
#include "drives/dravik/commands/dravik_com_thread.h"
#include "zk/app/app_services.h"
#include "zk/message/message_style.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>

namespace {

namespace texts = commissioning::texts;

constexpr int kGaugeRange = 100;
constexpr int kDialogBorder = 10;

} // namespace

FirmwareUpdateDialog::FirmwareUpdateDialog(wxWindow* parent, const wxString& portString, const wxString& file,
                                           uint32_t lineTotal, std::optional<uint8_t> deviceKind)
    : wxDialog(parent, wxID_ANY, texts::FirmwareTitle.GetText(), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog")
{
    // The view base is private, so the conversion has to happen inside a member; make_unique could
    // not convert a dialog reference itself.
    commissioning::FirmwareDownloadView& view = *this;
    runner_ = std::make_unique<commissioning::FirmwareDownloadRunner>(
        view, ZIV::CreateDravikComThread(), portString.ToStdWstring(), file.ToStdWstring(), lineTotal, deviceKind);
    runner_->SetAccessLevel(zk::CurrentAppServices().GetAccessLevel());

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(CreateTextSizer(texts::ConnectStatus.GetText()), 0, wxALL | wxALIGN_CENTER, kDialogBorder);
    gauge_ = new wxGauge(this, wxID_ANY, kGaugeRange, wxDefaultPosition, wxSize(300, 20), wxGA_HORIZONTAL,
                         wxDefaultValidator, "gauge");
    sizer->Add(gauge_, 0, wxLEFT | wxRIGHT | wxTOP, kDialogBorder);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    abort_ = new wxButton(this, wxID_ABORT, zkx::texts::application::Abort.GetText(), wxDefaultPosition,
                          wxDefaultSize, 0, wxDefaultValidator, "button");
    row->Add(abort_, 0, wxALL, kDialogBorder);
    sizer->Add(row, 0, wxALIGN_CENTER);
    SetSizerAndFit(sizer);
    zkx::WidenDialog(this);
    // Comes after the sizing calls, because the centred position depends on the final size.
    CentreOnScreen(wxBOTH);
    zkx::SetAppIcon(this);

    abort_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { runner_->Abort(); });
    // Escape and the close box: an Abort until the erase begins, then
    // refused, so the drive is never left half-written by a closed window.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { runner_->RequestClose(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &FirmwareUpdateDialog::OnClose, this);
}

FirmwareUpdateDialog::~FirmwareUpdateDialog() = default;

void FirmwareUpdateDialog::OnInternalIdle()
{
    wxDialog::OnInternalIdle();
    if (!startPending_ || !IsShown())
        return;
    // Cleared before the call: should Start bring up a message box, its event loop would idle the
    // dialog again and begin a second download.
    startPending_ = false;
    runner_->Start();
}

void FirmwareUpdateDialog::OnClose(wxCloseEvent& event)
{
    if (runner_->HasEnded()) {
        event.Skip();
        return;
    }
    // This may reach Ended before it returns, as when no download has begun; otherwise the veto
    // keeps the window open until the runner ends it.
    runner_->RequestClose();
    if (event.CanVeto())
        event.Veto();
}

void FirmwareUpdateDialog::ShowStatus(commissioning::DownloadStatus status)
{
    wxSizer* sizer = GetSizer();
    // The text sizer's lines are windows of the dialog: they go with it.
    if (wxSizer* status = sizer->GetItem(static_cast<size_t>(0))->GetSizer())
        status->Clear(true);
    // Removing the item deletes the nested sizer but not its windows, hence the Clear(true) before
    // it. The new text must go back to index 0, where the next call looks for it.
    sizer->Remove(0);
    sizer->Insert(0, CreateTextSizer(texts::StatusText(status).GetText()), 0, wxALL | wxALIGN_CENTER, kDialogBorder);
    Layout();
    Refresh();
    // Paints at once, without waiting for the event loop to get round to it.
    Update();
}

void FirmwareUpdateDialog::SetGauge(int percent)
{
    // The range is 100, so a percentage needs no scaling; 103 would be shown as 100.
    gauge_->SetValue(std::min(percent, kGaugeRange));
}

void FirmwareUpdateDialog::DisableAbort()
{
    abort_->Disable();
}

void FirmwareUpdateDialog::ReportError(const std::wstring& text, const std::vector<std::wstring>& details)
{
    zk::ShowMessageBox(this, text, details.empty() ? nullptr : &details, zk::message_style::kError);
}

void FirmwareUpdateDialog::ReportNoThread()
{
    const std::wstring text = texts::NoThreadMessage.GetText();
    zk::AppServices& services = zk::CurrentAppServices();
    // Logged ahead of the batch check, so that a batch run, which gets no box, still leaves a
    // trace.
    services.LogError(text);
    // Through the program's services, as every message of the download.
    if (!services.IsBatchMode())
        services.ShowMessageBox(this, text, nullptr, zk::message_style::kOk | zk::message_style::kIconWarning);
}

void FirmwareUpdateDialog::Ended(int endCode)
{
    // An end before the first idle call must not be followed by a start. EndModal is valid only in
    // a modal loop; a dialog opened with Show gets its return code set and is hidden instead.
    startPending_ = false;
    if (IsModal()) {
        EndModal(endCode);
        return;
    }
    SetReturnCode(endCode);
    Hide();
}
