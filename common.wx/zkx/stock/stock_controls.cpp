#include "zkx/stock/stock_controls.h"

#include "zkx/stock/stock_items.h"

#include <wx/button.h>
#include <wx/menu.h>

namespace zkx {

wxButton* CreateStockButton(wxWindow* parent, int id)
{
    // OK, Cancel and Close show no mnemonic, like the toolkit's own buttons.
    const bool plain = id == wxID_OK || id == wxID_CANCEL || id == wxID_CLOSE;
    return new wxButton(parent, id, wxGetStockLabel(id, plain ? 0L : static_cast<long>(kStockWithMnemonic)));
}

wxMenuItem* AppendStockMenuItem(wxMenu* menu, int id)
{
    return menu->Append(id, wxGetStockLabel(id, kStockWithMnemonic | kStockWithAccelerator),
                        wxGetStockHelpString(id, kStockMenuClient));
}

} // namespace zkx
