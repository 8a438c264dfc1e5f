#pragma once

class wxButton;
class wxMenu;
class wxMenuItem;
class wxWindow;

namespace zkx {

// A standard button or menu entry that carries the program's own stock
// label (and for menus its help string and accelerator), never the toolkit's.
wxButton* CreateStockButton(wxWindow* parent, int id);
wxMenuItem* AppendStockMenuItem(wxMenu* menu, int id);

} // namespace zkx
