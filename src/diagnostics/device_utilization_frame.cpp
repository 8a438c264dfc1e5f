/*
 * Hosts the utilisation panel in a frame of fixed default size: the constructor makes the menu,
 * then the panel, and restores the geometry last. Later document changes pass through the frame to
 * the panel.
 */
#include "diagnostics/device_utilization_frame.h"

#include "diagnostics/device_utilization_panel.h"
#include "diagnostics/model/utilisation_texts.h"
#include "shell/inverter_document.h"

#include <wx/menu.h>

wxIMPLEMENT_CLASS(DeviceUtilizationFrame, DiagnosticsToolFrame);

DeviceUtilizationFrame::DeviceUtilizationFrame(wxDocument* document, wxView* view, wxWindow* parent,
                                               const wxString& title, const wxString& name)
    : DiagnosticsToolFrame(document, view, parent, title, name)
{
    CreateExitMenu(new wxMenu, diagnostics::texts::UtilisationMenu.GetText());
    CreatePanel();
    RestoreGeometry(wxSize(kWidth, kHeight));
}

void DeviceUtilizationFrame::CreatePanel()
{
    CreateInnerPanel([this](wxPanel* inner) -> wxWindow* {
        if (InverterDocument* document = GetInverterDocument())
            panel_ = new DeviceUtilizationPanel(document, inner, "panel");
        return panel_;
    });
}

void DeviceUtilizationFrame::SetDocument(wxDocument* document)
{
    // The base class goes first, so that GetInverterDocument below answers for the new document.
    DiagnosticsToolFrame::SetDocument(document);
    if (panel_ != nullptr)
        panel_->SetDocument(GetInverterDocument());
}
