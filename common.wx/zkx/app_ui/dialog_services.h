#pragma once

class wxDialog;
class wxTopLevelWindow;

namespace zkx {

// A dialog much taller than wide grows wider; none: no effect.
void WidenDialog(wxDialog* dialog);
// Over the middle of its parent and inside the parent's display; a dialog
// without a parent on a display stays where the toolkit put it.
void PlaceDialogNearParent(wxDialog* dialog);
// The program's icon "app.ico" from the resources folder, when it loads.
void SetAppIcon(wxTopLevelWindow* window);

} // namespace zkx
