#pragma once

// The small pictures of the edit popups: a green tick on the OK button, a
// red cross on the Cancel button, and the warning sign before an error.

#include <wx/bitmap.h>

class wxBitmapButton;
class wxWindow;

namespace zkx {

// Square marks of the given side on a transparent background.
wxBitmap MakeTickMark(int side);
wxBitmap MakeCrossMark(int side);

// A square button with a thin border, the given side long, that shows the
// whole mark: the toolkit's own padding would hide most of it.
wxBitmapButton* MakeMarkButton(wxWindow* parent, int id, const wxBitmap& mark, int side);

// 16 x 14: a white box with a red border and a black exclamation mark.
wxBitmap MakeErrorMark();

} // namespace zkx
