/*
 * Works out a dialog's size and place with plain integer arithmetic on rectangles, without
 * touching a window. PlaceDialogNearParent starts from the position ComputeDialogPosition proposes
 * and then tightens it, so the order of the clamps decides which edge wins.
 */
#include "zk/app/dialog_placement.h"

#include <algorithm>

namespace zk {

int WidenedDialogWidth(int width, int height)
{
    const int target = height * 3 / 2;
    return width < target ? (target + width) / 2 : width;
}

bool ComputeDialogPosition(const Rect& parent, const Rect& clientArea, int& x, int& y)
{
    // Checked before x and y are written, so the caller's values survive a refusal.
    if (clientArea.width < 100 || clientArea.height < 100)
        return false;
    x = std::max(parent.x + parent.width / 2 - 100, parent.x + 20);
    y = std::max(parent.y + parent.height / 2 - 100, parent.y + 20);
    x = std::min(std::max(x, clientArea.x), clientArea.x + clientArea.width - 101);
    y = std::min(std::max(y, clientArea.y), clientArea.y + clientArea.height - 101);
    return true;
}

bool PlaceDialogNearParent(const Rect& dialog, const Rect& parent, const Rect& clientArea, int& x, int& y)
{
    if (!ComputeDialogPosition(parent, clientArea, x, y))
        return false;
    // The last column and row inside the area shrunk by 50 pixels.
    x = std::min(x, clientArea.x + (clientArea.width - 50) - 1 - dialog.width);
    y = std::min(y, clientArea.y + (clientArea.height - 50) - 1 - dialog.height);
    // The left edge is applied last and wins: 1920 - 50 - 1 - 1900 gives -31, which becomes 0.
    x = std::max(x, clientArea.x);
    y = std::max(y, clientArea.y);
    return true;
}

} // namespace zk
