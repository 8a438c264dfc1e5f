#pragma once

// What the main window's parameter pane decides without a window: which
// rows its small lookup-table grid has by the drive type, the texts of
// those rows, and which filter group it keeps when the document's groups
// change.

#include "model/native_id.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zkx {
class InverterDocumentCore;
}

namespace parameter_pane {

// The group whose pane offers the commissioning button and the lookup table.
inline constexpr int32_t kCommissioningGroup = 33;

// Whether the drive type (the "value" of the drive-type selector) shows the
// lookup-table grid at all, and whether it has the third row.
bool ShowsLookupTable(int32_t driveType);
bool HasThirdLookupRow(int32_t driveType);

struct LookupRow {
    zkx::NativeID id = 0;
    std::wstring label;
    std::wstring value;

    bool operator==(const LookupRow&) const = default;
};

// The rows' labels and values: the table's number, its name and, with
// third, its RMS value with precision and unit.
std::vector<LookupRow> LookupRows(const zkx::InverterDocumentCore& document, bool third);

// The group itself while the document's filter groups still hold it, else
// all parameters (-1).
int32_t KeptFilterGroup(const zkx::InverterDocumentCore& document, int32_t group);

} // namespace parameter_pane
