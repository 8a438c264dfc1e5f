/*
 * Rebuilds a frame's Help menu from a list of manual files and turns a chosen item back into its
 * file by its id. Set removes the old bindings and menu before it stores the new list, which
 * OnManual then looks up.
 */
#include "shell/manuals_menu.h"

#include "shell/frame_dialogs.h"
#include "zk/restext/library_texts.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/utils.h>

ManualsMenu::ManualsMenu(wxFrame& frame, int manualsId, int firstId)
    : frame_(frame), manualsId_(manualsId), firstId_(firstId)
{
}

void ManualsMenu::Set(const wxArrayString& manuals)
{
    namespace texts = zkx::texts::application;
    wxMenuBar* menuBar = frame_.GetMenuBar();
    if (menuBar == nullptr)
        return;
    // Runs before manuals_ is replaced, since the old count tells which ids are bound.
    for (size_t n = 0; n < manuals_.size(); ++n)
        frame_.Unbind(wxEVT_MENU, &ManualsMenu::OnManual, this, firstId_ + static_cast<int>(n));
    const int helpAt = menuBar->FindMenu(texts::Help.GetText());
    // Remove hands the menu to the caller, so it is deleted here, submenu included.
    if (helpAt != wxNOT_FOUND)
        delete menuBar->Remove(static_cast<size_t>(helpAt));
    manuals_ = manuals;
    if (manuals_.empty())
        return;
    auto* list = new wxMenu;
    for (size_t n = 0; n < manuals_.size(); ++n) {
        const int id = firstId_ + static_cast<int>(n);
        const wxString label = fullPathLabels_ ? manuals_[n] : wxFileName(manuals_[n]).GetFullName();
        list->Append(id, label, label);
        frame_.Bind(wxEVT_MENU, &ManualsMenu::OnManual, this, id);
    }
    auto* help = new wxMenu;
    help->Append(manualsId_, texts::HelpManuals.GetText(), list, wxString());
    menuBar->Append(help, texts::Help.GetText());
}

void ManualsMenu::OnManual(wxCommandEvent& event)
{
    const int n = event.GetId() - firstId_;
    // With firstId_ 100 and three manuals, ids 100 to 102 pass.
    if (n < 0 || static_cast<size_t>(n) >= manuals_.size())
        return;
    wxBusyCursor busy;
    CurrentFrameDialogs().OpenInDefaultApplication(manuals_[n]);
}
