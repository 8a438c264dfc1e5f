#pragma once

// A document core for the grid's tests, of either family, with a few
// parameters that cover the grid's cell rules, and the labels of a model's
// columns.

#include "model/inverter_document_test_support.h"
#include "parameters/model/parameter_grid_model.h"

#include <string>
#include <vector>

namespace zktest {

class GridTestDocument : public TestDocument {
public:
    using TestDocument::TestDocument;
    bool solvane = false;
    bool IsSolvane() const override { return solvane; }

    // A readable and writable parameter of filter group 1, ordered by group index.
    void PutParameter(zkx::NativeID id, const wchar_t* label, const zk::VariantValue& value, int32_t groupIndex)
    {
        Put(id, L"label", label);
        Put(id, L"value", value);
        Put(id, L"group", 1);
        Put(id, L"group_index", groupIndex);
        Put(id, L"filter_group", 1);
        Put(id, L"index", static_cast<int32_t>(id & 0x3FF));
        Put(id, L"pwl_rd", 1);
        Put(id, L"pwl_wr", 2);
        Put(id, L"status", 2);
        Put(id, L"dravik_id", std::to_wstring(id & 0x3FF));
    }
};

inline std::vector<std::wstring> ColumnLabels(const zkx::ParameterGridModel& model)
{
    std::vector<std::wstring> labels;
    for (int c = 0; c < model.GetColumnCount(); ++c)
        labels.push_back(model.GetColumn(c).label);
    return labels;
}

inline std::vector<zkx::NativeID> RowIds(const zkx::ParameterGridModel& model)
{
    std::vector<zkx::NativeID> ids;
    for (int r = 0; r < model.GetRowCount(); ++r)
        ids.push_back(model.GetRowId(r));
    return ids;
}

} // namespace zktest
