/*
 * Turns a document's requests into events queued on a main window. Both requests use one search
 * over the open frames, which takes a test on the document's core and returns the first match. If
 * no window matches, the request is dropped without a message.
 */
#include "app/program_main_window_requests.h"

#include "app/main_frame.h"
#include "shell/inverter_document.h"
#include "zkx/widgets/command_event.h"

namespace {

template <class Test>
MainFrame* FindMainFrame(const Test& matches)
{
    for (zkx::DocFrame* frame : zkx::DocFrame::GetFrames()) {
        auto* mainFrame = dynamic_cast<MainFrame*>(frame);
        auto* document = mainFrame ? dynamic_cast<InverterDocument*>(mainFrame->GetDocument()) : nullptr;
        // Frames of another type, frames without an inverter document and frames already closing
        // are passed over, so a request never goes to a window on its way out.
        if (document && !mainFrame->IsClosing() && matches(document->Core()))
            return mainFrame;
    }
    return nullptr;
}

} // namespace

MainFrame* FindMainFrameOf(const zkx::InverterDocumentCore& document)
{
    // Compares addresses, so two documents on equal data stay distinct.
    return FindMainFrame([&](const zkx::InverterDocumentCore& core) { return &core == &document; });
}

void ProgramMainWindowRequests::RequestReadParameters(zkx::InverterDocumentCore& document)
{
    MainFrame* frame = FindMainFrameOf(document);
    if (!frame)
        return;
    auto* event = new wxCommandEvent(wxEVT_MENU, MainFrame::kReadCommandId);
    event->SetClientData(&document);
    // wxQueueEvent takes ownership of the event, so it is not deleted here.
    wxQueueEvent(frame, event);
}

void ProgramMainWindowRequests::RequestDeviceConnect(const std::wstring& portString)
{
    MainFrame* frame = FindMainFrame(
        [&](const zkx::InverterDocumentCore& core) { return core.Connection().GetDevicePort().ToString() == portString; });
    if (!frame)
        frame = FindMainFrame([](const zkx::InverterDocumentCore&) { return true; });
    if (frame)
        wxQueueEvent(frame, new zkxCommandEvent(L"deviceconnect(" + portString + L")"));
}
