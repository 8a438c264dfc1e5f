#pragma once

namespace zk {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A dialog much taller than wide reads badly: the width grows halfway
// towards one and a half times the height. The height stays.
int WidenedDialogWidth(int width, int height);

// Where a dialog goes over its parent: the parent's middle less 100 pixels
// each way, at least 20 pixels inside the parent's top left corner, kept
// inside the client area of the parent's display so that at least 100 by
// 100 pixels of the dialog show. False when it should stay where the toolkit
// put it (the client area is smaller than 100 by 100).
bool ComputeDialogPosition(const Rect& parent, const Rect& clientArea, int& x, int& y);

// ComputeDialogPosition, then pulled back so that the dialog's right and
// bottom edges stay 50 pixels inside the client area. A dialog larger than
// the area keeps its title bar on it: it ends at the area's left and top
// edges instead.
bool PlaceDialogNearParent(const Rect& dialog, const Rect& parent, const Rect& clientArea, int& x, int& y);

} // namespace zk
