/*
 * Equips a frame with a menu bar, switches two of its items by the state of the recording, and
 * lays a scrolling settings column beside the diagram. Nothing is stored here: what must outlive a
 * call sits in the handlers bound to the frame and the column. The commands are looked up in the
 * frame's own bar, so switching them has an effect only once a bar is set.
 */
#include "scope/scope_frame_parts.h"

#include "scope/model/scope_file_commands.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/scope/scope_data.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <utility>

void SetScopeFrameMenuBar(wxFrame& frame, wxMenu* scopeMenu, const wxString& title,
                          std::function<void()> copyDiagram)
{
    namespace app = zkx::texts::application;
    // The menus pass to the bar and the bar to the frame, which deletes them.
    scopeMenu->Append(scope_frame_ids::kExit, app::FileExitWindow.GetText(), app::HelpFileExitWindow.GetText());
    auto* edit = new wxMenu;
    edit->Append(scope_frame_ids::kCopy, app::EditCopy.GetText(), app::HelpEditCopy.GetText());
    auto* bar = new wxMenuBar;
    bar->Append(scopeMenu, title);
    bar->Append(edit, app::Edit.GetText());
    frame.SetMenuBar(bar);
    // copyDiagram must hold a callable; an empty one throws when Copy is chosen.
    frame.Bind(
        wxEVT_MENU, [copy = std::move(copyDiagram)](wxCommandEvent&) { copy(); }, scope_frame_ids::kCopy);
    frame.Bind(
        wxEVT_MENU, [&frame](wxCommandEvent&) { frame.Close(false); }, scope_frame_ids::kExit);
}

void EnableEndedRecordingCommands(wxFrame& frame, const zkx::ScopeData* data)
{
    wxMenuBar* bar = frame.GetMenuBar();
    if (bar == nullptr)
        return;
    // No recording at all counts as not ended, so both commands are greyed.
    const bool ended = data != nullptr && data->GetState() == zkx::ScopeData::eScopePaused;
    // wxMenuBar::Enable asserts on an id the bar lacks, hence the search first.
    for (const int id : {scope::command_id::kExportData, scope::command_id::kSaveScopeData})
        if (bar->FindItem(id) != nullptr)
            bar->Enable(id, ended);
}

wxSize PlaceBesideDiagram(wxFrame& frame, wxWindow* controlPanel, wxWindow* diagram)
{
    // A laptop's screen is lower than the column: it scrolls, so its last
    // buttons stay within reach instead of being squeezed away.
    auto* column = new wxScrolledWindow(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL, "settings");
    controlPanel->Reparent(column);
    auto* columnSizer = new wxBoxSizer(wxVERTICAL);
    columnSizer->Add(controlPanel, 1, wxEXPAND);
    column->SetSizer(columnSizer);
    column->SetScrollRate(0, 10);
    const wxSize content = controlPanel->GetBestSize();
    // The full height as minimum makes the fit below count the whole column.
    column->SetMinSize(content);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(column, 0, wxEXPAND | wxALL, 0);
    sizer->Add(diagram, 1, wxEXPAND | wxALL, 0);
    controlPanel->Show();
    diagram->Show();
    frame.SetSizerAndFit(sizer);
    const wxSize fitted = frame.GetSize();
    // Fitted to the whole column; lower than that, the column scrolls, and
    // only then its scroll bar takes room beside the settings, from the
    // diagram.
    column->SetMinSize({content.x, -1});
    frame.SetMinSize(fitted);
    column->Bind(wxEVT_SIZE, [column, controlPanel](wxSizeEvent& event) {
        event.Skip();
        const wxSize settings = controlPanel->GetBestSize();
        // With settings 300 wide and 600 high and a scroll bar of 17, a column 500 high asks for
        // 317, one 600 high for 300.
        const int bar = column->GetClientSize().y < settings.y ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, column) : 0;
        // Laying out sizes the column again; stopping at an unchanged width keeps that from going
        // round forever.
        if (column->GetMinSize().x == settings.x + bar)
            return;
        column->SetMinSize({settings.x + bar, -1});
        // Deferred until this size event is done; a column destroyed meanwhile drops the call.
        column->CallAfter([column] { column->GetParent()->Layout(); });
    });
    return fitted;
}
