/*
 * Compares the wanted text with the window's current tip and calls the toolkit only to remove,
 * replace or add one.
 */
#include "zkx/widgets/tool_tip_text.h"

#include <wx/tooltip.h>
#include <wx/window.h>

namespace zkx {

void SetToolTipIfChanged(wxWindow& window, const wxString& tip)
{
    const wxToolTip* current = window.GetToolTip();
    if (tip.empty()) {
        if (current != nullptr)
            window.UnsetToolTip();
    } else if (current == nullptr || current->GetTip() != tip) {
        window.SetToolTip(tip);
    }
}

} // namespace zkx
