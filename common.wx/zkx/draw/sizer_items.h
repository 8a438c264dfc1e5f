#pragma once

class wxSizer;
class wxSizerItem;
class wxWindow;

namespace zkx {

// Adds the control with a 5-pixel border and the flags, and gives the item
// and the control the minimum size (-1 leaves a dimension free). Null when
// there is no sizer or control, or the sizer took no item.
wxSizerItem* AddToSizerWithMinSize(wxSizer* sizer, wxWindow* control, int flags, int minWidth, int minHeight);

} // namespace zkx
