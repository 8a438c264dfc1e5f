#pragma once

// The toolkit's spin button under a class name of its own, for the
// oscilloscope settings panels; range 0 to 100 until set.

#include <wx/spinbutt.h>

namespace zkx {

class SpinButton : public wxSpinButton {
public:
    SpinButton() = default;
    SpinButton(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize, long style = wxSP_VERTICAL,
               const wxString& name = "wxSpinButton")
        : wxSpinButton(parent, id, wxDefaultPosition, size, style, name)
    {
    }

    wxDECLARE_DYNAMIC_CLASS(SpinButton);
};

} // namespace zkx
