#pragma once

#include <wx/event.h>
#include <wx/timer.h>

class MainFrame;

// The main window's two clocks: its own second, on which a ready drive is
// asked for its state (and active data set) and the device commands follow
// it, and the tool bar's refresh timer, on which the side bar and the pane
// read their values again.
class MainFrameTicks {
public:
    explicit MainFrameTicks(MainFrame& frame);

    void Start();
    void Stop();
    const wxTimer& GetTimer() const { return timer_; }

private:
    void OnTimer(wxTimerEvent& event);
    void OnRefreshTimer(wxCommandEvent& event);

    MainFrame& frame_;
    wxTimer timer_;
};
