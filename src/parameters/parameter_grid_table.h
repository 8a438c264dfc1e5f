#pragma once

// The toolkit table of a parameter grid: nothing stored, every text and
// style asked of the model when a cell is drawn. Cells of one look share
// one attribute from a small pool, never one attribute per cell, so
// thousands of rows cost no more than the screen shows.

#include "parameters/model/parameter_grid_model.h"

#include <wx/grid.h>

#include <map>
#include <tuple>

class ParameterGridTable : public wxGridTableBase {
public:
    explicit ParameterGridTable(const zkx::ParameterGridModel& model);
    ~ParameterGridTable() override;

    int GetNumberRows() override { return model_.GetRowCount(); }
    int GetNumberCols() override { return model_.GetColumnCount(); }
    wxString GetValue(int row, int col) override;
    // Edits reach the document through the gateway, never through here.
    void SetValue(int, int, const wxString&) override {}
    bool IsEmptyCell(int row, int col) override { return GetValue(row, col).empty(); }
    wxString GetColLabelValue(int col) override;
    bool CanHaveAttributes() override { return true; }
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

    // One cell shown in the highlight colour (a refused edit); none: (-1, -1).
    void SetHighlightedCell(int row, int col);
    // Tells the grid how many rows and columns the model has now.
    void SyncShape();

private:
    using Look = std::tuple<zkx::ParameterGridFont, uint32_t, uint32_t, bool, zkx::ParameterGridEditor,
                            zkx::ParameterGridAlignment>;
    wxGridCellAttr* SharedAttr(const Look& look);
    wxGridCellEditor* Editor(zkx::ParameterGridEditor kind);

    const zkx::ParameterGridModel& model_;
    std::map<Look, wxGridCellAttr*> looks_;
    std::map<zkx::ParameterGridEditor, wxGridCellEditor*> editors_;
    int highlightRow_ = -1;
    int highlightCol_ = -1;
};
