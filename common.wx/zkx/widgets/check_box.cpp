/*
 * Wraps a real check box in a container that passes value, tool tip and enabling on to it. Focus
 * is the one thing kept on both sides: the inner box's focus events set a flag, and the
 * container's paint handler reads it.
 */
#include "zkx/widgets/check_box.h"

#include "zkx/widgets/focus_drawing.h"
#include "zkx/widgets/tool_tip_text.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

namespace zkx {

namespace {
constexpr int kMargin = 3;
}

CheckBox::CheckBox(wxWindow* owner, wxWindowID id, const wxString& label)
    : owner_(owner)
    , noLabel_(label.empty())
{
    Create(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, "zkxCheckBox");
    if (owner_)
        SetBackgroundColour(owner_->GetBackgroundColour());

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // The caller's id goes to the inner box, since its click events are what climb to the owner;
    // the container itself has no fixed id.
    check_ = new wxCheckBox(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    check_->Bind(wxEVT_SET_FOCUS, &CheckBox::OnInnerFocus, this);
    check_->Bind(wxEVT_KILL_FOCUS, &CheckBox::OnInnerFocus, this);
    sizer->Add(check_, 0, wxALIGN_CENTER_VERTICAL | wxALL, kMargin);
    SetSizerAndFit(sizer);

    Bind(wxEVT_PAINT, &CheckBox::OnPaint, this);
    Bind(wxEVT_SET_FOCUS, &CheckBox::OnSetFocus, this);
}

bool CheckBox::GetValue() const
{
    return check_ && check_->GetValue();
}

void CheckBox::SetValue(bool value)
{
    if (check_)
        check_->SetValue(value);
}

void CheckBox::SetToolTip(const wxString& tip)
{
    if (check_)
        SetToolTipIfChanged(*check_, tip);
}

bool CheckBox::Enable(bool enable)
{
    if (check_)
        check_->Enable(enable);
    Refresh();
    return true;
}

bool CheckBox::AcceptsFocus() const
{
    return check_ && check_->AcceptsFocus();
}

wxSize CheckBox::DoGetBestSize() const
{
    // Until the constructor has made the inner box, the base class gives the size. After that an
    // 80 by 20 box yields 86 by 26.
    if (!check_)
        return wxControl::DoGetBestSize();
    return check_->GetSize() + wxSize(2 * kMargin, 2 * kMargin);
}

void CheckBox::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (noLabel_ && hasFocus_)
        DrawFocusRectangle(dc, wxRect(GetClientAreaOrigin(), GetClientSize()));
}

void CheckBox::OnSetFocus(wxFocusEvent& event)
{
    if (check_)
        check_->SetFocus();
    else
        event.Skip();
}

void CheckBox::OnInnerFocus(wxFocusEvent& event)
{
    hasFocus_ = event.GetEventType() == wxEVT_SET_FOCUS;
    // With a label the paint handler draws nothing, so no repaint is needed.
    if (noLabel_)
        Refresh(true);
    event.Skip();
}

} // namespace zkx
