#include "zkx/widgets/tool_widths.h"

#include <wx/toolbar.h>

#include <gtk/gtk.h>

namespace zkx {

namespace {

constexpr char kNarrowPaddingKey[] = "zkx-narrow-padding";

// The bar keeps the provider that narrows its tools, so that it can take it
// off again when it has room.
GtkStyleProvider* NarrowPaddingOf(GtkToolbar* native, bool make)
{
    auto* narrow = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(native), kNarrowPaddingKey));
    if (narrow == nullptr && make) {
        narrow = gtk_css_provider_new();
        gtk_css_provider_load_from_data(
            narrow, "button { padding-left: 1px; padding-right: 1px; border-left-width: 0; border-right-width: 0; }",
            -1, nullptr);
        g_object_set_data_full(G_OBJECT(native), kNarrowPaddingKey, narrow, g_object_unref);
    }
    return narrow ? GTK_STYLE_PROVIDER(narrow) : nullptr;
}

// A style provider reaches only the widget it is given: the button inside
// each tool, not the tool or the bar.
template <typename Step>
void ForEachToolButton(GtkToolbar* native, Step step)
{
    const int count = gtk_toolbar_get_n_items(native);
    for (int i = 0; i < count; ++i) {
        GtkWidget* button = gtk_bin_get_child(GTK_BIN(gtk_toolbar_get_nth_item(native, i)));
        if (button != nullptr && GTK_IS_BUTTON(button)) {
            GtkStyleContext* style = gtk_widget_get_style_context(button);
            step(style);
            // The bar is measured right away, before the toolkit would
            // restyle the button by itself.
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            gtk_style_context_invalidate(style);
            G_GNUC_END_IGNORE_DEPRECATIONS
        }
    }
}

} // namespace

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
    GtkToolbar* native = toolBar.GTKGetToolbar();
    GtkStyleProvider* narrow = NarrowPaddingOf(native, true);
    ForEachToolButton(native, [&](GtkStyleContext* style) {
        gtk_style_context_add_provider(style, narrow, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    });
    toolBar.InvalidateBestSize();
}

void RestoreToolPadding(wxToolBar& toolBar)
{
    GtkToolbar* native = toolBar.GTKGetToolbar();
    GtkStyleProvider* narrow = NarrowPaddingOf(native, false);
    if (narrow == nullptr)
        return;
    ForEachToolButton(native, [&](GtkStyleContext* style) { gtk_style_context_remove_provider(style, narrow); });
    toolBar.InvalidateBestSize();
}

} // namespace zkx
