#pragma once

// A picture and a text label that show what lies under them: the gradient
// or picture of a pane title or a control item stays visible around the
// glyphs and the picture's transparent pixels. GTK's statics have no window
// of their own and draw only their own pixels over the parent's drawing,
// so the native drawing is kept; giving them a background colour would make
// GTK paint it, so they take only the parent's text colour.

#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace zkx {

class TransparentStaticBitmap : public wxStaticBitmap {
public:
    TransparentStaticBitmap() = default;
    TransparentStaticBitmap(wxWindow* parent, const wxBitmap& bitmap, const wxString& name = "staticBitmap");

    bool HasTransparentBackground() override { return true; }

    wxDECLARE_DYNAMIC_CLASS(TransparentStaticBitmap);
};

class TransparentStaticText : public wxStaticText {
public:
    TransparentStaticText() = default;
    TransparentStaticText(wxWindow* parent, const wxString& label, const wxString& name = "staticText");
    // A label whose owner measures it: font and colour come with the native
    // label, which keeps the given size, so the toolkit neither restyles it
    // a second time nor measures it.
    TransparentStaticText(wxWindow* parent, const wxString& label, const wxFont& font, const wxSize& size,
                          const wxString& name = "staticText");

    // The parent repaints where the old and the new label were, so nothing
    // of a longer old label stays on its background.
    void SetLabel(const wxString& label) override;
    bool HasTransparentBackground() override { return true; }

    wxDECLARE_DYNAMIC_CLASS(TransparentStaticText);
};

} // namespace zkx
