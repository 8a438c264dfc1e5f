#pragma once

#include "zk/controls/connection_lamp.h"

#include <wx/icon.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <array>
#include <vector>

class wxFrame;
class wxGauge;
class wxStaticBitmap;
class wxTextCtrl;

namespace zkx {

// A frame's status bar: the text field, field controls put up on demand, and
// in the last field the connection lamp with its tool tip and activity blink.
class StatusBar : public wxStatusBar {
public:
    static constexpr int kLampFieldWidth = 72;
    static constexpr int kGaugeId = 6044;

    explicit StatusBar(wxFrame* parent);
    ~StatusBar() override;

    // The lamp's tool tip goes on at the first idle time.
    void OnInternalIdle() override;

    void SetConnectionState(int32_t state);
    int32_t GetConnectionState() const { return lamp_.GetConnectionState(); }
    int32_t GetShownState() const { return lamp_.GetShownState(); }
    void SignalActivity();

    // Created on first use; nothing when another kind of child has the id.
    wxTextCtrl* GetFieldTextCtrl(wxWindowID id);
    wxTextCtrl* FindFieldTextCtrl(wxWindowID id) const;
    wxGauge* GetFieldGauge();
    // A field text as wide as its text: created on first use, its width
    // following each new text.
    wxTextCtrl* ShowFieldText(wxWindowID id, const wxString& text);
    void RemoveFieldControl(wxWindowID id);

    wxStaticBitmap* GetConnectionIcon() const { return icon_; }
    // The text the lamp's tool tip shows now: none before the first idle.
    wxString GetLampToolTip() const;
    // The field ids left to right, for tests and layout.
    std::vector<wxWindowID> GetFieldControlIds() const;

private:
    struct FieldControl {
        wxWindowID id;
        int width;
    };

    void Apply(const zk::ConnectionLamp::Effect& effect);
    void AddFieldControl(wxWindowID id, int width);
    void UpdateFieldWidths();
    void LayoutFieldControls();
    void OnSize(wxSizeEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxTimer timer_;
    wxStaticBitmap* icon_ = nullptr;
    zk::ConnectionLamp lamp_;
    const wxBitmap& Lamp(int32_t state);
    std::array<wxBitmap, 4> icons_;
    std::vector<FieldControl> fieldControls_;
    // A tool tip under the pointer while the window maps has the toolkit
    // ask the display where the pointer is; the answers let the first paint
    // of the whole frame in before the first idle. Until then none is set.
    bool toolTipAllowed_ = false;
};

} // namespace zkx
