#include "app/main_frame.h"

#include "documents/inverter_document.h"
#include "documents/inverter_view.h"
#include "documents/inverter_view_parameter.h"

void MainFrame::OpenToolWindow(const wxString& viewName, int32_t frameType)
{
    InverterDocument* document = GetInverterDocument();
    if (!document || ActivateNamedView(document, viewName))
        return;
    CreateInverterView(document, frameType);
}

void MainFrame::OpenParameterWindow(const wxString& viewName, int32_t frameType)
{
    InverterDocument* document = GetInverterDocument();
    if (!document || ActivateNamedView(document, viewName))
        return;
    CreateParameterView(document, frameType);
}
