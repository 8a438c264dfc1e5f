#pragma once

// Whether a confirmed number changes a cell's start value, as a grid cell's
// double editor asks before it writes.

#include "zk/value/variant_value.h"

namespace zk {

// Both read as doubles; a confirmed value that does not read changes
// nothing. A start value that is missing, not a number or NaN (a value not
// read yet) takes any confirmed number as a change, so the document judges
// it; a confirmed NaN changes a start number. Otherwise the two differ
// beyond the tolerance of the start value.
bool IsDoubleEditChange(const VariantValue& start, const VariantValue& confirmed, double rel, double abs);

} // namespace zk
