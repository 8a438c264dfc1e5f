#pragma once

#include <wx/dialog.h>

#include <string>

class InverterDocument;
class SchematicMainPanel;
class zkxCommandEvent;

// One layout of the "schematics" folder with the document's values, in a
// modal dialog of 850 x 600 that comes back where the user left it. Its
// items' commands stop here: "parameter(n)" opens that group's parameters
// and "schematic(f)" a further layout, each modally over this one; every
// other command is swallowed.
class SchematicDialog : public wxDialog {
public:
    static constexpr int kWidth = 850;
    static constexpr int kHeight = 600;
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                                   wxRESIZE_BORDER | wxCLIP_CHILDREN;

    // The file is relative to the "schematics" folder; an empty title
    // becomes "document - layout name : program".
    SchematicDialog(InverterDocument* document, const std::wstring& layoutFile, wxWindow* parent, wxWindowID id,
                    const wxString& title, const wxPoint& position = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = kStyle, const wxString& name = "frame");
    ~SchematicDialog() override;

    SchematicMainPanel* GetPane() const { return panel_; }
    InverterDocument* GetDocument() const { return document_; }

private:
    void CreatePanel(const std::wstring& layoutFile);
    void OnCommand(zkxCommandEvent& event);

    InverterDocument* document_;
    SchematicMainPanel* panel_ = nullptr;

    wxDECLARE_ABSTRACT_CLASS(SchematicDialog);
};
