#pragma once

// What the parameter grid decides when values move: which cells go to the
// side bar, are copied or take a drop; one copied value, a copied cell and a
// whole copied column, each passing the checks of a typed value; the items
// of the context menu; what a cell drag carries; and which column drop is
// which command. The window asks these and only shows the answers.

#include "model/native_id.h"
#include "parameters/model/parameter_grid_model.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zkx {

namespace parameter_grid_commands {
inline constexpr int kAddValueToSideBar = 6003;
inline constexpr int kAddValue2ToSideBar = 6004;
inline constexpr int kExport = 6010;
inline constexpr int kDataSets = 6025;
inline constexpr int kCopyValueTo2 = 6026;
inline constexpr int kCopyValue2To1 = 6027;
inline constexpr int kCopyAllValueTo2 = 6028;
inline constexpr int kCopyAllCompareTo2 = 6029;
inline constexpr int kCopyAllCompare2To2 = 6030;
inline constexpr int kCopyAllValue2To1 = 6031;
inline constexpr int kCopyAllCompareTo1 = 6032;
inline constexpr int kCopyAllCompare2To1 = 6033;
inline constexpr int kCopyCompareTo1 = 6034;
inline constexpr int kCopyCompare2To2 = 6035;
} // namespace parameter_grid_commands

// The source and target property of a copy command.
struct ParameterCopyPair {
    std::wstring_view source;
    std::wstring_view target;
};
// None for an id that copies nothing.
std::optional<ParameterCopyPair> CopyPairOfCommand(int command);
// The copy-for-all command of a pair; 0 for a pair no command copies.
int CopyAllCommandOf(std::wstring_view source, std::wstring_view target);

bool CanAddToSideBar(const ParameterGridModel& model, int row, int column);
bool CanCopyCell(const ParameterGridModel& model, int row, int column);
bool IsDropTargetCell(const ParameterGridModel& model, int row, int column);

// Each answers the error text, empty on success. A value passes the checks
// of a typed one; the document's refusal comes back as its error text and a
// drive's later answer reaches the grid as a write result (6002).
std::wstring SetValueFromNumber(const ParameterGridModel& model, NativeID id, std::wstring_view target, double value);
std::wstring CopyCellValue(const ParameterGridModel& model, int row, std::wstring_view source,
                           std::wstring_view target);
// Every listed parameter whose target cell takes a drop and whose source
// cell has a text, in row order; the error texts of those that failed.
std::vector<std::wstring> CopyColumnValues(const ParameterGridModel& model, std::wstring_view source,
                                           std::wstring_view target);

// The context menu of a cell, before surplus separators go: command ids in
// order, kMenuSeparator between the parts. No menu without a document, in
// MMI administration, or off the name and value columns.
inline constexpr int kMenuSeparator = 0;
struct ParameterGridMenuPlan {
    bool open = false;
    // The frame goes around the row from the first column to the name
    // column, else around the cell.
    bool frameRow = false;
    std::vector<int> items;
};
ParameterGridMenuPlan PlanCellMenu(const ParameterGridModel& model, int row, int column);

// What a drag out of a cell carries; nothing (both false) for a cell that
// neither goes to the side bar nor is copied, or a row without id.
struct ParameterGridCellDrag {
    bool carriesId = false;
    bool carriesValue = false;
    // A second-data-set cell carries the id of group 16.
    NativeID id = 0;
    std::wstring text;
    double value = 0.0;
    // The parameter's unit, or the text of its value table.
    std::wstring unit;
};
ParameterGridCellDrag PlanCellDrag(const ParameterGridModel& model, int row, int column);
// Number, name, "= ", value, "| " value 2 and with compare columns a part in
// brackets, of the columns the grid shows, ending with a line break.
std::wstring BuildDragText(const ParameterGridModel& model, int row);

// Whether a value of the given unit (the parameter's unit, or the text of
// its value table) fits the parameter. A payload carries at most 99
// characters, so a value table is compared cut to as many.
bool DroppedUnitFits(const ParameterGridModel& model, NativeID id, const std::wstring& unit, bool cutToPayload);

// A column label dropped on another value column of the same grid: the
// copy-for-all command it runs, 0 when refused.
bool CanDropColumnOn(const ParameterGridModel& model, int targetColumn, int dragColumn);
int ColumnDropCommand(const ParameterGridModel& model, int sourceColumn, int targetColumn, int dragColumn);

} // namespace zkx
