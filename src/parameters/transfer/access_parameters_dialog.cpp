/*
 * Runs one parameter transfer behind a progress window and serves as the transfer's view, which
 * gets its status text, gauge, questions and end code through the methods here. The public
 * constructors build the controls and the drive family first, then the transfer; SetDocument must
 * follow, since it does nothing without a transfer. The first idle pass with the window on screen
 * starts the work, RequestAbort asks it to stop, and EndTransfer closes the window.
 * ReleaseTransfer saves the done and missed ids before it drops the transfer, so callers can still
 * read them afterwards.
 */
#include "parameters/transfer/access_parameters_dialog.h"

#include "drives/dravik/commands/dravik_transfer_family.h"
#include "drives/solvane/solvane_transfer_family.h"
#include "model/document_shell.h"
#include "model/inverter_document_core.h"
#include "model/transfer/transfer_texts.h"
#include "zk/message/message_style.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/message/message_box.h"
#include "zkx/threads/reply_target.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(AccessParametersDialog, wxDialog);

namespace {

constexpr int kBorder = 10;

// Shared by CreateControls and SetStatusText, so a replaced status line sits exactly like the
// first one.
int StatusFlags()
{
    return wxALIGN_CENTRE | wxALL;
}

// Any family other than kSolvane gets the Dravik transfer.
std::unique_ptr<zkx::TransferFamily> MakeTransferFamily(TransferDriveFamily family)
{
    return family == TransferDriveFamily::kSolvane ? Solvane::MakeSolvaneTransferFamily()
                                                   : ZIV::MakeDravikTransferFamily();
}

} // namespace

// Hands the replies the transfer passes on to the document's reply target
// by its token, so a document that went away in the meantime is not reached.
class AccessParametersDialog::DocumentForwarder : public wxEvtHandler {
public:
    explicit DocumentForwarder(zkx::ReplyToken token) : token_(token) {}

    // By the wxWidgets contract QueueEvent takes ownership of the event, so it is deleted here
    // once posted; otherwise each queued reply would leak.
    void QueueEvent(wxEvent* event) override
    {
        zkx::PostToReplyTarget(token_, *event);
        delete event;
    }
    bool ProcessEvent(wxEvent& event) override { return zkx::PostToReplyTarget(token_, event); }

private:
    const zkx::ReplyToken token_;
};

AccessParametersDialog::AccessParametersDialog(wxWindow* parent, TransferDriveFamily family)
    : wxDialog(parent, wxID_ANY, zkx::texts::access_parameters_dlg::Title.GetText(), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog")
    , family_(MakeTransferFamily(family))
{
    CreateControls();
}

AccessParametersDialog::AccessParametersDialog(wxWindow* parent, zkx::TransferJob job,
                                               const std::wstring& portString, TransferDriveFamily family)
    : AccessParametersDialog(parent, family)
{
    // The delegated constructor has finished by now, so family_ and the controls exist when the
    // transfer is handed references to them.
    transfer_ = std::make_unique<zkx::ParameterTransfer>(*this, *family_, std::move(job), portString);
}

AccessParametersDialog::AccessParametersDialog(wxWindow* parent, zkx::TransferJob job, InverterComThread* thread,
                                               TransferDriveFamily family)
    : AccessParametersDialog(parent, family)
{
    transfer_ = std::make_unique<zkx::ParameterTransfer>(*this, *family_, std::move(job), thread);
}

AccessParametersDialog::~AccessParametersDialog()
{
    ReleaseTransfer();
}

// The ids live in the transfer and must be copied before the reset. A second call, such as the
// destructor's, returns at once and keeps the saved ids.
void AccessParametersDialog::ReleaseTransfer()
{
    if (!transfer_)
        return;
    doneIds_ = transfer_->GetDoneIds();
    missedIds_ = transfer_->GetMissedIds();
    transfer_.reset();
    family_->SetDocumentHandler(nullptr);
}

void AccessParametersDialog::SetDocument(zkx::InverterDocumentCore* document)
{
    if (!transfer_)
        return;
    // The dialog owns the forwarder and the transfer gets a bare pointer, so the forwarder has to
    // outlive the transfer.
    forwarder_ = document ? std::make_unique<DocumentForwarder>(document->GetShell().GetReplyToken()) : nullptr;
    transfer_->SetDocument(document, forwarder_.get());
}

void AccessParametersDialog::CreateControls()
{
    // The status line must stay the first item of this sizer, because SetStatusText replaces item
    // 0.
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
    abort_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RequestAbort(); });

    SetAutoLayout(true);
    SetSizerAndFit(main);
    zkx::WidenDialog(this);
    Centre(wxBOTH);
    zkx::SetAppIcon(this);
    // GTK may keep the close box whatever is asked; its request then aborts,
    // since only the transfer decides when the window goes.
    EnableCloseButton(false);
    // Escape now counts as a press of the abort button.
    SetEscapeId(wxID_ABORT);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
        RequestAbort();
    });
}

// The disabled button doubles as the mark that an abort was already asked for, so button, Escape
// and close box together reach the transfer once. The window stays open until EndTransfer.
void AccessParametersDialog::RequestAbort()
{
    if (!abort_->IsEnabled())
        return;
    abort_->Disable();
    if (transfer_)
        transfer_->Abort();
}

zk::WindowHandle AccessParametersDialog::GetWindow() const
{
    return const_cast<AccessParametersDialog*>(this);
}

void AccessParametersDialog::SetStatusText(const std::wstring& text)
{
    wxSizer* main = GetSizer();
    // Removing the sizer item frees the sizer but not its label windows, so Clear(true) destroys
    // these first; otherwise the old text would stay in the dialog.
    if (wxSizer* line = main->GetItem(size_t{0})->GetSizer())
        line->Clear(true);
    main->Remove(0);
    main->Insert(0, CreateTextSizer(text), 0, StatusFlags(), kBorder);
    main->Layout();
    SetVirtualSize(main->GetMinSize());
    Layout();
    Refresh();
    // Paints at once, so the text shows even if the caller works on without returning to the event
    // loop.
    Update();
}

void AccessParametersDialog::SetProgress(int percent)
{
    // Out-of-range values are cut to the gauge: 120 becomes 100 and -5 becomes 0.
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
    // Every other answer, including a closed message box, counts as abort.
    return zkx::RetryAnswer::kAbort;
}

bool AccessParametersDialog::AskYesNo(const std::wstring& text, const std::wstring& caption)
{
    namespace style = zk::message_style;
    return zkx::ShowMessageDialog(this, text, caption, style::kYes | style::kNo) == wxID_YES;
}

// A modal dialog hands the result back through ShowModal; a modeless one stores it as return code
// and is hidden, not destroyed.
void AccessParametersDialog::EndTransfer(int result)
{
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
    // Cleared before the call, because a message box opened by the transfer runs its own event
    // loop and idle passes, which would start the transfer again.
    startPending_ = false;
    if (transfer_)
        transfer_->OnIdle();
}
