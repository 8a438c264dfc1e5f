/*
 * Turns the sheet's description into sizers: each described column becomes a vertical box, and its
 * entries become items, fixed spaces or gaps. It makes no items itself but hands the id and the
 * column to the caller's addItem. The caller receives the grid and must attach it to a window.
 */
#include "panels/control/control_sheet_builder.h"

#include "shell/inverter_document.h"
#include "panels/model/control/control_sheet.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

constexpr int kSheetColumnBorder = 10;

// A default single-line text field's height, measured on a field made and
// destroyed at once.
int TextFieldHeight(wxWindow* parent)
{
    // The field has to be a real child of the parent, because its default size is only known once
    // the control exists.
    auto* field = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "text");
    const int height = field->GetSize().y;
    field->Destroy();
    return height;
}

} // namespace

wxFlexGridSizer* BuildControlSheet(wxWindow* parent, const InverterDocument* document,
                                   const std::function<void(wxSizer& column, zkx::NativeID id)>& addItem)
{
    using Kind = panels::ControlSheetEntry::Kind;
    // Cells fill row by row: the first two columns share the top row and the third starts the next
    // one.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    const auto columns = panels::ControlSheetColumns(document != nullptr ? &document->Core() : nullptr);
    for (const panels::ControlSheetColumn& entries : columns) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        for (const panels::ControlSheetEntry& entry : entries) {
            switch (entry.kind) {
            case Kind::kItem: addItem(*column, entry.id); break;
            case Kind::kSpacer: column->AddSpacer(panels::kControlSheetSpacer); break;
            case Kind::kGap: column->AddSpacer(TextFieldHeight(parent) + panels::kControlSheetGapExtra); break;
            }
        }
        grid->Add(column, 0, wxEXPAND | wxALL, kSheetColumnBorder);
    }
    return grid;
}
