#pragma once

// What makes a shown window unfit for the screen a person reads it on: the
// window reaches beyond the screen, a child lies beyond a parent that cannot
// scroll to it, a scrolled area holds more than it lets the person scroll
// to, or a text, value, column label or tool bar is wider than the room its
// control gives it (text extent against client size), a text the control
// draws itself included.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxWindow;

namespace zktest {

enum class FitFaultKind {
    kBeyondScreen,
    kBeyondParent,
    kSqueezed,
    kBeyondScrolledArea,
    kNoScrolling,
    kTextClipped,
    kValueClipped,
    kColumnLabelClipped,
    kCellValueClipped,
    kToolBarClipped,
    kDrawnCaptionClipped,
};

struct FitFault {
    FitFaultKind kind = FitFaultKind::kBeyondScreen;
    // The window as the check names it, and the control within it (its
    // class, name and parents; empty for the window itself).
    wxString window;
    wxString control;
    // What is cut: a label, a value or a column label; empty for a layout fault.
    wxString text;
    // What the content needs and the room it has.
    wxSize extent;
    wxSize client;
};

// One line a person can act on: window, control, text, extent and room.
wxString DescribeFitFault(const FitFault& fault);

// Every fault of the shown window and its shown children; screen is the
// area the window must stay within.
std::vector<FitFault> FindFitFaults(wxWindow& window, const wxString& windowName, const wxRect& screen);

} // namespace zktest
