#pragma once

// The drive's simulation values in the main window's pane "Simulation", in
// columns, with a button bar that switches the drive's simulation mode on
// and off. The main window's refresh timer reads the values again on every
// tick; the buttons follow the document's link within one tick of their own.

#include "feature_base/panes/main_panel_with_control_items.h"
#include "zkx/threads/reply_target.h"

#include <wx/panel.h>
#include <wx/timer.h>

class wxButton;

class SimulationPanel : public wxPanel {
public:
    static constexpr int kInitId = 6100;
    static constexpr int kResetId = 6101;
    static constexpr int kTimerId = 6102;
    static constexpr int kTimerMs = 200;

    SimulationPanel(InverterDocument* document, wxWindow* parent, const wxString& name);
    ~SimulationPanel() override;

    virtual void SetDocument(InverterDocument* document);
    zkx::ReplyToken GetReplyToken() const { return replies_.GetToken(); }

private:
    void OnInit(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void EnableButtons();

    InverterDocument* document_;
    wxButton* init_ = nullptr;
    wxButton* reset_ = nullptr;
    wxTimer timer_;
    // The replies end here: the panel shows no result.
    wxEvtHandler replySink_;
    zkx::ReplyTarget replies_{replySink_};

    wxDECLARE_ABSTRACT_CLASS(SimulationPanel);
};

class SimulationMainPanel : public MainPanelWithControlItems {
public:
    SimulationMainPanel() = default;
    SimulationMainPanel(InverterDocument* document, wxWindow* parent, const wxString& name = "panel");

    bool UsesRefreshTimer() const override { return true; }
    void SetDocument(InverterDocument* document) override;
    SimulationPanel* GetButtonBar() const { return buttons_; }

private:
    void CreateControls();

    SimulationPanel* buttons_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(SimulationMainPanel);
};
