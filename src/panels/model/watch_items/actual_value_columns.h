#pragma once

// How the actual-values frame and pane lay out their values: the two fixed
// columns and the split of the document's actual values into columns.

#include "panels/model/watch_items/watch_item_ids.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace panels {

using zkx::NativeID;

inline constexpr size_t kFrameRowsBeforeThirdColumn = 15;
inline constexpr size_t kPaneColumnRows = 500;

// The first fixed column, top to bottom, with its gap.
std::vector<NativeID> ActualValuesFixedColumn1();
// The second one: some values bring a companion when the document has them.
std::vector<NativeID> ActualValuesFixedColumn2(const std::function<bool(NativeID)>& hasParameter);

// The frame: two columns, three once more than 15 rows would be needed; the
// last column takes what is left and may be empty.
std::vector<size_t> FrameColumnSizes(size_t count);
// The pane: one column per started 500 values, none for no values.
std::vector<size_t> PaneColumnSizes(size_t count);
// The ids in order, cut into columns of those sizes.
std::vector<std::vector<NativeID>> SplitIntoColumns(const std::vector<NativeID>& ids,
                                                    const std::vector<size_t>& sizes);

} // namespace panels
