/*
 * Builds the pump panel as the content of a titled pane and hands a change of document to the base
 * class and to the panel, since the panel keeps its own pointer to the document.
 */
#include "diagnostics/multipump_main_panel.h"

#include "diagnostics/multipump_panel.h"
#include "shell/inverter_document.h"
#include "zk/restext/brand_and_menu_texts.h"

wxIMPLEMENT_DYNAMIC_CLASS(MultiPumpMainPanel, DiagnosticsToolPane);

namespace {

constexpr int32_t kMultiPumpPaneScrolled = 1;

} // namespace

MultiPumpMainPanel::MultiPumpMainPanel(InverterDocument* document, wxWindow* parent, const wxString& name)
    : DiagnosticsToolPane(document, parent, name, kMultiPumpPaneScrolled)
{
    panel_ = new MultiPumpPanel(document, this, "panel");
    CreatePaneContent(zkx::texts::application::ToolMultipump.GetText(), panel_);
}

void MultiPumpMainPanel::SetDocument(InverterDocument* document)
{
    MainPanel::SetDocument(document);
    // A pane made by the default constructor has no panel to pass the document to.
    if (panel_ != nullptr)
        panel_->SetDocument(document);
}
