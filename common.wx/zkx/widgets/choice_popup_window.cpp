/*
 * Builds a small window around a read-only combo box and two mark buttons, and reports the user's
 * choice or cancellation through the inherited Confirm and Cancel. The constructor creates the
 * controls and binds their events; Place then aligns the list to anchor_, and runs again on MoveTo
 * and whenever Show brings up a hidden window. Enter, Tab and the OK button all go through Accept,
 * which turns the selected row into a value by way of entries_. listOpen_ follows the combo's
 * drop-down and close-up events, so that the base class can ask about the list and close it.
 */
#include "zkx/widgets/choice_popup_window.h"

#include "zkx/widgets/display_fit.h"
#include "zkx/widgets/popup_marks.h"

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace zkx {

namespace {

constexpr int kLargeImageAbove = 22; // list height in pixels
constexpr int kGap = 5;

} // namespace

ChoicePopupWindow::ChoicePopupWindow(const zk::PropertyMap& properties, wxWindow* parent, wxWindowID id,
                                     const wxPoint& position, const wxSize& size, long style, const wxString& name)
    : PopupWindow(parent, id, position, size, style, name)
    , entries_(zk::MakeChoiceEntries(properties))
    , anchor_(position)
{
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));

    wxArrayString texts;
    for (const std::wstring& text : entries_.texts)
        texts.Add(text);
    choice_ = new wxComboBox(this, kChoiceId, wxString(), wxDefaultPosition, size, texts,
                             wxCB_READONLY | wxWANTS_CHARS | wxTE_PROCESS_ENTER, wxDefaultValidator, "choice");
    // The buttons take their height from the list, so it must exist first. A list 22 pixels high
    // still gets marks of 10 pixels, one of 23 gets 16.
    const int h = choice_->GetSize().y;
    const int side = h > kLargeImageAbove ? 16 : 10;
    ok_ = MakeMarkButton(this, kOkId, MakeTickMark(side), h);
    cancel_ = MakeMarkButton(this, kCancelId, MakeCrossMark(side), h);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(choice_, 0, wxLEFT, 1);
    row->AddSpacer(kGap);
    row->Add(ok_);
    row->Add(cancel_);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->AddSpacer(kGap);
    outer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, kGap);
    const wxString help = properties.GetString(L"helptext", L"");
    if (!help.empty()) {
        auto* text = new wxStaticText(this, wxID_ANY, help);
        // Wrapping at the row's width keeps a long help text from widening the popup: with a list
        // of 150 by 24 and square buttons that is 1 + 150 + 5 + 24 + 24 = 204 pixels.
        text->Wrap(row->CalcMin().x);
        outer->Add(text, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGap);
    }
    outer->AddSpacer(kGap);
    SetSizer(outer);

    // An index outside the list leaves the combo with nothing selected, a case Accept can meet.
    if (entries_.selection >= 0 && entries_.selection < static_cast<int>(entries_.texts.size()))
        choice_->SetSelection(entries_.selection);
    dropDownOnShow_ = properties.GetBool(L"show_drop_down_list", false);

    choice_->Bind(wxEVT_KEY_DOWN, &ChoicePopupWindow::OnChoiceKeyDown, this);
    choice_->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& event) {
        event.Skip();
        listOpen_ = true;
    });
    choice_->Bind(wxEVT_COMBOBOX_CLOSEUP, &ChoicePopupWindow::OnListClosed, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, kCancelId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        choice_->SetFocus();
        Accept(CloseByConfirm);
    }, kOkId);
    Bind(wxEVT_PAINT, &ChoicePopupWindow::OnPaint, this);
    Place();
}

void ChoicePopupWindow::MoveTo(const wxPoint& screenPoint)
{
    anchor_ = screenPoint;
    Place();
}

// Sizes the window to its content, then shifts it so that the list, not the window, starts at
// anchor_. The list sits 6 pixels in from the left (kGap and its own border of 1) and 5 from the
// top, so for an anchor of (100, 100) a frameless window goes to (94, 95). The list's position is
// known only after Layout, hence the order.
void ChoicePopupWindow::Place()
{
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Layout();
    if (choice_) {
        // From the layout, not the screen: a hidden window has no screen place.
        const wxPoint d = anchor_ - (GetPosition() + GetClientAreaOrigin() + choice_->GetPosition());
        if (d != wxPoint(0, 0))
            SetSize(GetPosition().x + d.x, GetPosition().y + d.y, -1, -1, wxSIZE_USE_EXISTING);
    }
    if (IsShown())
        FitWindowIntoDisplay(this, GetParent());
}

void ChoicePopupWindow::StartingKey(wxKeyEvent& event)
{
    const wxChar key = event.GetUnicodeKey();
    if (key == WXK_NONE || !choice_)
        return;
    const int at = zk::FindEntryStartingWith(entries_.texts, std::wstring(1, key));
    if (at >= 0)
        choice_->SetSelection(at);
}

bool ChoicePopupWindow::Show(bool show)
{
    const bool wasShown = IsShown();
    const bool changed = PopupWindow::Show(show);
    if (show && !wasShown && choice_) {
        Place(); // now on the screen: kept inside a display
        choice_->SetFocus();
        if (dropDownOnShow_) {
            // Cleared before the call is queued, so the list drops by itself only the first time
            // the popup appears.
            dropDownOnShow_ = false;
            // After the window is up: GTK drops a list only for a mapped combo.
            CallAfter([this] {
                if (IsShown() && !IsDone())
                    choice_->Popup();
            });
        }
    }
    return changed;
}

void ChoicePopupWindow::Accept(int closeReason)
{
    // With no row selected this is wxNOT_FOUND, for which ValueAt gives the value the opener
    // passed in.
    const int position = choice_ ? choice_->GetSelection() : 0;
    Confirm(zk::VariantValue(entries_.ValueAt(position)), closeReason);
}

void ChoicePopupWindow::OnChoiceKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_ESCAPE || (code == WXK_F4 && event.AltDown())) {
        event.Skip();
        Cancel();
    } else if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) {
        event.Skip();
        Accept(CloseByConfirm);
    } else if (code == WXK_TAB) {
        // No Skip here: the toolkit could otherwise use Tab to move the focus inside the popup.
        Accept(event.ShiftDown() ? CloseByBackTab : CloseByTab);
    } else
        event.Skip();
}

void ChoicePopupWindow::CloseOwnList()
{
    if (listOpen_ && choice_)
        choice_->Dismiss();
    listOpen_ = false;
}

void ChoicePopupWindow::OnListClosed(wxCommandEvent& event)
{
    event.Skip();
    listOpen_ = false;
    // The pick stays selected for the check mark or Enter; the popup takes
    // the focus back so that losing it later still ends the popup.
    CallAfter([popup = wxWeakRef<ChoicePopupWindow>(this)] {
        if (popup && popup->IsShown() && !popup->IsDone())
            popup->choice_->SetFocus();
    });
}

// One rectangle does both jobs: the brush fills the background and the pen draws the one-pixel
// frame.
void ChoicePopupWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.DrawRectangle(wxRect(GetClientSize()));
}

ChoicePopupWindow* ShowChoicePopupWindow(const zk::PropertyMap& properties, wxWindow* parent,
                                         const wxPoint& position, const wxSize& size)
{
    auto* popup = new ChoicePopupWindow(properties, parent, wxID_ANY, position, size);
    popup->Show();
    return popup;
}

} // namespace zkx
