#pragma once

// The file commands of an oscilloscope wherever it is shown: save the
// recording as a scope data file, export it as text, add a comment. The
// items go into any menu; the handlers are bound on the owner's top-level
// window while the object lives and removed from that same window. Each
// handler asks its question first and then runs a part of its own, which
// tests call directly.

#include "shell/window_makers.h"
#include "scope/model/scope_file_commands.h"

#include <wx/event.h>
#include <wx/string.h>
#include <wx/weakref.h>

class InverterDocument;
class wxMenu;
class wxWindow;
namespace zkx {
class ScopeData;
}

// The chosen path with the filter's extension when it had none; "" when
// that completed name is a file the person would not replace (the dialog
// asked about the name it returned, not about the completed one).
wxString CompletedSavePath(wxWindow* owner, const wxString& chosen, const wxString& extension,
                           const wxString& title);

class ScopeFileMenu : public wxEvtHandler, public PaneMenuHandler {
public:
    ~ScopeFileMenu() override;

    void SetDocument(InverterDocument* document) { document_ = document; }
    wxMenu* CreateMenu(wxMenu* menu) override { return AppendItems(kind_, document_, menu); }

    // Writes the scope data file; the document reports its own failures.
    bool SaveScopeDataTo(const wxString& path);
    // Writes the text export with the filter's separator; a failure is
    // reported. False too without samples to export.
    bool ExportDataTo(const wxString& path, int filter);
    // The recording's comment, counted as a change.
    void SetCommentText(const wxString& text);

protected:
    ScopeFileMenu(scope::ScopeKind kind, wxWindow* owner, InverterDocument* document);
    // The menu given, else a new one, with the file commands.
    static wxMenu* AppendItems(scope::ScopeKind kind, InverterDocument* document, wxMenu* menu);

private:
    void OnSaveScopeData(wxCommandEvent& event);
    void OnExportData(wxCommandEvent& event);
    void OnAddComment(wxCommandEvent& event);
    void OnUpdateSaveOrExport(wxUpdateUIEvent& event);
    zkx::ScopeData* Recording() const;

    scope::ScopeKind kind_;
    wxWindow* owner_;
    InverterDocument* document_;
    wxWeakRef<wxWindow> boundTopLevel_;
};
