/*
 * Creates the parameter windows. The mode selects the view name and also travels to the window
 * maker in the request, while focus, refresh and closing use the functions shared with the tool
 * frames.
 */
#include "shell/inverter_view_parameter.h"

#include "shell/inverter_document.h"
#include "shell/inverter_view.h"
#include "shell/window_makers.h"

wxIMPLEMENT_DYNAMIC_CLASS(InverterViewParameter, wxView);

namespace {

wxString GetParameterViewName(int32_t mode, const wxClassInfo* classInfo)
{
    switch (mode) {
    case InverterViewParameter::Parameters:
        return "para";
    case InverterViewParameter::ParametersAdmin:
        return "paraAdmin";
    case InverterViewParameter::MmiAdmin:
        return "MMIAdmin";
    // Mode 2, for example, has no case and gets the class name; its frame is still requested with
    // mode 2.
    default:
        return classInfo->GetClassName();
    }
}

} // namespace

bool InverterViewParameter::OnCreate(wxDocument* document, long)
{
    SetDocument(document);
    // The name is set before the frame is made, unlike in InverterView, so a failure has to put
    // the class name back.
    SetViewName(GetParameterViewName(mode_, GetClassInfo()));
    WindowRequest request;
    request.document = dynamic_cast<InverterDocument*>(document);
    request.parent = GetToolFrameParent(document);
    request.view = this;
    request.name = "frame";
    request.mode = mode_;
    request.secondValue = secondValue_;
    if (!CurrentWindowMakers().MakeFrame(WindowKey::ParameterFrame, request)) {
        SetViewName(GetClassInfo()->GetClassName());
        return false;
    }
    Activate(true);
    return true;
}

InverterViewParameter* CreateParameterView(wxDocument* document, int32_t mode)
{
    auto* view = new InverterViewParameter(mode);
    view->OnCreate(document, 0);
    return view;
}

void InverterViewParameter::OnActivateView(bool activate, wxView*, wxView*)
{
    FocusViewFrame(*this, activate);
}

void InverterViewParameter::OnUpdate(wxView*, wxObject*)
{
    UpdateViewFrame(*this);
}

bool InverterViewParameter::OnClose(bool deleteWindow)
{
    CloseViewFrame(*this, deleteWindow);
    return true;
}
