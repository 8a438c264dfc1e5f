#include "app/dravikpc_app.h"

#include "app/main_frame.h"

wxIMPLEMENT_APP(DRAVIKpc);

bool DRAVIKpc::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    SetAppName("dravikpc");
    SetAppDisplayName("Inverter");

    auto* frame = new MainFrame(GetAppDisplayName());
    frame->Show();
    return true;
}
