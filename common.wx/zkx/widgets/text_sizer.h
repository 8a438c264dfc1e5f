#pragma once

// A message as a column of static texts, one per line, for popups and
// wizard pages: "&" stays a visible character and an empty line becomes a
// small spacer.

#include <wx/string.h>

class wxSizer;
class wxWindow;

namespace zkx {

// Cuts a text into lines (see WrapTextLines) in the window's font.
class TextWrapper {
public:
    virtual ~TextWrapper() = default;
    // maxWidth -1: lines break at line feeds only.
    void Wrap(wxWindow* window, const wxString& text, int maxWidth);

protected:
    virtual void OnOutputLine(const wxString& line) = 0;
};

// Fills a sizer: a static text for a line with text, a spacer 5 pixels wide
// and one character high for an empty one.
class TextSizerWrapper : public TextWrapper {
public:
    explicit TextSizerWrapper(wxWindow* window) : window_(window) {}
    void SetSizer(wxSizer* sizer) { sizer_ = sizer; }

protected:
    void OnOutputLine(const wxString& line) override;

private:
    wxWindow* window_;
    wxSizer* sizer_ = nullptr;
    int lineHeight_ = 0;
};

// A new vertical sizer for the caller's layout. Lines break only at line
// feeds, except on a tiny screen, where they also fit its width.
wxSizer* CreateTextSizer(wxWindow* window, const wxString& message);

} // namespace zkx
