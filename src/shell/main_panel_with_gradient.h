#pragma once

#include "shell/main_panel.h"
#include "zkx/controls/draw_helpers.h"

#include <cstdint>

class wxScrolledWindow;
class wxSizer;

// A pane with the common look: a grey gradient over the top 400 pixels,
// plain below, a raised frame around the content sizer, and optionally its
// own scrolled host window, which is then what the main window docks.
class MainPanelWithGradient : public MainPanel, public zkx::BackgroundPainter {
public:
    static const wxColour kGradientTop;
    static const wxColour kGradientBottom;
    static const wxColour kBackground;
    static constexpr int kGradientHeight = 400;

    MainPanelWithGradient() = default;
    // With scrolled 1 the pane is built inside a new scrolled window, a
    // child of the parent named "panel".
    MainPanelWithGradient(InverterDocument* document, wxWindow* parent, wxWindowID id, int32_t scrolled,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = 0, const wxString& name = wxPanelNameStr);

    wxWindow* GetHostWindow() override;
    // With its own scrolled window, that window goes and takes the pane with it.
    bool Destroy() override;
    void PaintChildBackground(wxDC& dc, const wxRect& area) override;

    bool IsScrolled() const { return scrolled_ == 1; }

protected:
    wxSizer* contentSizer_ = nullptr;

private:
    static wxWindow* MakeHost(wxWindow* parent, int32_t scrolled);
    void OnPaint(wxPaintEvent& event);
    void OnHostPaint(wxPaintEvent& event);
    void PaintGradient(wxDC& dc, const wxPoint& offset);

    int32_t scrolled_ = 0;

    wxDECLARE_ABSTRACT_CLASS(MainPanelWithGradient);
    wxDECLARE_EVENT_TABLE();
};

// A pane's bold title: the parent's font 1.2 times as large, weight 700.
wxWindow* CreateTitleLabel(wxWindow* parent, const wxString& text);
