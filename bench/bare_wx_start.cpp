// The toolkit's own start, the floor under every start of the main window:
// wx starts, shows one frame and ends at the frame's first idle moment.
// Timed from outside: to its exit (bench/batch_eol_run.sh), or to the line
// it prints at that idle moment (bench/batch_start_run.sh).
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>

namespace {

class BareApp : public wxApp {
public:
    bool OnInit() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "bare start");
        frame_->Show();
        // The last frame gone ends the main loop.
        Bind(wxEVT_IDLE, [this](wxIdleEvent&) {
            if (frame_ == nullptr)
                return;
            std::puts("first idle");
            std::fflush(stdout);
            frame_->Destroy();
            frame_ = nullptr;
        });
        return true;
    }

private:
    wxFrame* frame_ = nullptr;
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BareApp);

int main(int argc, char** argv)
{
    return wxEntry(argc, argv);
}
