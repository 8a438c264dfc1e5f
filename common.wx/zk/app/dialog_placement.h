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

// Where a dialog goes near its parent: the parent's middle less 100 pixels
// each way, at least 20 pixels inside the parent's top left corner, kept
// inside the display's client area. False when it should stay where the
// toolkit put it (the client area is smaller than 100 by 100).
bool PlaceDialogNearParent(const Rect& dialog, const Rect& parent, const Rect& clientArea, int& x, int& y);

} // namespace zk
