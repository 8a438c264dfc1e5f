#pragma once

#include <wx/gdicmn.h>

class wxDialog;
class wxTopLevelWindow;
class wxWindow;

namespace zkx {

// A dialog much taller than wide grows wider; none: no effect.
void WidenDialog(wxDialog* dialog);
// A window narrower than its title's text plus 150 pixels grows to that.
void WidenToTitle(wxTopLevelWindow* window);
// Where a dialog over the parent goes; wxDefaultPosition without a parent,
// with the parent on no display or on one smaller than 100 by 100 pixels.
wxPoint ComputeDialogPosition(const wxWindow* parent);
// Over the middle of its parent and inside the parent's display, its right
// and bottom edges 50 pixels inside; a dialog without a parent on a display
// stays where the toolkit put it.
void PlaceDialogNearParent(wxDialog* dialog);
// The program's icon "app.ico" from the resources folder, when it loads.
void SetAppIcon(wxTopLevelWindow* window);

} // namespace zkx
