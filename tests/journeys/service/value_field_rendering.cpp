// Read-only value fields of control items, as the program's windows show
// drive values, each rendered with a text the test expects, on the test
// display: a journey compares what the program's window shows with them
// pixel for pixel. Arguments: the window's title, then for each field its
// width and height as the program's window has them and its text. The
// fields stand in columns as high as the display allows. The window keeps
// to the display's bottom right corner, clear of the program's windows,
// which open at the top left. Once the fields show, it prints
// "field N X Y WIDTH HEIGHT" for each, its place in the window, and runs
// until it is ended.

#include "zkx/widgets/text_with_unit_ctrl.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/panel.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The program's read-only field and its normal text.
const wxColour kReadOnlyGrey(232, 232, 232);
const wxColour kText(0, 0, 0);
constexpr int kMargin = 10;

class RenderingApp : public wxApp {
public:
    bool OnInit() override
    {
        if (argc < 5 || (argc - 2) % 3 != 0)
            return false;
        frame_ = new wxFrame(nullptr, wxID_ANY, argv[1]);
        auto* panel = new wxPanel(frame_);
        const int bottom = wxGetDisplaySize().y - 4 * kMargin;
        int x = kMargin;
        int y = kMargin;
        int columnWidth = 0;
        wxSize client;
        for (int i = 2; i + 2 < argc; i += 3) {
            long width = 0;
            long height = 0;
            if (!argv[i].ToLong(&width) || !argv[i + 1].ToLong(&height))
                return false;
            if (y > kMargin && y + height > bottom) {
                x += columnWidth + kMargin;
                y = kMargin;
                columnWidth = 0;
            }
            auto* field = new zkx::TextWithUnitCtrl(panel, wxID_ANY, wxString(), wxString(), zk::PropertyMap());
            field->SetReadOnly();
            field->SetBackgroundColour(kReadOnlyGrey);
            field->SetFont(*wxNORMAL_FONT);
            field->SetForegroundColour(kText);
            field->SetSize(x, y, static_cast<int>(width), static_cast<int>(height));
            field->SetLabel(argv[i + 2]);
            fields_.push_back(field);
            y += static_cast<int>(height) + kMargin;
            columnWidth = std::max(columnWidth, static_cast<int>(width));
            client.x = std::max(client.x, x + columnWidth + kMargin);
            client.y = std::max(client.y, y);
        }
        frame_->SetClientSize(client);
        // Its frame's borders, which a window manager adds once it shows,
        // still fit the screen.
        const wxSize corner = wxGetDisplaySize() - frame_->GetSize() - wxSize(4 * kMargin, 4 * kMargin);
        frame_->SetPosition(wxPoint(corner.x, corner.y));
        frame_->Show();
        Bind(wxEVT_IDLE, &RenderingApp::OnIdle, this);
        return true;
    }

private:
    // Places are known once the window is on the screen.
    void OnIdle(wxIdleEvent& event)
    {
        if (!frame_->IsShownOnScreen()) {
            event.RequestMore();
            return;
        }
        Unbind(wxEVT_IDLE, &RenderingApp::OnIdle, this);
        frame_->Update();
        // From the window's inside, where the panel starts: a window
        // manager's frame around it is not part of the window.
        const wxPoint origin = frame_->GetClientAreaOrigin();
        for (size_t i = 0; i < fields_.size(); ++i) {
            const wxPoint at = fields_[i]->GetPosition() + origin;
            const wxSize size = fields_[i]->GetSize();
            std::printf("field %zu %d %d %d %d\n", i, at.x, at.y, size.x, size.y);
        }
        std::fflush(stdout);
    }

    wxFrame* frame_ = nullptr;
    std::vector<zkx::TextWithUnitCtrl*> fields_;
};

} // namespace

wxIMPLEMENT_APP(RenderingApp);
