#pragma once

#include <wx/frame.h>

// The program's single main window.
class MainFrame : public wxFrame {
public:
    explicit MainFrame(const wxString& title);
};
