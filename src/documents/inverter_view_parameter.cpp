/*
 * Opens a parameter window as a view whose name follows from its mode. Focus, update and close go
 * through the frame functions that InverterView also uses, so a change to those functions affects
 * both kinds of view.
 */
#include "documents/inverter_view_parameter.h"

#include "documents/inverter_view.h"
#include "documents/tool_frame_stand_ins.h"

wxIMPLEMENT_DYNAMIC_CLASS(InverterViewParameter, wxView);

namespace {

wxString GetParameterViewName(int32_t mode, const wxClassInfo* classInfo)
{
    switch (mode) {
    case ParameterFrame::Parameters:
        return "para";
    case ParameterFrame::ParametersAdmin:
        return "paraAdmin";
    case ParameterFrame::MmiAdmin:
        return "MMIAdmin";
    default:
        // Every mode without a name of its own ends up with the class name, so such views cannot
        // be told apart by name.
        return classInfo->GetClassName();
    }
}

} // namespace

bool InverterViewParameter::OnCreate(wxDocument* document, long)
{
    SetDocument(document);
    SetViewName(GetParameterViewName(mode_, GetClassInfo()));
    // The frame gets this view through its constructor, and the later callbacks reach it through
    // the view's GetFrame.
    new ParameterFrame(static_cast<ParameterFrame::FrameType>(mode_), secondValue_, document, this,
                       GetToolFrameParent(document), wxString(), "frame");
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
