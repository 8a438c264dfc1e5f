#include "parameters/parameter_grid_table.h"

#include "documents/ui/document_presentation.h"
#include "parameters/parameter_grid_gateway.h"
#include "zkx/widgets/grid_cell_value_editors.h"

namespace {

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
    if (row == highlightRow_ && col == highlightCol_)
        style.background = zkx::parameter_grid_colours::kHighlight;
    const bool readOnly = model_.IsCellReadOnly(row, col);
    const Look look{style.font,
                    PackColour(style.text),
                    PackColour(style.background),
                    readOnly,
                    readOnly ? zkx::ParameterGridEditor::kNone : model_.GetCellEditor(row, col),
                    model_.GetColumn(col).alignment};
    wxGridCellAttr* attr = SharedAttr(look);
    attr->IncRef();
    return attr;
}

wxGridCellAttr* ParameterGridTable::SharedAttr(const Look& look)
{
    if (const auto found = looks_.find(look); found != looks_.end())
        return found->second;
    const auto& [font, text, background, readOnly, editor, alignment] = look;
    auto* attr = new wxGridCellAttr;
    attr->SetFont(FontOfKind(font));
    attr->SetTextColour(UnpackColour(text));
    attr->SetBackgroundColour(UnpackColour(background));
    attr->SetReadOnly(readOnly);
    attr->SetAlignment(alignment == zkx::ParameterGridAlignment::kRight ? wxALIGN_RIGHT : wxALIGN_LEFT,
                       wxALIGN_CENTRE);
    if (wxGridCellEditor* shared = Editor(editor)) {
        shared->IncRef();
        attr->SetEditor(shared);
    }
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

void ParameterGridTable::SyncShape()
{
    wxGrid* grid = GetView();
    if (!grid)
        return;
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
