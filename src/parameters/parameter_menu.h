#pragma once

// The menu every window of a document's parameter list shares: export, the
// data sets' copies and the compare commands. It carries out the compare
// commands itself; the others reach the grid of the window. Its handlers
// are bound on the owner's top-level window while it lives and removed
// from that same window, wherever the owner has gone since.

#include "shell/window_makers.h"

#include <wx/event.h>
#include <wx/weakref.h>

#include <string>

class InverterDocument;
class wxMenu;
class wxWindow;

class ParameterMenu : public wxEvtHandler, public PaneMenuHandler {
public:
    static constexpr int kDataSetsId = 6025;
    static constexpr int kCompareId = 6036;
    static constexpr int kCompareWithFileId = 6037;
    static constexpr int kCompareWithFactorySettingsId = 6038;
    static constexpr int kCompareOffId = 6039;

    ParameterMenu(wxWindow* owner, InverterDocument* document);
    ~ParameterMenu() override;

    void SetDocument(InverterDocument* document) { document_ = document; }
    InverterDocument* GetDocument() const { return document_; }

    // Export, the data sets' submenu when asked and the compare submenu when
    // asked; nothing for no menu.
    static void AppendItems(wxMenu* menu, bool compare, bool dataSets);
    // The menu given, else a new one, with compare and, for a Dravik
    // document, the data sets.
    static wxMenu* CreateMenu(InverterDocument* document, wxMenu* menu);
    wxMenu* CreateMenu(wxMenu* menu) override { return CreateMenu(document_, menu); }

private:
    void OnCompareWithFile(wxCommandEvent& event);
    void OnCompareWithFactorySettings(wxCommandEvent& event);
    void OnCompareOff(wxCommandEvent& event);
    void OnUpdateFactorySettings(wxUpdateUIEvent& event);
    void OnUpdateCompareOff(wxUpdateUIEvent& event);
    void ShowCompareError(const std::wstring& message) const;

    wxWindow* owner_;
    InverterDocument* document_;
    wxWeakRef<wxWindow> boundTopLevel_;
};
