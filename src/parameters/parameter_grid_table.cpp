/*
 * Answers the grid's questions about text, style and editors straight from the model. GetAttr
 * gathers what sets a cell's appearance into a Look, SharedAttr finds or builds the one attribute
 * for it, and Editor does the same for popup editors, which all get the shared
 * ParameterGridGateway. Both pools keep a reference of their own, which the destructor gives up.
 * The highlight and frame setters only store coordinates, so the caller has to have the cells
 * redrawn. After the model gains or loses rows or columns, SyncShape must bring the grid into
 * step.
 */
#include "parameters/parameter_grid_table.h"

#include "shell/document_presentation.h"
#include "parameters/parameter_grid_gateway.h"
#include "zkx/widgets/grid_cell_value_editors.h"

#include <wx/dc.h>

namespace {

// One bit per edge, so a cell can carry several: a top left corner is 1 | 4 = 5, a frame of one
// cell 15.
enum FrameEdge : uint8_t { kFrameTop = 1, kFrameBottom = 2, kFrameLeft = 4, kFrameRight = 8 };

// The cell as usual, then the edges of the frame it lies on: the frame is
// painted with the cells, so no refresh wipes it before its time.
class FramedCellRenderer : public wxGridCellStringRenderer {
public:
    explicit FramedCellRenderer(uint8_t edges) : edges_(edges) {}
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override
    {
        // The base class paints the background too, so it has to run before the lines or it would
        // cover them.
        wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
        dc.SetPen(wxPen(*wxBLUE, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // These are the last pixels inside the cell, and DrawLine leaves out its end point, hence
        // the + 1 below: with x 10 and width 20, right is 29 and a line to 30 paints 10 to 29.
        const int right = rect.GetRight();
        const int bottom = rect.GetBottom();
        if (edges_ & kFrameTop)
            dc.DrawLine(rect.x, rect.y, right + 1, rect.y);
        if (edges_ & kFrameBottom)
            dc.DrawLine(rect.x, bottom, right + 1, bottom);
        if (edges_ & kFrameLeft)
            dc.DrawLine(rect.x, rect.y, rect.x, bottom + 1);
        if (edges_ & kFrameRight)
            dc.DrawLine(right, rect.y, right, bottom + 1);
    }
    wxGridCellRenderer* Clone() const override { return new FramedCellRenderer(edges_); }

private:
    uint8_t edges_;
};

// A Look is a map key and needs an order, which a plain integer has: 214, 222, 255 becomes
// 0xD6DEFF. UnpackColour reverses it.
uint32_t PackColour(const zk::Colour& colour)
{
    return (uint32_t{colour.red} << 16) | (uint32_t{colour.green} << 8) | colour.blue;
}

wxColour UnpackColour(uint32_t rgb)
{
    return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

const wxFont& FontOfKind(zkx::ParameterGridFont kind)
{
    switch (kind) {
    case zkx::ParameterGridFont::kModified:
        return GetModifiedFont();
    case zkx::ParameterGridFont::kModifiedFile:
        return GetModifiedFileFont();
    case zkx::ParameterGridFont::kNormal:
        break;
    }
    return GetNormalFont();
}

} // namespace

ParameterGridTable::ParameterGridTable(const zkx::ParameterGridModel& model)
    : model_(model)
{
}

ParameterGridTable::~ParameterGridTable()
{
    for (auto& [look, attr] : looks_)
        attr->DecRef();
    for (auto& [kind, editor] : editors_)
        editor->DecRef();
}

wxString ParameterGridTable::GetValue(int row, int col)
{
    return model_.GetCellText(row, col);
}

wxString ParameterGridTable::GetColLabelValue(int col)
{
    return col < model_.GetColumnCount() ? wxString(model_.GetColumn(col).label) : wxString();
}

wxGridCellAttr* ParameterGridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind)
{
    if (!model_.IsValidCell(row, col))
        return nullptr;
    zkx::ParameterGridCellStyle style = model_.GetCellStyle(row, col);
    // Changes the copied style before the Look is made, so the highlighted cell gets a different
    // attribute; recolouring a shared one would mark every cell of that look.
    if (row == highlightRow_ && col == highlightCol_)
        style.background = zkx::parameter_grid_colours::kHighlight;
    const bool readOnly = model_.IsCellReadOnly(row, col);
    const Look look{style.font,
                    PackColour(style.text),
                    PackColour(style.background),
                    readOnly,
                    readOnly ? zkx::ParameterGridEditor::kNone : model_.GetCellEditor(row, col),
                    model_.GetColumn(col).alignment,
                    FrameEdgesOf(row, col)};
    wxGridCellAttr* attr = SharedAttr(look);
    // The grid gives back one reference for each attribute it gets here. Without this IncRef the
    // attribute would be deleted while looks_ still points to it.
    attr->IncRef();
    return attr;
}

wxGridCellAttr* ParameterGridTable::SharedAttr(const Look& look)
{
    if (const auto found = looks_.find(look); found != looks_.end())
        return found->second;
    const auto& [font, text, background, readOnly, editor, alignment, frameEdges] = look;
    auto* attr = new wxGridCellAttr;
    attr->SetFont(FontOfKind(font));
    attr->SetTextColour(UnpackColour(text));
    attr->SetBackgroundColour(UnpackColour(background));
    attr->SetReadOnly(readOnly);
    // A long value text would spill into an empty neighbour, such as the
    // second data set of a parameter without one, and read as its value.
    attr->SetOverflow(false);
    attr->SetAlignment(alignment == zkx::ParameterGridAlignment::kRight ? wxALIGN_RIGHT : wxALIGN_LEFT,
                       wxALIGN_CENTRE);
    if (wxGridCellEditor* shared = Editor(editor)) {
        // SetEditor takes over a reference, so the attribute gets one of its own and editors_
        // keeps the first.
        shared->IncRef();
        attr->SetEditor(shared);
    }
    if (frameEdges != 0)
        attr->SetRenderer(new FramedCellRenderer(frameEdges));
    // Attributes are looked up per cell, never merged into a cell's own.
    attr->SetKind(wxGridCellAttr::Merged);
    looks_.emplace(look, attr);
    return attr;
}

wxGridCellEditor* ParameterGridTable::Editor(zkx::ParameterGridEditor kind)
{
    if (kind == zkx::ParameterGridEditor::kNone)
        return nullptr;
    if (const auto found = editors_.find(kind); found != editors_.end())
        return found->second;
    zkx::GridGateway* gateway = &ParameterGridGateway::Shared();
    wxGridCellEditor* editor = nullptr;
    switch (kind) {
    case zkx::ParameterGridEditor::kDouble:
        editor = new zkx::GridCellDoublePopupEditor(gateway);
        break;
    case zkx::ParameterGridEditor::kLong:
        editor = new zkx::GridCellLongPopupEditor(gateway);
        break;
    case zkx::ParameterGridEditor::kString:
        editor = new zkx::GridCellStringPopupEditor(gateway);
        break;
    case zkx::ParameterGridEditor::kChoice:
        editor = new zkx::GridCellChoicePopupEditor(gateway);
        break;
    case zkx::ParameterGridEditor::kNone:
        break;
    }
    editors_.emplace(kind, editor);
    return editor;
}

void ParameterGridTable::SetHighlightedCell(int row, int col)
{
    highlightRow_ = row;
    highlightCol_ = col;
}

void ParameterGridTable::SetFramedCells(int top, int left, int bottom, int right)
{
    frameTop_ = top;
    frameLeft_ = left;
    frameBottom_ = bottom;
    frameRight_ = right;
}

uint8_t ParameterGridTable::FrameEdgesOf(int row, int col) const
{
    // Both bounds belong to the frame. With rows 2 to 4 in column 1 alone, cell (2, 1) gets top,
    // left and right, 1 | 4 | 8 = 13, and cell (3, 1) gets 12.
    if (row < frameTop_ || row > frameBottom_ || col < frameLeft_ || col > frameRight_)
        return 0;
    return (row == frameTop_ ? kFrameTop : 0) | (row == frameBottom_ ? kFrameBottom : 0) |
           (col == frameLeft_ ? kFrameLeft : 0) | (col == frameRight_ ? kFrameRight : 0);
}

void ParameterGridTable::SyncShape()
{
    wxGrid* grid = GetView();
    if (!grid)
        return;
    // Reports just the difference, at the end of the range: 10 shown and 7 in the model delete 3
    // from position 7 on, 7 shown and 10 in the model append 3. Equal counts send nothing.
    const auto resize = [&](int shown, int now, int deleted, int appended) {
        if (shown > now) {
            wxGridTableMessage message(this, deleted, now, shown - now);
            grid->ProcessTableMessage(message);
        } else if (now > shown) {
            wxGridTableMessage message(this, appended, now - shown);
            grid->ProcessTableMessage(message);
        }
    };
    resize(grid->GetNumberCols(), GetNumberCols(), wxGRIDTABLE_NOTIFY_COLS_DELETED, wxGRIDTABLE_NOTIFY_COLS_APPENDED);
    resize(grid->GetNumberRows(), GetNumberRows(), wxGRIDTABLE_NOTIFY_ROWS_DELETED, wxGRIDTABLE_NOTIFY_ROWS_APPENDED);
}
