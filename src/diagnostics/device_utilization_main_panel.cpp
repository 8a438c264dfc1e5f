/*
 * Puts the utilisation panel under a title in a main window pane and hands document changes on to
 * it. The panel is made only in the constructor, so a pane built without a document stays without
 * one even after SetDocument.
 */
#include "diagnostics/device_utilization_main_panel.h"

#include "diagnostics/device_utilization_panel.h"
#include "shell/inverter_document.h"
#include "zk/restext/brand_and_menu_texts.h"

wxIMPLEMENT_DYNAMIC_CLASS(DeviceUtilizationMainPanel, DiagnosticsToolPane);

DeviceUtilizationMainPanel::DeviceUtilizationMainPanel(InverterDocument* document, wxWindow* parent,
                                                       const wxString& name)
    : DiagnosticsToolPane(document, parent, name)
{
    if (document != nullptr)
        panel_ = new DeviceUtilizationPanel(document, this, "panel");
    CreatePaneContent(zkx::texts::application::ToolDeviceutilization.GetText(), panel_);
}

void DeviceUtilizationMainPanel::SetDocument(InverterDocument* document)
{
    MainPanel::SetDocument(document);
    if (panel_ != nullptr)
        panel_->SetDocument(document);
}
