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

void NarrowToolPadding(wxToolBar& toolBar)
{
    GtkCssProvider* narrow = gtk_css_provider_new();
    gtk_css_provider_load_from_data(
        narrow, "button { padding-left: 1px; padding-right: 1px; border-left-width: 0; border-right-width: 0; }", -1,
        nullptr);
    GtkToolbar* native = toolBar.GTKGetToolbar();
    const int count = gtk_toolbar_get_n_items(native);
    for (int i = 0; i < count; ++i) {
        // A style provider reaches only the widget it is given: the button
        // inside each tool, not the tool or the bar.
        GtkWidget* button = gtk_bin_get_child(GTK_BIN(gtk_toolbar_get_nth_item(native, i)));
        if (button != nullptr && GTK_IS_BUTTON(button))
            gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(narrow),
                                           GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    g_object_unref(narrow);
    toolBar.InvalidateBestSize();
}

} // namespace zkx
