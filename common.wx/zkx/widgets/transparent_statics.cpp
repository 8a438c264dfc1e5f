/*
 * Builds statics that ask for wxTRANSPARENT_WINDOW and copy the parent's text colour once, while
 * they are constructed; a label change also repaints the part of the parent that lies under the
 * text.
 */
#include "zkx/widgets/transparent_statics.h"

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(TransparentStaticBitmap, wxStaticBitmap);
wxIMPLEMENT_DYNAMIC_CLASS(TransparentStaticText, wxStaticText);

TransparentStaticBitmap::TransparentStaticBitmap(wxWindow* parent, const wxBitmap& bitmap, const wxString& name)
    : wxStaticBitmap(parent, wxID_ANY, bitmap, wxDefaultPosition, wxDefaultSize, wxTRANSPARENT_WINDOW, name)
{
    SetForegroundColour(parent->GetForegroundColour());
}

TransparentStaticText::TransparentStaticText(wxWindow* parent, const wxString& label, const wxString& name)
    : wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxTRANSPARENT_WINDOW, name)
{
    SetForegroundColour(parent->GetForegroundColour());
}

TransparentStaticText::TransparentStaticText(wxWindow* parent, const wxString& label, const wxFont& font,
                                             const wxSize& size, const wxString& name)
{
    // The base's setters only record before creation; the label's own
    // would restyle and measure a window that does not exist yet.
    wxWindowBase::SetForegroundColour(parent->GetForegroundColour());
    wxWindowBase::SetFont(font);
    // wxST_NO_AUTORESIZE makes the label keep the given size when its text changes later; without
    // it the base would measure each new text and resize the window.
    Create(parent, wxID_ANY, label, wxDefaultPosition, size, wxTRANSPARENT_WINDOW | wxST_NO_AUTORESIZE, name);
}

void TransparentStaticText::SetLabel(const wxString& label)
{
    // Taken before the base call, which may resize the label. GetRect is in the parent's
    // coordinates, as RefreshRect on the parent needs.
    const wxRect before = GetRect();
    wxStaticText::SetLabel(label);
    if (GetParent())
        GetParent()->RefreshRect(before.Union(GetRect()), true);
}

} // namespace zkx
