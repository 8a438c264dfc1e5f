#pragma once

#include "shell/main_panel_with_gradient.h"

class ConsoleLineList;

// The run log shown during batch runs, one row per logged line, error
// lines in red. Registered with the log from construction to destruction.
class MainPanelConsole : public MainPanelWithGradient {
public:
    MainPanelConsole() = default;
    // The document is ignored: the log belongs to the run.
    MainPanelConsole(InverterDocument* document, wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                     const wxString& name = wxPanelNameStr);
    ~MainPanelConsole() override;

    void RefreshValues() override {}
    void FillList();
    ConsoleLineList* GetList() const { return list_; }

private:
    void OnLogUpdate(wxCommandEvent& event);
    void UpdateList();

    ConsoleLineList* list_ = nullptr;
    bool updateQueued_ = false;

    wxDECLARE_DYNAMIC_CLASS(MainPanelConsole);
    wxDECLARE_EVENT_TABLE();
};
