#pragma once

// How tip windows and message texts are cut into lines, and where a tip
// goes beside the area it explains. Widths come from the caller's measure,
// in pixels.

#include "zk/app/dialog_placement.h"
#include "zk/property/geometry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

using TextWidth = std::function<int(std::wstring_view)>;

// A line feed and the text's end each close a line, an empty one too. A
// blank or tab closes one only once the line is wider than 32000 pixels and
// is dropped then, so in practice lines break at line feeds alone.
std::vector<std::wstring> SplitTipLines(std::wstring_view text, const TextWidth& width);

// Below the area grown by 20 pixels on every side, at its left edge; above
// it when it would reach below the parent and there is room above; shifted
// left to end at the parent's right edge. The area is in the parent's
// client coordinates.
Point PlaceTip(const Rect& area, const Size& tip, const Size& parentClient);

// Lines of a message: line feeds break, and with a maximum width (not
// negative) a line that grows wider breaks at its last blank, which is
// dropped. A word wider than the maximum stays whole. The text's end closes
// the last line, so a final line feed gives an empty last line.
std::vector<std::wstring> WrapTextLines(std::wstring_view text, int maxWidth, const TextWidth& width);

} // namespace zk
