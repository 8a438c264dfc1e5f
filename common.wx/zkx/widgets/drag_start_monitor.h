#pragma once

// Tells a window that the user began to drag on one of the watched windows:
// one queued zkxEVT_DRAG_START (id -1) on the third move with a button held
// after a left-button press. The watched windows still get every mouse
// event; a destroyed target or watched window is simply dropped.

#include "zk/input/drag_start_detector.h"

#include <wx/event.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <vector>

wxDECLARE_EVENT(zkxEVT_DRAG_START, wxCommandEvent);

namespace zkx {

class DragStartMonitor : public wxEvtHandler {
public:
    explicit DragStartMonitor(wxWindow* target = nullptr);
    ~DragStartMonitor() override;

    void Watch(wxWindow* window);
    void UnwatchAll();
    bool IsWatched(const wxWindow* window) const;

private:
    void OnMouseDown(wxMouseEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseReset(wxMouseEvent& event);
    void Feed(zk::MouseInput input);

    std::vector<wxWeakRef<wxWindow>> watched_;
    wxWeakRef<wxWindow> target_;
    zk::DragStartDetector detector_;
};

} // namespace zkx
