/*
 * Builds the pane once, in its constructor: a title, for some drives a banner, and a horizontal
 * row of value columns. BuildActualValueColumns chooses the columns and calls back with a column
 * and an id, which AddControlItem of the base class turns into an item.
 */
#include "panels/actual_values/actual_values_main_panel.h"

#include "shell/inverter_document.h"
#include "panels/actual_values/actual_value_sheet.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/controls/draw_helpers.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(ActualValuesMainPanel, MainPanelWithControlItems);

namespace {

constexpr int kPaneBorder = 40;

} // namespace

ActualValuesMainPanel::ActualValuesMainPanel(InverterDocument* document, wxWindow* parent, const wxString& name)
    : MainPanelWithControlItems(document, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name)
{
    // Without a document the pane stays empty, with no sizer and valueRow_ null, as after the
    // default constructor.
    if (document == nullptr)
        return;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddSpacer(kPaneBorder);
    wxWindow* title = CreateTitleLabel(this, zkx::texts::application::ToolActualValues.GetText());
    sizer->Add(title, 0, wxLEFT | wxRIGHT, kPaneBorder);
    sizer->AddSpacer(zkx::GetTextSize(title, "M").GetHeight());
    // Both conditions count: without a device port there is no banner, whatever the family.
    if (document->Core().Family().Capabilities().sendsActualValuesUnasked && document->Core().Connection().HasDevicePort())
        sizer->Add(CreateSolvaneBanner(this), 0, wxLEFT | wxRIGHT | wxBOTTOM, kPaneBorder);
    valueRow_ = new wxBoxSizer(wxHORIZONTAL);
    BuildActualValueColumns(this, *valueRow_, *document, ActualValueSplit::kPane,
                            [this](wxSizer* column, zkx::NativeID id) { AddControlItem(column, id); });
    sizer->Add(valueRow_, 0, wxEXPAND | wxLEFT | wxRIGHT, kPaneBorder);
    sizer->SetSizeHints(this);
    SetSizer(sizer);
    Layout();
}
