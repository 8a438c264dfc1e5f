#pragma once

// A tip in the system's tool-tip colours beside an area of a window: the
// lines of its text in a thin frame, below the area or above it when the
// window ends too soon. It takes no input and has no timer: its creator
// shows it by creating it and removes it by destroying it.

#include <wx/window.h>

#include <vector>

namespace zkx {

class TipWindow : public wxWindow {
public:
    // area in the owner's client coordinates; an empty rectangle at (0, 0)
    // stands for the owner's whole client area.
    TipWindow(wxWindow* owner, const wxString& text, const wxRect& area);

    const std::vector<wxString>& GetLines() const { return lines_; }
    int GetLineHeight() const { return lineHeight_; }

private:
    void OnPaint(wxPaintEvent& event);

    std::vector<wxString> lines_;
    int lineHeight_ = 0;

    wxDECLARE_CLASS(TipWindow);
};

} // namespace zkx
