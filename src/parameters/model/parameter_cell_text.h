#pragma once

// A grid cell's text made straight from the parameter's own properties,
// exactly as the grid's way through a property map makes it, for the grid's
// cells and the export alike. The cells the grid reworks are left to that
// way: value tables, group names, the "int" and "ipv4" units, and columns
// that bring formatting properties of their own.

#include "parameters/model/parameter_grid_columns.h"
#include "zk/property/property_map.h"

#include <cstdint>
#include <string>

namespace zkx {

// The value kinds a cell shows as a formatted number; others show their text.
bool IsShownAsNumber(zk::VariantKind kind);

// What decides how a column's cells are made, worked out once per column.
struct CellTextColumn {
    const ParameterGridColumn* column = nullptr;
    bool numeric = false;
    bool secondDataSet = false;
    bool secondUnit = false;
    bool limit = false;
    // Cells the grid reworks: the column brings formatting properties of its
    // own, or shows group names.
    bool throughGrid = false;
};

CellTextColumn MakeCellTextColumn(const ParameterGridColumn& column);

// The properties a row's cells read besides their own value.
struct CellTextRow {
    const zk::PropertyMap* parameter = nullptr;
    const zk::PropertyMapEntry* unit = nullptr;
    const zk::PropertyMapEntry* secondUnit = nullptr;
    int32_t precision = -1;
    bool valueTable = false;
    bool noDataSet = false;
};

// Every lookup any column needs, made once for a whole row.
CellTextRow ReadCellTextRow(const zk::PropertyMap& parameter);
// Only the lookups of one column, for a single cell.
CellTextRow ReadCellTextRow(const zk::PropertyMap& parameter, const CellTextColumn& column);

// Appends the cell's text to text. Without a unit target a number's unit
// follows it as the grid shows it; with one the number stands alone and the
// unit goes there, as the export writes it. False, and nothing appended,
// for a cell the grid reworks.
bool AppendCellText(const CellTextColumn& column, const CellTextRow& row, std::wstring& text,
                    std::wstring* unit);

} // namespace zkx
