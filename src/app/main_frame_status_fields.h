#pragma once

// The toolkit's weak reference header leaves out the standard traits it
// uses; the object header brings them.
#include <wx/object.h>
#include <wx/weakref.h>

class MainFrame;
class wxMouseEvent;
class wxTextCtrl;

// The two status-bar fields of the main window a double click acts on: the
// manual field opens the control pane, the access-level field the
// access-level dialog. Each field is bound once, however often the document
// updates the bar.
class MainFrameStatusFields {
public:
    static constexpr int kAccessLevelFieldId = 6047;

    explicit MainFrameStatusFields(MainFrame& frame) : frame_(frame) {}
    MainFrameStatusFields(const MainFrameStatusFields&) = delete;
    MainFrameStatusFields& operator=(const MainFrameStatusFields&) = delete;

    // The document's manual field, where the bar shows one.
    void BindManualField(wxTextCtrl* field);
    // The current access level's name; no field where the user can go no
    // higher than User.
    void ShowAccessLevelField();

private:
    void BindOnce(wxTextCtrl* field, wxWeakRef<wxTextCtrl>& bound,
                  void (MainFrameStatusFields::*handler)(wxMouseEvent&));
    void OnManualFieldDoubleClick(wxMouseEvent& event);
    void OnAccessLevelFieldDoubleClick(wxMouseEvent& event);

    MainFrame& frame_;
    wxWeakRef<wxTextCtrl> boundManualField_;
    wxWeakRef<wxTextCtrl> boundAccessLevelField_;

    // The tests count how often a field reaches its handler.
    friend struct MainFrameTestAccess;
};
