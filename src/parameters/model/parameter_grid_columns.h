#pragma once

#include "zk/property/property_map.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zkx {

// The pattern a column's value table formats its entries with.
inline constexpr std::wstring_view kValueTableTemplateKey = L"value_table_generate_template";

enum class ParameterGridMode : int32_t {
    kValues = 0,
    kSelection = 1,
    kAdministration = 2,
    kMmiAdministration = 3,
    kDifferentValues = 4,
};

// The popup editor a cell opens.
enum class ParameterGridEditor { kNone, kDouble, kLong, kString, kChoice };
enum class ParameterGridAlignment { kLeft, kRight };

// One grid column: the parameter property it shows, its label, its editor
// and whether the mode lets it be edited, and the fixed properties its
// editor starts with ("helptext", limits, value tables and their patterns).
struct ParameterGridColumn {
    std::wstring key;
    std::wstring label;
    ParameterGridEditor editor = ParameterGridEditor::kNone;
    bool editable = false;
    ParameterGridAlignment alignment = ParameterGridAlignment::kLeft;
    // As wide as the text of seventeen "M" in the grid's font; else the default.
    bool nameWidth = false;
    zk::PropertyMap properties;
};

// What the column sets depend on: the document's write level (L), the level
// it requires for writes (M), its family and second data set and compare
// values, the program's access level (the access-level value table), and
// for the commissioning form the active data set.
struct ParameterGridColumnFacts {
    ParameterGridMode mode = ParameterGridMode::kValues;
    bool commissioning = false;
    bool identified = false;
    int32_t writeLevel = 2;
    int32_t requiredLevel = 2;
    bool solvane = false;
    bool dataSetSelection = false;
    bool compareValues = false;
    int32_t accessLevel = 2;
    int32_t activeDataSet = 0;
};

// The columns of the mode, in order.
std::vector<ParameterGridColumn> MakeParameterGridColumns(const ParameterGridColumnFacts& facts);
// "Value 1" when the document has a second data set or in the administration modes.
std::wstring ValueColumnLabel(ParameterGridMode mode, bool dataSetSelection);
// The access levels up to the program's level, in value table form.
std::wstring AccessLevelTable(int32_t accessLevel);
bool IsAdministrationMode(ParameterGridMode mode);
// The keys of the columns that hold numbers and get units, precision and tolerances.
bool IsNumericColumnKey(std::wstring_view key);
bool IsValueColumnKey(std::wstring_view key);
bool IsSecondDataSetColumnKey(std::wstring_view key);

} // namespace zkx
