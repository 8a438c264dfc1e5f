#pragma once

// The fixed sheet of control items that operates a drive from the PC, shown
// by the control frame and the control pane alike: five columns of control
// parameters, laid out two to a row.

#include "model/native_id.h"

#include <array>
#include <vector>

namespace zkx {
class InverterDocumentCore;
}

namespace panels {

struct ControlSheetEntry {
    enum class Kind {
        kItem,    // the item of id
        kSpacer,  // kControlSheetSpacer pixels
        kGap,     // the height of a single-line text field plus 10
    };
    Kind kind = Kind::kItem;
    zkx::NativeID id = 0;

    bool operator==(const ControlSheetEntry&) const = default;
};
using ControlSheetColumn = std::vector<ControlSheetEntry>;
inline constexpr int kControlSheetSpacer = 20;
inline constexpr int kControlSheetGapExtra = 10;

// Column 1 holds the setpoint controller, then, when the document has the
// PC setpoint, its source (reported once per run as an unexpected case for
// a document of neither family) and the setpoint, and, when it has PC
// on/off, the Dravik command source and the on/off item. Without a document
// only the fixed entries remain.
std::array<ControlSheetColumn, 5> ControlSheetColumns(const zkx::InverterDocumentCore* document);

} // namespace panels
