#pragma once

// A grid cell's text made straight from the parameter's own properties,
// exactly as the grid's way through a property map makes it, for the grid's
// cells and the export alike. The cells the grid reworks are left to that
// way: value tables, group names, the "int" and "ipv4" units, and columns
// that bring formatting properties of their own.

#include "parameters/model/parameter_grid_columns.h"
#include "parameters/model/property_entries.h"
#include "zk/property/property_map.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zkx {

// The value kinds a cell shows as a formatted number; others show their text.
bool IsShownAsNumber(zk::VariantKind kind);

// The entries a cell's text is made from.
struct CellTextEntries {
    const zk::PropertyMapEntry* value = nullptr;
    const zk::PropertyMapEntry* unit = nullptr;
    const zk::PropertyMapEntry* secondUnit = nullptr;
    const zk::PropertyMapEntry* precision = nullptr;
    const zk::PropertyMapEntry* valueTable = nullptr;
    const zk::PropertyMapEntry* noDataSet = nullptr;
};

// What decides how a column's cells are made, worked out once per column.
struct CellTextColumn {
    const ParameterGridColumn* column = nullptr;
    zk::PropertyKey key;
    // The cell's value and those of the row's properties the column reads,
    // found together; targets[i] takes the finder's answer i.
    EntryFinder entries;
    std::vector<const zk::PropertyMapEntry* CellTextEntries::*> targets;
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
    const zk::PropertyMapEntry* unit = nullptr;
    const zk::PropertyMapEntry* secondUnit = nullptr;
    int32_t precision = -1;
    bool valueTable = false;
    bool noDataSet = false;
};

// One cell's row lookups, only those its column needs, and its value, found
// in one pass over the parameter's properties.
CellTextRow ReadCellTextRow(const zk::PropertyMap& parameter, const CellTextColumn& column,
                            const zk::PropertyMapEntry*& value);

// A whole row's lookups and every column's value in one pass, for writing
// all cells of many rows.
class CellTextRowReader {
public:
    explicit CellTextRowReader(std::span<const CellTextColumn> columns);

    CellTextRow Read(const zk::PropertyMap& parameter);
    // The value of a column in the row read last.
    const zk::PropertyMapEntry* ValueOf(size_t column) const { return found_[kRowKeys + column]; }

private:
    enum RowKey { kUnit, kSecondUnit, kPrecision, kValueTable, kNoDataSet, kRowKeys };
    // The row's properties, then each column's value.
    EntryFinder finder_;
    std::vector<const zk::PropertyMapEntry*> found_;
};

// Appends the cell's text to text. Without a unit target a number's unit
// follows it as the grid shows it; with one the number stands alone and the
// unit goes there, as the export writes it. False, and nothing appended,
// for a cell the grid reworks.
bool AppendCellText(const CellTextColumn& column, const CellTextRow& row, const zk::PropertyMapEntry* value,
                    std::wstring& text, std::wstring* unit);

} // namespace zkx
