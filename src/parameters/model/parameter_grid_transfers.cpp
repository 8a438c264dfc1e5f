/*
 * Moves numbers between the grid's columns and decides what a cell's menu, drag and drop may
 * offer. One table ties each copy command to its source and target keys: PlanCellMenu and
 * ColumnDropCommand go from a pair of columns to a command, and CopyPairOfCommand goes back from
 * the command to the pair. CopyColumnValues then works row by row through CopyCellValue, which
 * hands each number to SetValueFromNumber, where the document is written. The functions keep no
 * state of their own and ask the model and its document on each call.
 */
#include "parameters/model/parameter_grid_transfers.h"

#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_error_text.h"
#include "model/parameter_object.h"
#include "zk/message/message_box_texts.h"
#include "zk/restext/brand_and_menu_texts.h"

#include <algorithm>
#include <array>
#include <limits>

namespace zkx {

namespace {

namespace names = ParameterAttributeNames;
namespace commands = parameter_grid_commands;

// Payloads carry 99 characters of a unit and a terminating zero.
constexpr size_t kPayloadUnitLength = 99;

// The keys are views, so they must refer to constants that live as long as the program.
struct CopyCommand {
    int command;
    std::wstring_view source;
    std::wstring_view target;
};

// A pair can stand here twice, once for a single cell and once for the whole column, as value to
// value_2 does. Single-cell copies from a compare value stay within their own data set; only the
// copy-all commands cross over. The size is written out, so raising it without adding an entry
// would leave one with command 0.
constexpr std::array<CopyCommand, 10> kCopyCommands{{
    {commands::kCopyValueTo2, kValueKey, names::kValue2},
    {commands::kCopyValue2To1, names::kValue2, kValueKey},
    {commands::kCopyCompareTo1, names::kCompareValue, kValueKey},
    {commands::kCopyCompare2To2, names::kCompareValue2, names::kValue2},
    {commands::kCopyAllValueTo2, kValueKey, names::kValue2},
    {commands::kCopyAllCompareTo2, names::kCompareValue, names::kValue2},
    {commands::kCopyAllCompare2To2, names::kCompareValue2, names::kValue2},
    {commands::kCopyAllValue2To1, names::kValue2, kValueKey},
    {commands::kCopyAllCompareTo1, names::kCompareValue, kValueKey},
    {commands::kCopyAllCompare2To1, names::kCompareValue2, kValueKey},
}};

bool IsCopyAllCommand(int command)
{
    // Relies on the copy-all commands being numbered in one unbroken run between these two; a new
    // one must lie inside it.
    return command >= commands::kCopyAllValueTo2 && command <= commands::kCopyAllCompare2To1;
}

// The command copying one cell, or every cell, of a pair; 0 for none.
int CopyCommandOfPair(std::wstring_view source, std::wstring_view target, bool all)
{
    for (const CopyCommand& copy : kCopyCommands) {
        if (IsCopyAllCommand(copy.command) == all && copy.source == source && copy.target == target)
            return copy.command;
    }
    return 0;
}

// Accepts the negative index that FindColumn gives for an unknown key. The pointer refers to the
// model's own column, so use it before the columns change.
const ParameterGridColumn* ValidColumn(const ParameterGridModel& model, int column)
{
    if (column < 0 || column >= model.GetColumnCount())
        return nullptr;
    return &model.GetColumn(column);
}

// The text of one row's cell of a column, empty when the grid has no such column.
std::wstring CellTextOf(const ParameterGridModel& model, int row, std::wstring_view key)
{
    const int column = model.FindColumn(key);
    return column < 0 ? std::wstring() : model.GetCellText(row, column);
}

} // namespace

std::optional<ParameterCopyPair> CopyPairOfCommand(int command)
{
    // The views in the answer refer to the key constants, not to the table entry, and stay valid
    // after the return.
    for (const CopyCommand& copy : kCopyCommands) {
        if (copy.command == command)
            return ParameterCopyPair{copy.source, copy.target};
    }
    return std::nullopt;
}

int CopyAllCommandOf(std::wstring_view source, std::wstring_view target)
{
    return CopyCommandOfPair(source, target, true);
}

bool CanAddToSideBar(const ParameterGridModel& model, int row, int column)
{
    const InverterDocumentCore* document = model.GetDocument();
    // The cell is checked before GetColumn is called, because PlanCellMenu passes on FindColumn's
    // result without looking at it.
    if (!model.IsValidCell(row, column) || !document || model.GetMode() == ParameterGridMode::kDifferentValues ||
        !document->Features().IsDeviceDocument())
        return false;
    const ParameterGridColumnKind& kind = model.GetColumn(column).kind;
    // The row name and the first data set's value qualify even when the cell is empty; only the
    // second value must show text.
    if (kind.rowName || (kind.parameterValue && kind.dataSet == ParameterGridDataSet::kFirst))
        return true;
    // The second data set's value goes where the document has one and the cell shows it.
    return kind.IsSecondValue() && !model.GetCellText(row, column).empty() && document->Values().HasDataSetSelection();
}

bool CanCopyCell(const ParameterGridModel& model, int row, int column)
{
    if (!model.IsValidCell(row, column))
        return false;
    return model.GetColumn(column).kind.numeric && !model.GetCellText(row, column).empty();
}

bool IsDropTargetCell(const ParameterGridModel& model, int row, int column)
{
    if (!model.IsValidCell(row, column) || !model.GetDocument() || model.GetRowId(row) == 0 ||
        model.IsCellReadOnly(row, column))
        return false;
    const ParameterGridColumnKind& kind = model.GetColumn(column).kind;
    // Limits can be dropped on as well as values. Compare columns are neither, unless their kind
    // says so.
    return kind.parameterValue || kind.limit;
}

std::wstring SetValueFromNumber(const ParameterGridModel& model, NativeID id, std::wstring_view target, double value)
{
    // The const model still hands out a document that can be changed, so this function writes in
    // spite of its const parameter.
    InverterDocumentCore* document = model.GetDocument();
    if (!document)
        return GetParameterErrorText(2, std::wstring());
    // In administration the value is set with send switched off.
    const bool send = !model.IsAdministration();
    const ParameterGridColumnKind& kind = ParameterGridColumnKindOf(target);
    ParameterError error = 0;
    // The order decides which error is reported: a parameter that is not writable gives 2 even if
    // the number is unacceptable too. Only parameter values are tested for acceptance here; a
    // limit goes straight to SetParameterValue.
    if (NativeIdGroup(id) != kParameterGroup || !document->Values().IsWritable(id) ||
        (kind.IsSecondValue() && document->Values().HasProperty(id, names::kNoDataSet)))
        error = 2;
    else if (kind.parameterValue && !model.IsValueAcceptable(value, id))
        error = 1;
    else
        error = document->Editing().SetParameterValue(id, target, zk::VariantValue(value), send, model.GetListener(),
                                            ParameterGridModel::kWriteResultEventId);
    // An empty text means success, and CopyColumnValues depends on that to tell failures apart.
    return error == 0 ? std::wstring() : document->Values().FormatParameterError(error, id);
}

std::wstring CopyCellValue(const ParameterGridModel& model, int row, std::wstring_view source,
                           std::wstring_view target)
{
    const InverterDocumentCore* document = model.GetDocument();
    // A bad row is reported as an internal error carrying the source line, so that text changes
    // when code above it moves.
    if (!document || row < 0 || row >= model.GetRowCount())
        return texts::application::SwInternal.Format2(L"parametergrid", std::to_wstring(__LINE__));
    const NativeID id = model.GetRowId(row);
    if (model.IsCellReadOnly(row, model.FindColumn(target)))
        return document->Values().FormatParameterError(2, id);
    // The source must exist as a property, and a second value counts only if the parameter has a
    // second data set. Otherwise nothing is written and the answer is error 1.
    if (document->Values().HasProperty(id, source) &&
        (!ParameterGridColumnKindOf(source).IsSecondValue() || !document->Values().HasProperty(id, names::kNoDataSet)))
        return SetValueFromNumber(model, id, target,
                                  document->Values().GetDouble(id, source, std::numeric_limits<double>::quiet_NaN()));
    return document->Values().FormatParameterError(1, id);
}

std::vector<std::wstring> CopyColumnValues(const ParameterGridModel& model, std::wstring_view source,
                                           std::wstring_view target)
{
    std::vector<std::wstring> errors;
    if (!model.GetDocument())
        return errors;
    // Both columns are looked up once. An unknown key gives a negative index, which is left to the
    // cell checks in the loop.
    const int sourceColumn = model.FindColumn(source);
    const int targetColumn = model.FindColumn(target);
    for (int row = 0; row < model.GetRowCount(); ++row) {
        // Rows that cannot take part are passed over without an error. Of three rows, one with an
        // empty source, one whose number is refused and one that fits, the result is one error
        // text and one copied value.
        if (NativeIdGroup(model.GetRowId(row)) != kParameterGroup || !IsDropTargetCell(model, row, targetColumn) ||
            !CanCopyCell(model, row, sourceColumn))
            continue;
        std::wstring error = CopyCellValue(model, row, source, target);
        // A failure does not stop the loop, and values already copied stay copied.
        if (!error.empty())
            errors.push_back(std::move(error));
    }
    return errors;
}

ParameterGridMenuPlan PlanCellMenu(const ParameterGridModel& model, int row, int column)
{
    ParameterGridMenuPlan plan;
    const InverterDocumentCore* document = model.GetDocument();
    if (!document || model.GetMode() == ParameterGridMode::kMmiAdministration || !model.IsValidCell(row, column))
        return plan;
    const ParameterGridColumn& shown = model.GetColumn(column);
    const ParameterGridColumnKind& kind = shown.kind;
    // These two modes count as having both data sets whatever the document's own selection says.
    const bool dataSets = model.GetMode() == ParameterGridMode::kAdministration ||
                          model.GetMode() == ParameterGridMode::kDifferentValues || document->Values().HasDataSetSelection();
    bool addValue = false;
    bool addValue2 = false;
    int copy = 0;
    int copyAll = 0;
    if (kind.rowName) {
        plan.frameRow = true;
        // A click on the row name stands for the whole row, so both value columns are tested
        // instead of the clicked one.
        addValue = CanAddToSideBar(model, row, model.FindColumn(kValueKey));
        addValue2 = CanAddToSideBar(model, row, model.FindColumn(names::kValue2));
    } else if (kind.dataSet != ParameterGridDataSet::kNone) {
        if (kind.parameterValue) {
            const bool added = CanAddToSideBar(model, row, column);
            addValue = added && kind.dataSet == ParameterGridDataSet::kFirst;
            addValue2 = added && kind.dataSet == ParameterGridDataSet::kSecond;
        }
        // A copy from or to the second data set needs a grid with both.
        const bool second =
            kind.dataSet == ParameterGridDataSet::kSecond || kind.copiesTo == ParameterGridDataSet::kSecond;
        // In a grid with one data set, a column that copies to the second gets no copy command,
        // though its menu still opens.
        if (dataSets || !second) {
            const std::wstring_view target = ParameterValueKeyOf(kind.copiesTo);
            copy = CanCopyCell(model, row, column) ? CopyCommandOfPair(shown.key, target, false) : 0;
            copyAll = CopyAllCommandOf(shown.key, target);
        }
    } else {
        return plan;
    }
    plan.open = true;
    if (addValue)
        plan.items.push_back(commands::kAddValueToSideBar);
    if (addValue2)
        plan.items.push_back(commands::kAddValue2ToSideBar);
    // Both separators are added whether or not items surround them, so a plan can begin or end
    // with one, or hold nothing else.
    plan.items.push_back(kMenuSeparator);
    // The single copy depends on this row being writable. Copy-all does not, since
    // CopyColumnValues judges each row for itself.
    if (copy != 0 && document->Values().IsWritable(model.GetRowId(row)))
        plan.items.push_back(copy);
    plan.items.push_back(kMenuSeparator);
    if (copyAll != 0)
        plan.items.push_back(copyAll);
    return plan;
}

ParameterGridCellDrag PlanCellDrag(const ParameterGridModel& model, int row, int column)
{
    ParameterGridCellDrag drag;
    const InverterDocumentCore* document = model.GetDocument();
    if (!document || !model.IsValidCell(row, column) || model.GetRowId(row) == 0 ||
        model.GetMode() == ParameterGridMode::kMmiAdministration)
        return drag;
    // The two are independent: a drag may carry the id, the number or both, and is left empty only
    // when it has neither.
    const bool carriesId = CanAddToSideBar(model, row, column);
    const bool carriesValue = CanCopyCell(model, row, column);
    if (!carriesId && !carriesValue)
        return drag;
    const NativeID id = model.GetRowId(row);
    const ParameterGridColumn& dragged = model.GetColumn(column);
    drag.carriesId = carriesId;
    drag.carriesValue = carriesValue;
    // The second data set's value travels under the same id with its group replaced by 16. The
    // document is still asked with the row's own id below, not with drag.id.
    drag.id = dragged.kind.IsSecondValue() ? ReplaceNativeIdGroup(id, kParameterGroup, 16) : id;
    if (carriesId)
        drag.text = BuildDragText(model, row);
    if (carriesValue) {
        drag.value = document->Values().GetValue(id, dragged.key, {}).ToDouble(std::numeric_limits<double>::quiet_NaN());
        // A value table takes the place of the unit, and DroppedUnitFits makes the same choice on
        // the receiving side.
        drag.unit = document->Values().HasProperty(id, names::kValueTable)
                        ? document->Values().GetString(id, names::kValueTable, std::wstring())
                        : document->Values().GetString(id, kUnitKey, std::wstring());
    }
    return drag;
}

std::wstring BuildDragText(const ParameterGridModel& model, int row)
{
    std::wstring text;
    // A missing column drops its prefix too, while an empty cell keeps the prefix and the space.
    // If the compare text were "Compare", a full row could read "12 Speed = 5 | 6 ( Compare = 4 |
    // 3 ) " before the line break.
    const auto part = [&](std::wstring_view key, std::wstring_view prefix) {
        if (model.FindColumn(key) < 0)
            return;
        text += prefix;
        text += CellTextOf(model, row, key);
        text += L' ';
    };
    part(names::kDravikId, L"");
    part(kLabelKey, L"");
    text += L"= ";
    part(kValueKey, L"");
    part(names::kValue2, L"| ");
    if (model.FindColumn(names::kCompareValue) >= 0) {
        std::wstring compare = texts::application::ParaCompare.GetText();
        // Menus use the ampersand to mark a shortcut letter; in plain text it would be a stray
        // character.
        std::erase(compare, L'&');
        part(names::kCompareValue, L"( " + compare + L" = ");
        part(names::kCompareValue2, L"| ");
        text += L") ";
    }
    text += L'\n';
    return text;
}

bool DroppedUnitFits(const ParameterGridModel& model, NativeID id, const std::wstring& unit, bool cutToPayload)
{
    const InverterDocumentCore* document = model.GetDocument();
    if (!document)
        return false;
    if (document->Values().HasProperty(id, names::kValueTable)) {
        std::wstring table = document->Values().GetString(id, names::kValueTable, std::wstring());
        // A payload holds only the start of a long table: one of 150 characters arrives as 99, so
        // the own table must be cut alike before the two can be equal.
        if (cutToPayload && table.size() > kPayloadUnitLength)
            table.resize(kPayloadUnitLength);
        return table == unit;
    }
    return document->Values().GetUnit(id) == unit;
}

bool CanDropColumnOn(const ParameterGridModel& model, int targetColumn, int dragColumn)
{
    const ParameterGridColumn* target = ValidColumn(model, targetColumn);
    // A column cannot be dropped on itself, and a target index outside the grid is refused rather
    // than read.
    return target && target->kind.parameterValue && targetColumn != dragColumn;
}

int ColumnDropCommand(const ParameterGridModel& model, int sourceColumn, int targetColumn, int dragColumn)
{
    const ParameterGridColumn* source = ValidColumn(model, sourceColumn);
    // CanDropColumnOn has checked the target index by the time GetColumn uses it. The answer is
    // also 0 when the table has no copy-all command for the pair, as for a limit column as source.
    if (!source || !CanDropColumnOn(model, targetColumn, dragColumn))
        return 0;
    return CopyAllCommandOf(source->key, model.GetColumn(targetColumn).key);
}

} // namespace zkx
