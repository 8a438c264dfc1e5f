/*
 * Shows the progress of a transfer and passes the window's events on to two hooks of the subclass.
 * The first idle call on screen leads to OnStartRequested. The Abort button and the close box both
 * lead to OnAbortRequested, and they share the enabled state of the button, so whichever comes
 * first shuts out the other. Neither closes the window by itself: it stays until EndWith is
 * called.
 */
#include "parameters/access_parameters_dialog.h"

#include "parameters/parameter_transfer_texts.h"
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
const int kStatusFlags = wxALIGN_CENTRE | wxALL;

} // namespace

AccessParametersDialog::AccessParametersDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, zkx::texts::access_parameters_dlg::Title.GetText(), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog")
{
    CreateControls();
}

AccessParametersDialog::~AccessParametersDialog() = default;

void AccessParametersDialog::CreateControls()
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    // 66 blanks reserve the width of the longest status line.
    main->Add(CreateTextSizer(wxString(' ', 66)), 0, kStatusFlags, kBorder);
    gauge_ = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(300, 20), wxGA_HORIZONTAL,
                         wxDefaultValidator, "gauge");
    main->Add(gauge_, 0, wxLEFT | wxRIGHT | wxTOP, kBorder);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    abort_ = new wxButton(this, wxID_ABORT, zkx::texts::application::Abort.GetText(), wxDefaultPosition,
                          wxDefaultSize, 0, wxDefaultValidator, "button");
    row->Add(abort_, 0, wxALL, kBorder);
    main->Add(row, 0, wxALIGN_CENTRE | wxALL, kBorder);
    abort_->Bind(wxEVT_BUTTON, &AccessParametersDialog::OnAbort, this);

    SetAutoLayout(true);
    SetSizerAndFit(main);
    zkx::WidenDialog(this);
    Centre(wxBOTH);
    zkx::SetAppIcon(this);
    // GTK may keep the close box whatever is asked; its request then aborts.
    EnableCloseButton(false);
    // Escape acts as a click on Abort.
    SetEscapeId(wxID_ABORT);
    Bind(wxEVT_CLOSE_WINDOW, &AccessParametersDialog::OnCloseRequest, this);
}

void AccessParametersDialog::SetStatusText(const wxString& text)
{
    wxSizer* main = GetSizer();
    if (!main)
        return;
    // Removing the item deletes only the nested sizer, so its text windows are destroyed first;
    // otherwise they would stay on the dialog below the new line.
    if (wxSizer* line = main->GetItem(size_t{0})->GetSizer())
        line->Clear(true);
    main->Remove(0);
    main->Insert(0, CreateTextSizer(text), 0, kStatusFlags, kBorder);
    // The sizer is laid out in the present window size, without a new fit, so a short text does
    // not shrink the dialog.
    main->Layout();
    SetVirtualSize(main->GetMinSize());
    Layout();
    Refresh();
    // Paints now, without waiting for the event loop to get round to it.
    Update();
}

void AccessParametersDialog::SetProgress(int percent)
{
    if (percent == gaugeValue_)
        return;
    gaugeValue_ = percent;
    // The value remembered is the one given, not the clamped one: 120 is kept as 120 and shown as
    // 100.
    gauge_->SetValue(std::clamp(percent, 0, gauge_->GetRange()));
}

void AccessParametersDialog::PulseGauge()
{
    gauge_->Pulse();
}

int AccessParametersDialog::AskRetry(const wxString& text)
{
    return zkx::ShowMessageDialog(this, text, zkx::GetErrorCaption(),
                                  zk::message_style::kIconWarning | zk::message_style::kAbort |
                                      zk::message_style::kRetry | zk::message_style::kIgnore);
}

void AccessParametersDialog::EndWith(int code)
{
    // EndModal may be called only during a modal run; otherwise the code is just stored as the
    // return code.
    if (IsModal()) {
        EndModal(code);
        return;
    }
    SetReturnCode(code);
    Hide();
}

void AccessParametersDialog::OnInternalIdle()
{
    wxDialog::OnInternalIdle();
    if (!startPending_ || !IsShownOnScreen())
        return;
    // Cleared before the hook, so that an idle call arriving while the hook runs does not start a
    // second time.
    startPending_ = false;
    OnStartRequested();
}

void AccessParametersDialog::OnAbort(wxCommandEvent&)
{
    if (!abort_->IsEnabled())
        return;
    // Disabled before the hook, so a second click or a close request during it is ignored.
    abort_->Disable();
    OnAbortRequested();
}

void AccessParametersDialog::OnCloseRequest(wxCloseEvent& event)
{
    // The transfer decides when the window goes; closing asks it to stop.
    if (event.CanVeto())
        event.Veto();
    // The event is not skipped, so the default close handling of wxDialog does not run. A close
    // that cannot be vetoed still asks for the abort.
    if (abort_->IsEnabled()) {
        abort_->Disable();
        OnAbortRequested();
    }
}
