#pragma once

// The context menu of control items in a pane or frame: the item under the
// mouse gets its selection frame and the menu "Add to sidebar", which puts
// the item's value on the main window's side bar.

#include <vector>

class ControlItem;
class wxPoint;
class wxWindow;

inline constexpr int kAddItemToSideBarId = 6001;

// The first item, in order, whose rectangle in its parent holds the point
// (in that parent's client coordinates); -1 for none.
int FindControlItemAt(const std::vector<ControlItem*>& items, const wxPoint& at);

// Shows the item's selection frame and the menu, owned by owner, at the
// mouse; returns when the menu has closed, with the frame gone.
void ShowAddToSideBarMenu(wxWindow* owner, ControlItem& item);

// Posts add2sidebar with the item's "valueid" to the outermost top-level
// window above from.
void PostItemToSideBar(wxWindow* from, const ControlItem& item);
