#pragma once

// Recording windows for the window makers: set over an installed table, they
// take the place of a tool frame, a pane, a pane menu and a dialog, and note
// every request they are made with, so a test sees which command made what.

#include "shell/window_makers.h"

#include <wx/defs.h>

#include <vector>

namespace zktest {

class RecordingWindows {
public:
    struct Made {
        WindowKey key;
        WindowRequest request;
    };

    // Sets ControlFrame, ActualValuesMainPanel, ParameterMenu and
    // ProfinetNameDialog to the recording windows; the others stay.
    void SetInto(WindowMakers& makers);

    std::vector<Made> made;
    // What the dialog answers; nothing is shown.
    int dialogAnswer = wxID_OK;
    // The recording menus that live now.
    int menusAlive = 0;
    // Commands of the recording menu that reached its handler.
    int menuCommands = 0;

    // The one item of the recording menu.
    static constexpr int kMenuItemId = 7990;
    static constexpr char kMenuItemLabel[] = "Recorded";
    static constexpr char kPaneName[] = "RecordingPane";
};

} // namespace zktest
