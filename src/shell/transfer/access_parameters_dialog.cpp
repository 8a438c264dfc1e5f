/*
 * Shows a running parameter transfer and lets the user stop it. The dialog builds its controls
 * first and then creates the transfer, handing itself over as the place for status, progress and
 * questions. Work starts from idle time once the window is visible, and EndTransfer closes it.
 * Abort, Escape and the close box merely ask the transfer to stop.
 */
#include "shell/transfer/access_parameters_dialog.h"

#include "model/transfer/parameter_transfer.h"
#include "model/transfer/transfer_texts.h"
#include "zk/message/message_style.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/message/message_box.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(AccessParametersDialog, wxDialog);

namespace {

constexpr int kBorder = 10;

// Shared by the first status line and its later replacements, so the layout does not shift when
// the text changes.
int StatusFlags()
{
    return wxALIGN_CENTRE | wxALL;
}

} // namespace

AccessParametersDialog::AccessParametersDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, zkx::texts::access_parameters_dlg::Title.GetText(), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog")
{
    CreateControls();
}

AccessParametersDialog::AccessParametersDialog(wxWindow* parent, zkx::TransferJob job,
                                               const std::wstring& portString, const zkx::DriveFamily& family)
    : AccessParametersDialog(parent)
{
    // Runs after the delegated constructor, so the gauge and the button exist before the transfer
    // gets hold of the dialog.
    transfer_ = std::make_unique<DocumentTransfer>(*this, family, std::move(job), portString);
}

AccessParametersDialog::AccessParametersDialog(wxWindow* parent, zkx::TransferJob job, InverterComThread* thread,
                                               const zkx::DriveFamily& family)
    : AccessParametersDialog(parent)
{
    transfer_ = std::make_unique<DocumentTransfer>(*this, family, std::move(job), thread);
}

AccessParametersDialog::~AccessParametersDialog()
{
    // Done in the destructor body, while the child controls still exist; the base class deletes
    // them afterwards.
    ReleaseTransfer();
}

void AccessParametersDialog::ReleaseTransfer()
{
    // Relies on transfer_ being set, which the two constructors taking a job do.
    transfer_->Release();
}

void AccessParametersDialog::SetDocument(zkx::InverterDocumentCore* document)
{
    transfer_->SetDocument(document);
}

void AccessParametersDialog::CreateControls()
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    // 66 blanks reserve the width of the longest status line.
    main->Add(CreateTextSizer(wxString(' ', 66)), 0, StatusFlags(), kBorder);
    gauge_ = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(300, 20), wxGA_HORIZONTAL,
                         wxDefaultValidator, "gauge");
    main->Add(gauge_, 0, wxLEFT | wxRIGHT | wxTOP, kBorder);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    abort_ = new wxButton(this, wxID_ABORT, zkx::texts::application::Abort.GetText(), wxDefaultPosition,
                          wxDefaultSize, 0, wxDefaultValidator, "button");
    row->Add(abort_, 0, wxALL, kBorder);
    main->Add(row, 0, wxALIGN_CENTRE | wxALL, kBorder);
    // The handler does not skip the event, so the dialog's default handling, which would end it on
    // its escape button, is not reached.
    abort_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RequestAbort(); });

    SetAutoLayout(true);
    SetSizerAndFit(main);
    zkx::WidenDialog(this);
    Centre(wxBOTH);
    zkx::SetAppIcon(this);
    // GTK may keep the close box whatever is asked; its request then aborts,
    // since only the transfer decides when the window goes.
    EnableCloseButton(false);
    // Makes the Escape key act as a click on the Abort button.
    SetEscapeId(wxID_ABORT);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close event that cannot be vetoed must not be, as the toolkit treats that as an error.
        if (event.CanVeto())
            event.Veto();
        RequestAbort();
    });
}

void AccessParametersDialog::RequestAbort()
{
    // The disabled button doubles as the mark that an abort was already requested, so repeated
    // clicks or close requests reach the transfer once.
    if (!abort_->IsEnabled())
        return;
    abort_->Disable();
    if (zkx::ParameterTransfer* transfer = transfer_->Get())
        transfer->Abort();
}

zk::WindowHandle AccessParametersDialog::GetWindow() const
{
    return const_cast<AccessParametersDialog*>(this);
}

void AccessParametersDialog::SetStatusText(const std::wstring& text)
{
    // The status line is item 0 of the main sizer. Clear(true) deletes its text controls, which
    // would otherwise remain as children of the dialog; Remove then deletes the emptied sizer, and
    // the new line goes back in at 0, where the next call expects it.
    wxSizer* main = GetSizer();
    if (wxSizer* line = main->GetItem(size_t{0})->GetSizer())
        line->Clear(true);
    main->Remove(0);
    main->Insert(0, CreateTextSizer(text), 0, StatusFlags(), kBorder);
    main->Layout();
    SetVirtualSize(main->GetMinSize());
    Layout();
    // Drawn with the window's next paint, not at once: the status often
    // changes right before a request, which must not wait for the drawing.
    Refresh();
}

void AccessParametersDialog::SetProgress(int percent)
{
    // Keeps the value within the gauge's range of 0 to 100: 130 shows as 100 and -5 as 0.
    gauge_->SetValue(std::clamp(percent, 0, gauge_->GetRange()));
}

void AccessParametersDialog::PulseGauge()
{
    gauge_->Pulse();
}

zkx::RetryAnswer AccessParametersDialog::AskRetry(const std::wstring& text)
{
    namespace style = zk::message_style;
    const int answer = zkx::ShowMessageDialog(this, text, zkx::GetErrorCaption(),
                                              style::kIconWarning | style::kAbort | style::kRetry | style::kIgnore);
    if (answer == wxID_RETRY)
        return zkx::RetryAnswer::kRetry;
    if (answer == wxID_IGNORE)
        return zkx::RetryAnswer::kIgnore;
    // Whatever is neither Retry nor Ignore counts as an abort, including a dialog dismissed
    // without a choice.
    return zkx::RetryAnswer::kAbort;
}

bool AccessParametersDialog::AskYesNo(const std::wstring& text, const std::wstring& caption)
{
    namespace style = zk::message_style;
    return zkx::ShowMessageDialog(this, text, caption, style::kYes | style::kNo) == wxID_YES;
}

void AccessParametersDialog::EndTransfer(int result)
{
    // EndModal is valid only in a modal loop. Otherwise the result is stored and the window merely
    // hidden, so whoever made the dialog can still read the code and has to destroy it.
    if (IsModal()) {
        EndModal(result);
        return;
    }
    SetReturnCode(result);
    Hide();
}

void AccessParametersDialog::OnInternalIdle()
{
    wxDialog::OnInternalIdle();
    if (!startPending_ || !IsShownOnScreen())
        return;
    // Cleared before the call, so an idle event arriving while OnIdle runs cannot start the
    // transfer a second time.
    startPending_ = false;
    if (zkx::ParameterTransfer* transfer = transfer_->Get())
        transfer->OnIdle();
}
