#pragma once

// The modal dialogs that the main window's commands open, standing in
// until their subsystems land: each shows its caption, the document's name
// and a Close button. SchematicDialog already shows the schematic pane.

#include <wx/dialog.h>

#include <string>

class InverterDocument;
class SchematicMainPanel;

class StandInDialog : public wxDialog {
public:
    StandInDialog(wxWindow* parent, const wxString& caption, const wxString& documentName, const wxString& name);

protected:
    // Builds the layout once the subclass added its content (none: null).
    void Arrange(wxWindow* content);

private:
    wxString documentName_;
};

// The parameters of one filter group.
class ParameterDialog : public StandInDialog {
public:
    ParameterDialog(InverterDocument* document, int filterGroup, wxWindow* parent, const wxString& title,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    const wxString& name = "frame");

    int GetFilterGroup() const { return filterGroup_; }

private:
    int filterGroup_;
};

// One schematic layout with the document's values.
class SchematicDialog : public StandInDialog {
public:
    SchematicDialog(InverterDocument* document, const std::wstring& schematicFile, wxWindow* parent, wxWindowID id,
                    const wxString& title, const wxPoint& position, const wxSize& size, long style,
                    const wxString& name);
    ~SchematicDialog() override;

    SchematicMainPanel* GetPane() const { return pane_; }

private:
    SchematicMainPanel* pane_;
};

// The payback add-on; its document is the parent window's.
class ATBAmortisationDialog : public StandInDialog {
public:
    ATBAmortisationDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE, const wxString& name = "frame");
};

class SelfCommissioningDialog : public StandInDialog {
public:
    SelfCommissioningDialog(InverterDocument* document, wxWindow* parent);
};

// The self-commissioning wizard for the document, modally; nothing without one.
void RunSelfCommissioning(InverterDocument* document, wxWindow* parent);
