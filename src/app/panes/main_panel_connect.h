#pragma once

#include "shell/main_panel.h"

// The message shown in the middle of the main window while a drive is
// being connected: which device, through which port. Built inside its own
// scrolled window, which is what the main window docks; its size never
// changes after it was built.
class MainPanelConnect : public MainPanel {
public:
    MainPanelConnect() = default;
    MainPanelConnect(InverterDocument* document, wxWindow* mainWindow, wxWindowID id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                     const wxString& name = wxPanelNameStr);

    void RefreshValues() override {}
    wxWindow* GetHostWindow() override { return GetParent(); }
    // The scrolled window goes and takes the pane with it.
    bool Destroy() override;

private:
    static wxWindow* MakeHost(wxWindow* mainWindow);
    void Build();

    wxDECLARE_DYNAMIC_CLASS(MainPanelConnect);
};

// The text under the title for the document's port; empty without document.
wxString ConnectMessage(const InverterDocument* document);
