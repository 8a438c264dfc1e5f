#pragma once

#include <wx/app.h>

// The application object: owns start-up and shutdown of the program.
class DRAVIKpc : public wxApp {
public:
    bool OnInit() override;
};

wxDECLARE_APP(DRAVIKpc);
