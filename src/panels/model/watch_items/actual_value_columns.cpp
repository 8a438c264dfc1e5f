/*
 * Builds the id lists of the fixed columns from the constant tables and divides a run of values
 * into columns in two steps. FrameColumnSizes or PaneColumnSizes first turns a count into sizes,
 * then SplitIntoColumns cuts the ids by those sizes, so the count has to be the length of the same
 * list.
 */
#include "panels/model/watch_items/actual_value_columns.h"

#include <algorithm>

namespace panels {

std::vector<NativeID> ActualValuesFixedColumn1()
{
    return {kFixedColumn1.begin(), kFixedColumn1.end()};
}

std::vector<NativeID> ActualValuesFixedColumn2(const std::function<bool(NativeID)>& hasParameter)
{
    std::vector<NativeID> ids = {kFixedColumn2Top};
    for (const ValueWithCompanion& value : kFixedColumn2Pairs) {
        ids.push_back(value.id);
        if (hasParameter(value.id))
            ids.push_back(value.companion);
    }
    ids.insert(ids.end(), kFixedColumn2Rest.begin(), kFixedColumn2Rest.end());
    return ids;
}

std::vector<size_t> FrameColumnSizes(size_t count)
{
    size_t columns = 2;
    // Rounds up: 31 values would need 16 rows, over the limit of 15, so they get three columns of
    // 11, 11 and 9.
    size_t rows = (count + 1) / 2;
    if (rows > kFrameRowsBeforeThirdColumn) {
        columns = 3;
        rows = (count + 2) / 3;
    }
    std::vector<size_t> sizes;
    size_t left = count;
    for (size_t column = 0; column < columns; ++column) {
        const size_t size = column + 1 == columns ? left : std::min(rows, left);
        sizes.push_back(size);
        left -= size;
    }
    return sizes;
}

std::vector<size_t> PaneColumnSizes(size_t count)
{
    std::vector<size_t> sizes;
    for (size_t left = count; left > 0;) {
        const size_t size = std::min(kPaneColumnRows, left);
        sizes.push_back(size);
        left -= size;
    }
    return sizes;
}

std::vector<std::vector<NativeID>> SplitIntoColumns(const std::vector<NativeID>& ids,
                                                    const std::vector<size_t>& sizes)
{
    std::vector<std::vector<NativeID>> columns;
    size_t next = 0;
    for (size_t size : sizes) {
        // Stops at the end of the list when the sizes add up to more than the ids; ids beyond the
        // sum of the sizes are left out.
        const size_t end = std::min(ids.size(), next + size);
        columns.emplace_back(ids.begin() + static_cast<std::ptrdiff_t>(next),
                             ids.begin() + static_cast<std::ptrdiff_t>(end));
        next = end;
    }
    return columns;
}

} // namespace panels
