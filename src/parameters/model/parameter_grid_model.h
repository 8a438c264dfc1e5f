#pragma once

#include "model/document_shell.h"
#include "model/native_id.h"
#include "parameters/model/parameter_cell_text.h"
#include "parameters/model/parameter_grid_columns.h"
#include "parameters/model/parameter_grid_row_index.h"
#include "parameters/model/parameter_grid_style.h"
#include "parameters/model/property_entries.h"
#include "zk/property/property_map.h"
#include "zk/value/variant_value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zkx {

class InverterDocumentCore;
class ParameterObject;
using ParameterError = int32_t;

// What a grid is asked to show: the mode, the group filter the rows are
// chosen by (-1 all; an MMI group in MMI administration) and, for the
// different-values list and the commissioning form, the ids themselves.
struct ParameterGridRequest {
    ParameterGridMode mode = ParameterGridMode::kValues;
    int32_t groupFilter = -1;
    std::vector<NativeID> ids;
    // The commissioning form: value list columns of the active data set only,
    // the given ids, and with identified a compare column "Identified".
    bool commissioning = false;
    bool identified = false;

    static ParameterGridRequest Values(int32_t groupFilter);
    static ParameterGridRequest Selection(int32_t groupFilter);
    static ParameterGridRequest Administration(int32_t groupFilter);
    static ParameterGridRequest MmiAdministration(int32_t mmiGroup);
    static ParameterGridRequest DifferentValues(std::vector<NativeID> ids);
    static ParameterGridRequest Commissioning(std::vector<NativeID> ids, bool identified);
};

// What a document notification did to the grid, so the window repaints
// only that.
struct ParameterGridNotice {
    enum class Effect {
        kNone,
        // Held back: an editor is open; handed out again by EndEdit.
        kHeld,
        kRowsChosenAgain,
        kGroupTablesRebuilt,
        kRowChanged,
        // The value column's label and the label pictures follow the active data set.
        kLabelsChanged,
    };
    Effect effect = Effect::kNone;
    int row = -1;
};

// The answer of a cell edit handed to the document.
struct ParameterGridWrite {
    // False for an invalid cell or without a document: nothing was asked.
    bool handled = false;
    // 0 when the document took the value; else the error the receipt shows.
    ParameterError error = 0;
    NativeID id = 0;
    std::wstring key;
};

// The parameter grid without its window: which columns each mode shows,
// which parameters are its rows and in which order, every cell's properties,
// text, read-only state, editor and style, which values are acceptable, how
// a document notification and a label click change it, and how an edited
// value reaches the document. The window is a thin table over it.
//
// It registers the listener handle it was made with at the document for
// every row's id (event kNotificationEventId) and for the ids that change
// the whole list; edits are written with kWriteResultEventId. GUI thread only.
class ParameterGridModel {
public:
    static constexpr int32_t kNotificationEventId = 6001;
    static constexpr int32_t kWriteResultEventId = 6002;

    explicit ParameterGridModel(ListenerHandle listener);
    ParameterGridModel(const ParameterGridModel&) = delete;
    ParameterGridModel& operator=(const ParameterGridModel&) = delete;
    // Removes the listener from the document it shows.
    ~ParameterGridModel();

    // A mode switch in two steps, so the window can restore the new mode's
    // saved sort criteria between them: BeginMode replaces the columns and
    // drops the rows (false, and nothing changed, without a document);
    // ChooseRows picks and attaches the rows. Show does both.
    bool BeginMode(InverterDocumentCore* document, const ParameterGridRequest& request);
    void ChooseRows();
    bool Show(InverterDocumentCore* document, const ParameterGridRequest& request);

    // Chooses the rows again for the current mode with the current sort
    // criteria; the columns stay.
    void SetGroupFilter(int32_t groupFilter);
    // Swaps the document without rebuilding; the old one loses the listener.
    void AttachDocument(InverterDocumentCore* document);
    // Appends a row for an id the document holds and listens to it; the new
    // row, or -1 when the document lacks the id or it is shown already.
    int AddParameterRow(NativeID id);

    InverterDocumentCore* GetDocument() const { return document_; }
    // The handle the document tells of changes and write results.
    ListenerHandle GetListener() const { return listener_; }
    ParameterGridMode GetMode() const { return mode_; }
    // The window name of the mode, also the key of its saved column widths.
    const wchar_t* GetWindowName() const;
    int32_t GetGroupFilter() const { return groupFilter_; }
    bool IsAdministration() const;

    // Columns.
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    const ParameterGridColumn& GetColumn(int column) const { return columns_[column]; }
    // -1 when no column shows the key.
    int FindColumn(std::wstring_view key) const;
    // "Value" or "Value 1", by data-set selection and mode.
    std::wstring GetValueColumnLabel() const;
    ParameterGridLabelPicture GetLabelPicture(int column) const;

    // Rows.
    int GetRowCount() const { return static_cast<int>(rows_.size()); }
    NativeID GetRowId(int row) const { return rows_[row].id; }
    // -1 when no row shows the id.
    int FindRow(NativeID id) const;
    // The row's parameter object, none without a document or when it lacks
    // the id. The row remembers where it found it, so reading the rows
    // again in the grid's order searches no more.
    const ParameterObject* GetRowObject(int row) const;
    bool IsValidCell(int row, int column) const;

