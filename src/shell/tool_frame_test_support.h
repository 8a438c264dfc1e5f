#pragma once

#include "shell/inverter_doc_view_frame.h"
#include "shell/inverter_document.h"
#include "model/document_notification_ids.h"

// An empty tool frame for tests that need a view's frame but none of a real
// window's content. Like a real one it listens to its document, so a test
// sees the listener go with the frame. Each Kind is a type of its own, so a
// test tells the frames a view made apart by their type.
template <typename Kind = void>
class TestToolFrame : public InverterDocViewFrame {
public:
    TestToolFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title, const wxString& name)
        : InverterDocViewFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                               wxDEFAULT_FRAME_STYLE, name)
    {
        constexpr int kNoticeEvent = 6201;
        if (InverterDocument* inverterDocument = GetInverterDocument())
            inverterDocument->Core().Listeners().AddValueListener(GetListenerHandle(), kNoticeEvent,
                                                      zkx::document_notification::kCommunicationState);
    }
};
