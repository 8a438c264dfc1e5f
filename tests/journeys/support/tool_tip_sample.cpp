// tool_tip_sample TITLE TEXT-FILE: a window titled TITLE whose whole client
// area has the file's text (UTF-8) as its tool tip. A journey shows this tool
// tip beside a program's own, the same way, and compares the two windows'
// pixels: equal pixels mean the toolkit drew equal texts.

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

class ToolTipSample : public wxApp {
public:
    bool OnInit() override
    {
        if (argc != 3)
            return false;
        wxString text;
        wxFFile file(argv[2], "rb");
        if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
            return false;
        auto* frame = new wxFrame(nullptr, wxID_ANY, argv[1], wxPoint(0, 0), wxSize(400, 300));
        auto* panel = new wxPanel(frame);
        panel->SetToolTip(text);
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(ToolTipSample);
