/*
 * Opens, finds, updates and closes the tool windows of an inverter document. A frame type number
 * indexes one table that gives the view name, the title and the function that makes the frame.
 * ShowInverterView first looks for an open view of that name and otherwise creates one, whose
 * OnCreate builds the frame from the same table entry and sets the name that a later search finds.
 * The view's own callbacks delegate to free functions, so other views can share the same frame
 * handling.
 */
#include "documents/inverter_view.h"

#include "documents/inverter_doc_view_frame.h"
#include "documents/inverter_document.h"
#include "documents/tool_frame_stand_ins.h"
#include "documents/tool_frame_texts.h"
#include "zk/app/software_errors.h"

#include <wx/frame.h>

#include <functional>

wxIMPLEMENT_DYNAMIC_CLASS(InverterView, wxView);

namespace {

using FrameMaker = std::function<InverterDocViewFrame*(InverterDocument*, wxView*, wxWindow*, const wxString&)>;

// Gives every frame class the same call signature, so that the table can hold their constructors
// as FrameMaker values.
template <typename Frame>
InverterDocViewFrame* Make(InverterDocument* document, wxView* view, wxWindow* parent, const wxString& title)
{
    return new Frame(document, view, parent, title, "frame");
}

// The online frame for a document with a device port, the offline one for
// stored data.
template <typename Online, typename Offline>
InverterDocViewFrame* MakeByPort(InverterDocument* document, wxView* view, wxWindow* parent, const wxString& title)
{
    // The port is looked at once, when the frame is built.
    if (document->Core().HasDevicePort())
        return Make<Online>(document, view, parent, title);
    return Make<Offline>(document, view, parent, title);
}

// In the table, title and make are null together, so a check of make covers both.
struct FrameKind {
    const wchar_t* viewName;
    const zkx::ResText* title;
    FrameMaker make;
};

// By frame type; the simulation type has a name and no frame.
const FrameKind& GetFrameKind(int32_t frameType)
{
    namespace texts = zkx::texts::tool_frames;
    // The position in this table is the frame type, so entries must not be reordered or removed:
    // type 4 is "oscilOnline" and type 6 is "Simulation".
    static const FrameKind kinds[] = {
        {L"control", &texts::Control, Make<ControlFrame>},
        {L"actValues", &texts::ActualValues, Make<ActualValuesFrame>},
        {L"deviceInfo", &texts::DeviceInfo, Make<DeviceInfoFrame>},
        {L"errState", &texts::ErrorState, Make<ErrorStateFrame>},
        {L"oscilOnline", &texts::Oscilloscope, MakeByPort<OscilloscopeFrameOnline, OscilloscopeFrameOffline>},
        {L"Developer", &texts::Developer, Make<DeveloperFrame>},
        {L"Simulation", nullptr, nullptr},
        {L"DeviceUtilization", &texts::DeviceUtilization, Make<DeviceUtilizationFrame>},
        {L"multipump", &texts::MultiPump, Make<MultiPumpFrame>},
        {L"internalOscilOnline", &texts::InternalOscilloscope,
         MakeByPort<InternalOscilloscopeFrameOnline, InternalOscilloscopeFrameOffline>},
    };
    // Types outside 0 to 9 get an empty name and no maker. It is static because the function
    // returns a reference.
    static const FrameKind none{L"", nullptr, nullptr};
    if (frameType < 0 || frameType >= static_cast<int32_t>(std::size(kinds)))
        return none;
    return kinds[frameType];
}

} // namespace

wxString InverterView::GetViewNameOf(int32_t frameType)
{
    return GetFrameKind(frameType).viewName;
}

wxView* ShowInverterView(wxDocument* document, int32_t frameType)
{
    if (wxView* view = ActivateNamedView(document, InverterView::GetViewNameOf(frameType)))
        return view;
    return CreateInverterView(document, frameType);
}

// Null means that the document is no InverterDocument or has no view of that name;
// ShowInverterView then creates one.
wxView* ActivateNamedView(wxDocument* document, const wxString& viewName)
{
    auto* inverterDocument = dynamic_cast<InverterDocument*>(document);
    wxView* view = inverterDocument ? inverterDocument->FindView(viewName) : nullptr;
    if (!view)
        return nullptr;
    // A minimised window is restored before its view is activated, so that the user gets to see
    // it.
    if (auto* frame = dynamic_cast<wxTopLevelWindow*>(view->GetFrame()); frame && frame->IsIconized())
        frame->Iconize(false);
    view->Activate(true);
    return view;
}

// The frame of the document's first view serves as parent. The result is null without views, and
// also when the first view has no frame yet or one that is not a wxFrame.
wxWindow* GetToolFrameParent(wxDocument* document)
{
    const wxList& views = document->GetViews();
    if (views.empty())
        return nullptr;
    return dynamic_cast<wxFrame*>(static_cast<wxView*>(views.GetFirst()->GetData())->GetFrame());
}

bool InverterView::OnCreate(wxDocument* document, long)
{
    SetDocument(document);
    auto* inverterDocument = dynamic_cast<InverterDocument*>(document);
    if (!inverterDocument)
        return false;
    const FrameKind& kind = GetFrameKind(frameType_);
    // This must come before the title is used below, because an entry without a maker has a null
    // title as well. Type 6 and any type outside the table end here.
    if (!kind.make) {
        zk::ReportUnexpectedCase(frameType_, __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
        SetViewName(GetClassInfo()->GetClassName());
        return false;
    }
    InverterDocViewFrame* frame = kind.make(inverterDocument, this, GetToolFrameParent(document),
                                            kind.title->GetText());
    SetViewName(kind.viewName);
    frame->Show();
    Activate(true);
    return true;
}

InverterView* CreateInverterView(wxDocument* document, int32_t frameType)
{
    auto* view = new InverterView(frameType);
    view->OnCreate(document, 0);
    return view;
}

void FocusViewFrame(const wxView& view, bool activate)
{
    if (wxWindow* frame = view.GetFrame(); frame && activate)
        frame->SetFocus();
}

void UpdateViewFrame(const wxView& view)
{
    if (auto* frame = dynamic_cast<zkx::DocViewFrame*>(view.GetFrame()))
        frame->UpdateFromDocument();
}

// Does nothing unless the window is to be deleted and is a DocViewFrame. The links are cut on both
// sides first, because wxWidgets may delete a top-level window some time after Destroy returns,
// and by then the view and the document may be gone.
void CloseViewFrame(wxView& view, bool deleteWindow)
{
    auto* frame = dynamic_cast<zkx::DocViewFrame*>(view.GetFrame());
    if (!deleteWindow || !frame)
        return;
    view.SetFrame(nullptr);
    frame->SetView(nullptr);
    frame->SetDocument(nullptr);
    frame->Destroy();
}

void InverterView::OnActivateView(bool activate, wxView*, wxView*)
{
    FocusViewFrame(*this, activate);
}

void InverterView::OnUpdate(wxView*, wxObject*)
{
    UpdateViewFrame(*this);
}

bool InverterView::OnClose(bool deleteWindow)
{
    CloseViewFrame(*this, deleteWindow);
    return true;
}
