/*
 * Gives four oscilloscope window keys a function each that builds the matching frame from a
 * WindowRequest. Registering builds no window; a frame comes into being when its function is
 * called.
 */
#include "documents/ui/document_windows.h"

#include "documents/ui/inverter_document.h"
#include "documents/ui/tool_frame_stand_ins.h"
#include "documents/ui/window_makers.h"

#include <wx/defs.h>

namespace {

template <class Frame>
void SetToolFrame(WindowMakers& makers, WindowKey key)
{
    // Frame is fixed at compile time, so the lambda needs no capture and holds no reference to
    // this call's arguments.
    makers.Set(key, [](const WindowRequest& request) -> InverterDocViewFrame* {
        return new Frame(request.document, request.view, request.parent, request.title, request.name);
    });
}

} // namespace

void AddDocumentWindows(WindowMakers& makers)
{
    SetToolFrame<OscilloscopeFrameOnline>(makers, WindowKey::OscilloscopeFrameOnline);
    SetToolFrame<OscilloscopeFrameOffline>(makers, WindowKey::OscilloscopeFrameOffline);
    SetToolFrame<InternalOscilloscopeFrameOnline>(makers, WindowKey::InternalOscilloscopeFrameOnline);
    SetToolFrame<InternalOscilloscopeFrameOffline>(makers, WindowKey::InternalOscilloscopeFrameOffline);
}
