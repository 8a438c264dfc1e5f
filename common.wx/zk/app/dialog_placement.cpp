#include "zk/app/dialog_placement.h"

#include <algorithm>

namespace zk {

int WidenedDialogWidth(int width, int height)
{
    const int target = height * 3 / 2;
    return width < target ? (target + width) / 2 : width;
}

bool PlaceDialogNearParent(const Rect& dialog, const Rect& parent, const Rect& clientArea, int& x, int& y)
{
    if (clientArea.width < 100 || clientArea.height < 100)
        return false;
    x = std::max(parent.x + parent.width / 2 - 100, parent.x + 20);
    y = std::max(parent.y + parent.height / 2 - 100, parent.y + 20);
    x = std::min(x, clientArea.x + clientArea.width - 101);
    y = std::min(y, clientArea.y + clientArea.height - 101);
    // Pulled back so that the right and bottom edges stay 50 pixels inside.
    x = std::min(x, clientArea.x + clientArea.width - 50 - dialog.width);
    y = std::min(y, clientArea.y + clientArea.height - 50 - dialog.height);
    // A dialog larger than the display keeps its title bar on it.
    x = std::max(x, clientArea.x);
    y = std::max(y, clientArea.y);
    return true;
}

} // namespace zk
