/*
 * Shows one schematic layout in a dialog and handles the commands of its items there. The
 * constructor makes the pane first, because the title needs the layout's name, then sets size and
 * stored window state, and last binds the command handler. A command is read by ReadDialogCommand
 * and becomes a request to the window table, with this dialog as parent and the same document;
 * what is not understood ends here.
 */
#include "app/panes/schematic_dialog.h"

#include "app/panes/schematic_dialog_rules.h"
#include "app/panes/pane_texts.h"
#include "app/panes/schematic_main_panel.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "zk/app/app_services.h"
#include "zk/log/run_log.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/widgets/command_event.h"

#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(SchematicDialog, wxDialog);

SchematicDialog::SchematicDialog(InverterDocument* document, const std::wstring& layoutFile, wxWindow* parent,
                                 wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                                 long style, const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name), document_(document)
{
    zkx::SetAppIcon(this);
    CreatePanel(layoutFile);
    if (title.empty()) {
        const wxString documentTitle = document_ != nullptr ? document_->GetTitle() : wxString();
        SetTitle(documentTitle + " - " + panel_->GetName() + " : " + zk::CurrentAppServices().GetDisplayName());
    }
    // This replaces the size passed to the constructor. It has to come before the restore, or it
    // would undo the size the user left.
    SetSize(kWidth, kHeight);
    zkx::RestoreWindowState(this);
    Bind(zkxEVT_COMMAND, &SchematicDialog::OnCommand, this);
}

SchematicDialog::~SchematicDialog()
{
    // Saved first, while the window still has its place and size.
    zkx::SaveWindowState(this);
    // The items leave the document before the windows go.
    panel_->SetDocument(nullptr);
}

void SchematicDialog::CreatePanel(const std::wstring& layoutFile)
{
    panel_ = new SchematicMainPanel(L"schematics/" + layoutFile, document_, this, "panel");
    // Panes are made hidden for the main window to dock; here the dialog
    // is their place.
    panel_->Show();
    // The host can be a scrolled window around the pane, and then it has to be shown as well. It
    // is also what the sizer below must hold, not the pane.
    panel_->GetHostWindow()->Show();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel_->GetHostWindow(), 1, wxEXPAND);
    SetSizer(sizer);
    panel_->SetFocus();
    // "dialog" is the toolkit's default name for a dialog. Only that one is replaced; a name
    // chosen by the caller, such as "frame", stays.
    if (GetName() == "dialog")
        SetName("Schematic");
}

void SchematicDialog::OnCommand(zkxCommandEvent& event)
{
    // Consumed whatever it says: nothing of a dialog reaches the main window.
    const std::wstring text = event.GetString().ToStdWstring();
    const schematic::DialogCommand command = schematic::ReadDialogCommand(text);
    WindowRequest request;
    // The next dialog gets the same document and lies over this one, so nested layouts stack up.
    request.document = document_;
    request.parent = this;
    request.name = "frame";
    switch (command.kind) {
    case schematic::DialogCommand::Kind::kNone:
        // A layout is outside input: say where a refused link came from.
        if (command.leavesFolder)
            zk::LogMessage(zkx::texts::schematic_pane::IgnoredCommand.Format2(panel_->GetLayoutPath(), text));
        return;
    case schematic::DialogCommand::Kind::kParameter:
        request.group = command.group;
        CurrentWindowMakers().RunDialog(WindowKey::ParameterDialog, request);
        return;
    case schematic::DialogCommand::Kind::kSchematic:
        request.path = command.file;
        CurrentWindowMakers().RunDialog(WindowKey::SchematicDialog, request);
        return;
    }
}
