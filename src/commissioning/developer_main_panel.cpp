/*
 * Shows a DeveloperPanel under a title in the main window. The controls are built only when the
 * constructor gets a document, so panel_ can be null, and SetDocument passes a document on only
 * when there is a panel to take it.
 */
#include "commissioning/developer_main_panel.h"

#include "commissioning/developer_panel.h"
#include "shell/inverter_document.h"
#include "zk/restext/brand_and_menu_texts.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(DeveloperMainPanel, MainPanelWithGradient);

namespace {

constexpr int kPaneMargin = 40;
constexpr int kPanePanelBorder = 2;
constexpr int32_t kScrolled = 1;

} // namespace

DeveloperMainPanel::DeveloperMainPanel(InverterDocument* document, wxWindow* parent, const wxString& name)
    : MainPanelWithGradient(document, parent, wxID_ANY, kScrolled, wxDefaultPosition, wxDefaultSize, 0, name)
{
    if (document != nullptr)
        CreateControls(document);
}

void DeveloperMainPanel::CreateControls(InverterDocument* document)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxWindow* title = CreateTitleLabel(this, zkx::texts::application::ToolDeveloper.GetText());
    // The gap under the title is one line of its own font, so it grows with the font.
    const int lineHeight = title->GetTextExtent("M").y;
    column->AddSpacer(kPaneMargin);
    column->Add(title, 0, wxLEFT | wxRIGHT, kPaneMargin);
    column->AddSpacer(lineHeight);
    panel_ = new DeveloperPanel(document, this, "panel");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(panel_, 1, wxEXPAND | wxALL, kPanePanelBorder);
    column->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kPaneMargin);
    // The inherited contentSizer_ gets the row around the panel, without the title and the outer
    // margins.
    contentSizer_ = row;
    column->SetSizeHints(this);
    SetSizer(column);
    Layout();
}

void DeveloperMainPanel::SetDocument(InverterDocument* document)
{
    MainPanel::SetDocument(document);
    if (panel_ != nullptr)
        panel_->SetDocument(document);
}
