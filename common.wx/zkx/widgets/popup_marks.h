#pragma once

// The small pictures of the edit popups: a green tick on the OK button, a
// red cross on the Cancel button, and the warning sign before an error.

#include <wx/bitmap.h>

namespace zkx {

// Square marks of the given side on a transparent background.
wxBitmap MakeTickMark(int side);
wxBitmap MakeCrossMark(int side);

// 16 x 14: a white box with a red border and a black exclamation mark.
wxBitmap MakeErrorMark();

} // namespace zkx
