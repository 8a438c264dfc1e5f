/*
 * Hosts an ErrorStatePanel in a main window pane and passes refresh ticks and document changes on
 * to it.
 */
#include "diagnostics/error_state_main_panel.h"

#include "diagnostics/error_state_panel.h"
#include "shell/inverter_document.h"
#include "zk/restext/brand_and_menu_texts.h"

wxIMPLEMENT_DYNAMIC_CLASS(ErrorStateMainPanel, DiagnosticsToolPane);

ErrorStateMainPanel::ErrorStateMainPanel(InverterDocument* document, wxWindow* parent, const wxString& name)
    : DiagnosticsToolPane(document, parent, name)
{
    // Leaves panel_ null, which the methods below test for.
    if (document == nullptr)
        return;
    panel_ = new ErrorStatePanel(document, this, "panel");
    CreatePaneContent(zkx::texts::application::ToolErrorState.GetText(), panel_);
}

void ErrorStateMainPanel::RefreshValues()
{
    // The panel keeps a document pointer of its own, so it is tested as well as the pane's.
    if (GetDocument() != nullptr && panel_ != nullptr && panel_->GetDocument() != nullptr)
        panel_->RequestValues();
}

void ErrorStateMainPanel::SetDocument(InverterDocument* document)
{
    MainPanel::SetDocument(document);
    if (panel_ != nullptr)
        panel_->SetDocument(document);
}
