#include "zkx/draw/sizer_items.h"

#include <wx/sizer.h>
#include <wx/window.h>

namespace zkx {

wxSizerItem* AddToSizerWithMinSize(wxSizer* sizer, wxWindow* control, int flags, int minWidth, int minHeight)
{
    if (!sizer || !control)
        return nullptr;
    wxSizerItem* item = sizer->Add(control, 0, flags, 5);
    if (!item)
        return nullptr;
    // On an item that holds a window this sets the window's minimum too.
    item->SetMinSize(minWidth, minHeight);
    return item;
}

} // namespace zkx
