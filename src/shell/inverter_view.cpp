/*
 * Opens, finds, refreshes and closes the tool windows of a document. A frame type is the index
 * into a table that gives a view name, a title and two window keys, and OnCreate has the current
 * window makers turn one of the keys into a frame. ShowInverterView searches by view name first
 * and creates a view only when that finds none. The free functions on frames work on a plain
 * wxView, so other view classes can share them.
 */
#include "shell/inverter_view.h"

#include "shell/inverter_doc_view_frame.h"
#include "shell/inverter_document.h"
#include "shell/tool_frame_texts.h"
#include "shell/window_makers.h"
#include "zk/app/software_errors.h"

#include <wx/frame.h>

#include <optional>

wxIMPLEMENT_DYNAMIC_CLASS(InverterView, wxView);

namespace {

// Title and both keys are either all set or all missing in a row, so a test of online alone covers
// the other two.
struct FrameKind {
    const wchar_t* viewName;
    const zkx::ResText* title;
    // The window for a document with a device port, and for stored data.
    std::optional<WindowKey> online;
    std::optional<WindowKey> offline;
};

// By frame type; the simulation type has a name and no frame.
const FrameKind& GetFrameKind(int32_t frameType)
{
    namespace texts = zkx::texts::tool_frames;
    using enum WindowKey;
    // The position of a row is its FrameType value, for example 4 for the oscilloscope. A row put
    // in between would shift every type after it.
    static const FrameKind kinds[] = {
        {L"control", &texts::Control, ControlFrame, ControlFrame},
        {L"actValues", &texts::ActualValues, ActualValuesFrame, ActualValuesFrame},
        {L"deviceInfo", &texts::DeviceInfo, DeviceInfoFrame, DeviceInfoFrame},
        {L"errState", &texts::ErrorState, ErrorStateFrame, ErrorStateFrame},
        {L"oscilOnline", &texts::Oscilloscope, OscilloscopeFrameOnline, OscilloscopeFrameOffline},
        {L"Developer", &texts::Developer, DeveloperFrame, DeveloperFrame},
        {L"Simulation", nullptr, std::nullopt, std::nullopt},
        {L"DeviceUtilization", &texts::DeviceUtilization, DeviceUtilizationFrame, DeviceUtilizationFrame},
        {L"multipump", &texts::MultiPump, MultiPumpFrame, MultiPumpFrame},
        {L"internalOscilOnline", &texts::InternalOscilloscope, InternalOscilloscopeFrameOnline,
         InternalOscilloscopeFrameOffline},
    };
    static const FrameKind none{L"", nullptr, std::nullopt, std::nullopt};
    // Ten rows allow 0 to 9; both -1 and 10 end in the empty kind.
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
    // A view whose creation failed carries the class name instead of the table's name, so it is
    // not found here and a new view is tried.
    if (wxView* view = ActivateNamedView(document, InverterView::GetViewNameOf(frameType)))
        return view;
    return CreateInverterView(document, frameType);
}

wxView* ActivateNamedView(wxDocument* document, const wxString& viewName)
{
    auto* inverterDocument = dynamic_cast<InverterDocument*>(document);
    wxView* view = inverterDocument ? inverterDocument->FindView(viewName) : nullptr;
    if (!view)
        return nullptr;
    // The window is restored first, because the activation then sets the focus to it.
    if (auto* frame = dynamic_cast<wxTopLevelWindow*>(view->GetFrame()); frame && frame->IsIconized())
        frame->Iconize(false);
    view->Activate(true);
    return view;
}

wxWindow* GetToolFrameParent(wxDocument* document)
{
    const wxList& views = document->GetViews();
    if (views.empty())
        return nullptr;
    return dynamic_cast<wxFrame*>(static_cast<wxView*>(views.GetFirst()->GetData())->GetFrame());
}

bool InverterView::OnCreate(wxDocument* document, long)
{
    // SetDocument also adds the view to the document's list, so the view stays attached even when
    // the creation fails below.
    SetDocument(document);
    auto* inverterDocument = dynamic_cast<InverterDocument*>(document);
    if (!inverterDocument)
        return false;
    const FrameKind& kind = GetFrameKind(frameType_);
    if (!kind.online) {
        zk::ReportUnexpectedCase(frameType_, __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
        SetViewName(GetClassInfo()->GetClassName());
        return false;
    }
    WindowRequest request;
    request.document = inverterDocument;
    request.parent = GetToolFrameParent(document);
    request.view = this;
    request.title = kind.title->GetText();
    request.name = "frame";
    // Only the two oscilloscope types have different keys here. The port is looked at once, so an
    // open window keeps its kind when the port changes later.
    const WindowKey key = inverterDocument->Core().Connection().HasDevicePort() ? *kind.online : *kind.offline;
    InverterDocViewFrame* frame = CurrentWindowMakers().MakeFrame(key, request);
    if (!frame) {
        SetViewName(GetClassInfo()->GetClassName());
        return false;
    }
    // The table's name is given only once the frame exists, so a search by that name leads to a
    // view that got its window.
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

void CloseViewFrame(wxView& view, bool deleteWindow)
{
    auto* frame = dynamic_cast<zkx::DocViewFrame*>(view.GetFrame());
    if (!deleteWindow || !frame)
        return;
    // A top-level window is destroyed later, from the event loop. The ties are cut first so that
    // the frame cannot reach the view or document in between.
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
    // The base class would close the document here; answering true without calling it lets one
    // tool window go alone.
    return true;
}
