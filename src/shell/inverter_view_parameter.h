#pragma once

#include <wx/docview.h>

#include <cstdint>

// The view of one parameter frame, in one of the parameter frame's modes.
class InverterViewParameter : public wxView {
public:
    enum FrameType : int32_t { Parameters = 0, ParametersAdmin = 1, MmiAdmin = 3 };

    explicit InverterViewParameter(int32_t mode = 0) : mode_(mode) {}

    int32_t GetMode() const { return mode_; }

    bool OnCreate(wxDocument* document, long flags) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView* sender, wxObject* hint) override;
    bool OnClose(bool deleteWindow) override;

private:
    int32_t mode_;
    // Passed on to the parameter frame as it is.
    int32_t secondValue_ = -1;

    wxDECLARE_DYNAMIC_CLASS(InverterViewParameter);
};

// Made and created for the document; the caller adds it to the document.
InverterViewParameter* CreateParameterView(wxDocument* document, int32_t mode);
