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

// The data set whose value or compare value a column shows.
enum class ParameterGridDataSet { kNone, kFirst, kSecond };
// The row order a click on a column's label chooses.
enum class ParameterGridSort { kNone, kByIndex, kByGroupIndex };

// What a column is, whichever mode shows it: the grid, its transfers, its
// texts and its export ask these and never the column's key.
struct ParameterGridColumnKind {
    // Numbers that take the row's unit, precision and value table; a copy
    // or a drag of the cell carries the number.
    bool numeric = false;
    // A lower or upper limit: shown without the value table, takes a drop.
    bool limit = false;
    // The parameter's own value of a data set: read-only with the parameter,
    // a choice beside a value table, checked against the limits when set, it
    // goes to the side bar and a value column dropped on it copies.
    bool parameterValue = false;
    ParameterGridDataSet dataSet = ParameterGridDataSet::kNone;
    // The data set whose value a copy of the cell writes.
    ParameterGridDataSet copiesTo = ParameterGridDataSet::kNone;
    // The parameter's number or name: the row goes to the side bar and the
    // cell's menu frames the row.
    bool rowName = false;
    // Shows group names in the parameters' rows.
    bool groupNames = false;
    // Writable in the rows of parameters with two texts (names and limits).
    bool twoTextWritable = false;

    // The second data set's value: it shows the second unit, and a drag
    // carries the id of the second data set.
    bool IsSecondValue() const { return parameterValue && dataSet == ParameterGridDataSet::kSecond; }
};

// The kind of the column showing a parameter property; a plain one for a
// property no column gives meaning to.
const ParameterGridColumnKind& ParameterGridColumnKindOf(std::wstring_view key);
// The property holding the parameter's value of a data set; the first for none.
std::wstring_view ParameterValueKeyOf(ParameterGridDataSet dataSet);

// One grid column: the parameter property it shows and what kind of column
// that makes it, its label, its editor and whether the mode lets it be
// edited, the order its label sorts by in the mode, and the fixed properties
// its editor starts with ("helptext", limits, value tables and their patterns).
struct ParameterGridColumn {
    std::wstring key;
    ParameterGridColumnKind kind;
    std::wstring label;
    ParameterGridEditor editor = ParameterGridEditor::kNone;
    bool editable = false;
    ParameterGridSort sort = ParameterGridSort::kNone;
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

} // namespace zkx
