#pragma once

#include "feature_base/items/control_item.h"

#include <wx/timer.h>

class wxStatusBar;
namespace zkx {
class TipWindow;
}

// One tool of the main window's tool table on a layout, type "Tool": its
// picture and label; resting the mouse on it shows its tip after half a
// second and its long help in the frame's status bar, and a release over it
// runs the tool at the top-level window as its tool-bar button would; a
// tool that needs a drive is greyed and runs nothing on a document without
// one. A name no tool has (E1005) or a picture that does not load (E1102)
// leaves it not ok.
class ControlItemTool : public ControlItem {
public:
    static constexpr int kTipTimerId = 6001;
    static constexpr int kTipDelayMs = 500;
    static constexpr int kHoverFrameWidth = 2;

    ControlItemTool(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                    const wxPoint& pos, const wxSize& size, long style, const wxString& name);
    ~ControlItemTool() override;

    bool ShowsDeviceValue() const override { return false; }
    // Only the place: a tool keeps its size.
    void ApplyLayout(double scale, int originX, int originY) override;

    void HideTip();
    void ShowStatusText();
    void ClearStatusText();

    int GetCommandId() const { return commandId_; }
    bool IsHovered() const { return hoverCount_ > 0; }
    zkx::TipWindow* GetTipWindow() const { return tip_; }
    const wxTimer& GetTipTimer() const { return tipTimer_; }

protected:
    void PaintItem(wxDC& dc) override;

private:
    void OnMouse(wxMouseEvent& event);
    void OnTipTimer(wxTimerEvent& event);
    wxStatusBar* FrameStatusBar() const;

    int commandId_ = -1;
    int hoverCount_ = 0;
    wxString tipText_;
    wxString statusText_;
    wxTimer tipTimer_;
    bool statusShown_ = false;
    zkx::TipWindow* tip_ = nullptr;

    wxDECLARE_ABSTRACT_CLASS(ControlItemTool);
};
