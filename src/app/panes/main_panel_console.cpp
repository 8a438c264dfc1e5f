/*
 * Shows the run log in a list and keeps it up to date by event. The constructor builds the list,
 * registers for notices and then fills it; a notice goes to OnLogUpdate, which queues one
 * UpdateList for after the current event. UpdateList asks the log just for the lines beyond those
 * the list has counted.
 */
#include "app/panes/main_panel_console.h"

#include "app/panes/console_line_list.h"
#include "app/panes/pane_texts.h"
#include "zk/log/run_log.h"
#include "zkx/console/console_panels.h"
#include "zkx/controls/draw_helpers.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(MainPanelConsole, MainPanelWithGradient);

wxBEGIN_EVENT_TABLE(MainPanelConsole, MainPanelWithGradient)
    EVT_TEXT_ENTER(zkx::kConsoleLinesChangedId, MainPanelConsole::OnLogUpdate)
wxEND_EVENT_TABLE()

MainPanelConsole::MainPanelConsole(InverterDocument* /*document*/, wxWindow* parent, wxWindowID id,
                                   const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : MainPanelWithGradient(nullptr, parent, id, 0, pos, size, style, name)
{
    constexpr int kBorder = 40;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxWindow* title = CreateTitleLabel(this, zkx::texts::console::Title.GetText());
    sizer->AddSpacer(kBorder);
    sizer->Add(title, 0, wxLEFT | wxRIGHT, kBorder);
    sizer->AddSpacer(zkx::GetTextSize(title, "M").y);
    list_ = new ConsoleLineList(this);
    sizer->Add(list_, 1, wxALL | wxEXPAND, kBorder);
    SetSizer(sizer);
    // Registered first: a line another thread logs meanwhile still arrives.
    zkx::RegisterConsolePanel(this);
    FillList();
}

MainPanelConsole::~MainPanelConsole()
{
    // Ends the notices before the window itself is torn down.
    zkx::UnregisterConsolePanel(this);
}

void MainPanelConsole::FillList()
{
    // Counting from 0 asks for every line the log still holds.
    list_->Fill(zk::GetLogLinesAfter(0));
}

void MainPanelConsole::OnLogUpdate(wxCommandEvent&)
{
    // Every line queues a notice; a burst of them rereads the log once.
    if (updateQueued_)
        return;
    updateQueued_ = true;
    CallAfter(&MainPanelConsole::UpdateList);
}

void MainPanelConsole::UpdateList()
{
    // Cleared before the log is read, so a notice from then on queues a fresh update.
    updateQueued_ = false;
    list_->Update(zk::GetLogLinesAfter(list_->GetLogged()));
}
