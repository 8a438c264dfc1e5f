#pragma once

// The table in which a person sees and edits the parameters of one
// document: a thin window over ParameterGridModel, which decides columns,
// rows, texts, styles and writes. The window shows the model through a
// virtual table, follows the document's notifications row by row (held
// while a cell editor is open and handled in order after it), sorts on
// label clicks, keeps each mode's column widths and sort order, and reports
// a refused edit over the highlighted cell. Write errors never stack boxes:
// those that arrive while a box is open are shown together afterwards.

#include "parameters/model/parameter_grid_model.h"
#include "zkx/threads/reply_target.h"

#include <wx/dnd.h>
#include <wx/grid.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <vector>

class ChangeParameterReceiptEvent;
class DataObjectValue;
class InverterDocument;
class ParameterGridTable;
namespace zkx {
class DriveResultNotice;
}

class ParameterGrid : public wxGrid {
public:
    ParameterGrid();
    ParameterGrid(wxWindow* parent, const wxString& name);
    ~ParameterGrid() override;

    // The mode switches; each replaces columns, rows and listeners.
    void ShowValues(InverterDocument* document, int32_t groupFilter);
    void ShowSelection(InverterDocument* document, int32_t groupFilter);
    void ShowAdministration(InverterDocument* document, int32_t groupFilter);
    void ShowMmiAdministration(InverterDocument* document, int32_t mmiGroup);
    void ShowDifferentValues(InverterDocument* document, std::vector<zkx::NativeID> ids);
    void SetDocument(InverterDocument* document, std::vector<zkx::NativeID> ids, bool identified);
    // The same over a bare document core (no toolkit document around it).
    void Show(zkx::InverterDocumentCore* document, const zkx::ParameterGridRequest& request);

    void SetGroupFilter(int32_t groupFilter);
    void AttachDocument(InverterDocument* document);
    void AttachDocument(zkx::InverterDocumentCore* document);
    void AddParameterRow(zkx::NativeID id);
    void UpdateRow(zkx::NativeID id);

    bool GetCellProperties(int row, int column, zk::PropertyMap& properties) const;
    // False for an invalid cell or without a document; a refusal comes back
    // as a posted receipt.
    bool SetParameterValue(int row, int column, const zk::VariantValue& value);

    const zkx::ParameterGridModel& GetModel() const { return model_; }
    // Where the document sends the drive-type flags it reads after the
    // drive type was written: the rows are chosen again.
    zkx::ReplyToken GetReplyToken() const { return replyTarget_.GetToken(); }
    bool IsEditorShown() const { return model_.IsEditing(); }

    void SaveSettings();
    void RestoreSettings();

    // Transfers. Each copy answers the error text, empty on success; a
    // column copy shows its failures in one box, a detail line each.
    std::wstring CopyCellValue(int row, const std::wstring& source, const std::wstring& target);
    void CopyColumnValues(const std::wstring& source, const std::wstring& target);
    // The drop targets' work: a column dropped at x of the label window
    // posts its copy command; a value dropped at (x, y) of the cell window
    // is set when its unit fits. Each answers the toolkit's drag result.
    wxDragResult DragOverColumn(int x) const;
    wxDragResult DropColumn(int x, int sourceColumn);
    wxDragResult DragOverCell(int x, int y) const;
    wxDragResult DropValue(int x, int y, const DataObjectValue& data);
    // The cell of the last context menu.
    int GetMenuRow() const { return menuRow_; }
    int GetMenuColumn() const { return menuColumn_; }

    static void AppendCopyAllValue1To2Item(wxMenu* menu);
    static void AppendCopyAllValue2To1Item(wxMenu* menu);
    static void AppendCopyAllCompare1Item(wxMenu* menu);
    static void AppendCopyAllCompare2Item(wxMenu* menu);
    // The context menu of a cell as it would pop up; null when none opens.
    std::unique_ptr<wxMenu> MakeCellMenu(int row, int column);

protected:
    void DrawColLabel(wxDC& dc, int col) override;

private:
    void Build();
    void ApplyMode(zkx::InverterDocumentCore* document, const zkx::ParameterGridRequest& request);
    void ApplyColumns();
    // Each label shows whole, with its picture.
    void FitColumnsToLabels();
    // Each value or group-name column as wide as the widest text its rows
    // can show, the choices of a value table included.
    void FitColumnsToTexts();
    // The last column takes the room the others leave, never less than its
    // own width.
    void FillWidthWithLastColumn();
    void OnSize(wxSizeEvent& event);
    void OnColumnSized(wxGridSizeEvent& event);
    void ShowRows();
    void RefreshRow(int row);
    void OnDocumentNotification(wxCommandEvent& event);
    void OnWriteResult(wxCommandEvent& event);
    void OnChangeReceipt(ChangeParameterReceiptEvent& event);
    void OnEditorShown(wxGridEvent& event);
    void OnEditorHidden(wxGridEvent& event);
    void OnLabelLeftClick(wxGridEvent& event);
    void OnDriveTypeFlags(zkx::DriveResultNotice& event);
    void BindTransfers();
    void UnbindTransfers();
    void OnCopyCommand(wxCommandEvent& event);
    void OnCopyAllCommand(wxCommandEvent& event);
    void OnAddToSideBar(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnUpdateCopyCompare1(wxUpdateUIEvent& event);
    void OnUpdateCopyCompare2(wxUpdateUIEvent& event);
    void OnUpdateDataSets(wxUpdateUIEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    void OnGridRightDown(wxMouseEvent& event);
    void OnCellBeginDrag(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void StartColumnDrag(int column);
    // The dotted frame around a block of cells, painted with them until
    // cleared; a block without rows clears it.
    void FrameCells(int top, int left, int bottom, int right);
    void ShowCopyError(const std::wstring& text);
    int ColumnAt(int x) const;
    // One error box at a time; errors that come while it is open follow in
    // one box, a detail line each.
    void ShowWriteError(const wxString& message);

    zkx::ParameterGridModel model_;
    zkx::ReplyTarget replyTarget_{*this};
    ParameterGridTable* table_ = nullptr;
    bool boxOpen_ = false;
    std::vector<std::wstring> waitingErrors_;
    int menuRow_ = -1;
    int menuColumn_ = -1;
    int dragColumn_ = -1;
    // The last column's width before it fills the window; -1 without columns.
    int lastColumnWidth_ = -1;
    // The window the transfer commands were bound on: a grid moved to
    // another frame since unbinds from this one, or from none once it is gone.
    wxWeakRef<wxWindow> boundTopLevel_;

    wxDECLARE_DYNAMIC_CLASS(ParameterGrid);
};
