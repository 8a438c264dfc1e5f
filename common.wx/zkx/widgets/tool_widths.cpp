#include "zkx/widgets/tool_widths.h"

#include <wx/toolbar.h>

#include <gtk/gtk.h>

namespace zkx {

void FitToolsToTheirLabels(wxToolBar& toolBar)
{
    GtkToolbar* native = toolBar.GTKGetToolbar();
    const int count = gtk_toolbar_get_n_items(native);
    for (int i = 0; i < count; ++i)
        gtk_tool_item_set_homogeneous(gtk_toolbar_get_nth_item(native, i), FALSE);
    toolBar.InvalidateBestSize();
}

} // namespace zkx
