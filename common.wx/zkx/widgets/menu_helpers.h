#pragma once

// Menus and tool bars that follow the access level and the document:
// commands enabled wherever a frame shows them, items and whole menus shown
// or hidden, separators left standing by hidden items taken away.

#include <wx/menuitem.h>
#include <wx/string.h>

class wxFrame;
class wxMenu;
class wxMenuBar;

namespace zkx {

// The menu item with the id, and the tool bar's control with the id
// (through its own Enable) or else its tool.
void EnableCommand(wxFrame* frame, int id, bool enable);

// Shown: inserted once, right after the anchor in the anchor's menu, with a
// separator between them when asked; nothing without the anchor. Hidden:
// removed from whichever menu holds it.
void ShowMenuItemAfter(bool show, wxMenuBar* menuBar, int anchorId, int itemId, const wxString& label,
                       const wxString& help, bool separatorBefore, wxItemKind kind = wxITEM_NORMAL);

// Leading, doubled and trailing separators; answers how many went.
int RemoveSurplusSeparators(wxMenu* menu);
// The same for the menu with the title; 0 without one.
int RemoveSurplusSeparators(wxMenuBar* menuBar, const wxString& title);

// Shown: the menu is inserted under the title right after (or before) the
// menu with the anchor title and returned; nothing when the title is there
// already or the anchor is not. Hidden: the menu with the title is taken out
// of the menu bar and returned for a later show.
wxMenu* ShowMenuAfter(bool show, wxFrame* frame, const wxString& anchorTitle, wxMenu* menu, const wxString& title);
wxMenu* ShowMenuBefore(bool show, wxFrame* frame, const wxString& anchorTitle, wxMenu* menu, const wxString& title);

} // namespace zkx
