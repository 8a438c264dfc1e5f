#pragma once

#include <wx/docview.h>

// The view every device or file document is shown through: it attaches the
// document to a main window. Its close is the document's close.
class InverterViewMain : public wxView {
public:
    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnChangeFilename() override;
    // After the document agreed to close, the main window stays without it.
    bool Close(bool deleteWindow = true) override;

private:
    wxDECLARE_DYNAMIC_CLASS(InverterViewMain);
};
