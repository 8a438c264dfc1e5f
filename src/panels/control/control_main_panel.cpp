/*
 * Stacks a pane in one vertical sizer: a margin, the title, a gap, then the sheet of items. The
 * sheet builder decides the order and calls back for each id. The callback leads to
 * AddControlItem, so a created item ends up both in a column's sizer and in the base class's list.
 */
#include "panels/control/control_main_panel.h"

#include "panels/control/control_sheet_builder.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/controls/draw_helpers.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(ControlMainPanel, MainPanelWithControlItems);

namespace {

constexpr int kControlPaneBorder = 40;

} // namespace

ControlMainPanel::ControlMainPanel() = default;

ControlMainPanel::ControlMainPanel(InverterDocument* document, wxWindow* parent, const wxString& name)
    : MainPanelWithControlItems(document, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(kControlPaneBorder);
    wxWindow* title = CreateTitleLabel(this, zkx::texts::application::ToolControl.GetText());
    sizer->Add(title, 0, wxLEFT | wxRIGHT, kControlPaneBorder);
    // The gap is one "M" high in the title's own font, so it grows with the font.
    sizer->AddSpacer(zkx::GetTextSize(title, "M").y);
    wxFlexGridSizer* grid =
        BuildControlSheet(this, document, [this](wxSizer& column, zkx::NativeID id) { AddControlItem(&column, id); });
    sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, kControlPaneBorder);
    sizer->SetSizeHints(this);
    SetSizer(sizer);
    Layout();
}