    // Cells.
    bool IsCellReadOnly(int row, int column) const;
    // None for a read-only cell.
    ParameterGridEditor GetCellEditor(int row, int column) const;
    // The properties an editor starts with and the text is made from; false
    // (and no "value") for an invalid cell, without a document, for an id the
    // document lacks, and for the second data set of a "no_data_set" parameter.
    bool GetCellProperties(int row, int column, zk::PropertyMap& properties) const;
    // The same without what only an editor needs (limits, tolerances, help),
    // for making the cell's text.
    bool GetCellTextProperties(int row, int column, zk::PropertyMap& properties) const;
    // For display the unit follows the number; the export writes none.
    static std::wstring FormatCellText(const zk::PropertyMap& properties, bool forExport);
    std::wstring GetCellText(int row, int column) const;
    // Every text the cell can show: its own and, beside a value table, each
    // entry a choice may give it.
    std::vector<std::wstring> GetCellTexts(int row, int column) const;
    ParameterGridCellStyle GetCellStyle(int row, int column) const;
    // Within the parameter's value table, or at its tolerable value, or
    // within its limits, all compared with the single-precision tolerances.
    bool IsValueAcceptable(double value, NativeID id) const;

    // Sorting: 0 by group and group index, 1 by index.
    int32_t GetSortCriteria() const { return sortCriteria_; }
    void SetSortCriteria(int32_t criteria) { sortCriteria_ = criteria; }
    bool IsSortable() const;
    // -1 when the rows are ordered by no shown column or the grid is not sortable.
    int GetSortColumn() const;
    enum class LabelClick { kNothing, kColumnDrag, kRowsSorted };
    LabelClick OnLabelClick(int column);

    // Document notifications (kNotificationEventId with the id).
    ParameterGridNotice OnDocumentNotification(NativeID id);
    // While an editor is open notifications are held, each id once, in the
    // order they came; EndEdit hands them back for the window to queue.
    void BeginEdit() { editing_ = true; }
    std::vector<NativeID> EndEdit();
    bool IsEditing() const { return editing_; }

    // A confirmed edit: an "ipv4" value text becomes its number (a text that
    // is no address gives error 1 without a document call); then the document
    // takes it, sent to the drive except in the administration modes.
    ParameterGridWrite SetParameterValue(int row, int column, const zk::VariantValue& value);

    // The group names of controllers 0 and 1 (Dravik) and the filter groups
    // (other families), in value table form, are made again when a group
    // cell next asks: most lists show no group column.
    void RebuildGroupTables() { groupTablesKnown_ = false; }

private:
    // A row's cell states are worked out when one of its cells is first
    // asked for, so showing thousands of rows costs what the screen shows.
    struct Row {
        NativeID id = 0;
        // Bit c: column c is read-only in this row, writable whatever the
        // column says, or edited with a choice.
        mutable uint32_t readOnlyColumns = 0;
        mutable uint32_t writableColumns = 0;
        mutable uint32_t choiceColumns = 0;
        mutable bool known = false;
        // The parameter's place in the document's vector when last found;
        // checked against the id there before each use.
        mutable int place = -1;
    };
    // What a column's cell styles read, worked out with the columns.
    struct CellStyleColumn {
        ParameterGridCellFacts::Kind kind = ParameterGridCellFacts::Kind::kOther;
        // The cell's own entry; for value and compare cells then the
        // StyleEntry ones, found together.
        EntryFinder entries;
    };
    enum StyleEntry { kCellEntry, kComparedEntry, kNoDataSetEntry, kValueTableEntry, kTolerableEntry, kHighestEntry,
                      kLowestEntry, kStyleEntries };
    // The entries that decide whether a value is acceptable.
    struct AcceptanceEntries {
        const zk::PropertyMapEntry* valueTable = nullptr;
        const zk::PropertyMapEntry* tolerable = nullptr;
        const zk::PropertyMapEntry* highest = nullptr;
        const zk::PropertyMapEntry* lowest = nullptr;
    };

    // The editor needs the limits and tolerances too; a text does not.
    enum class CellUse { kEditor, kText };
    bool FillCellProperties(int row, int column, zk::PropertyMap& properties, CellUse use) const;
    std::vector<NativeID> ChooseIds();
    // Ids of a given list are checked one by one; the document's own are not.
    void AttachRows(const std::vector<NativeID>& ids, bool given);
    void ClearRows();
    const Row& KnownRow(int row) const;
    void MakeGroupTables() const;
    void ListenToWholeList();
    bool IsNoDataSet(NativeID id) const;
    static bool IsAcceptableFor(const zk::PropertyMap& parameter, double value);
    static bool IsAcceptableWithin(const AcceptanceEntries& entries, double value);
    static CellStyleColumn MakeCellStyleColumn(const ParameterGridColumn& column);
    ParameterGridColumnFacts GetColumnFacts() const;
    ParameterGridCellFacts GetCellFacts(int row, int column) const;
    bool IsGivenList() const;

    ListenerHandle listener_;
    InverterDocumentCore* document_ = nullptr;
    ParameterGridMode mode_ = ParameterGridMode::kValues;
    ParameterGridRequest request_;
    int32_t groupFilter_ = -1;
    int32_t sortCriteria_ = 0;
    std::vector<ParameterGridColumn> columns_;
    // How each column's texts are made, worked out with the columns.
    std::vector<CellTextColumn> cellTextColumns_;
    std::vector<CellStyleColumn> cellStyleColumns_;
    std::vector<Row> rows_;
    // Built on the first lookup after the rows changed.
    mutable ParameterGridRowIndex rowOfId_;
    mutable bool rowIndexKnown_ = false;
    mutable std::wstring groupTables_[2];
    mutable std::wstring filterGroupTable_;
    mutable bool groupTablesKnown_ = false;
    // Whether the document has a second data set, asked once per mode
    // switch, row choice and data-set notice rather than once per cell.
    bool dataSetSelection_ = false;
    bool editing_ = false;
    std::vector<NativeID> heldIds_;
};

} // namespace zkx
