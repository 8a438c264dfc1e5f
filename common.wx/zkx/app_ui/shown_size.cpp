#include "zkx/app_ui/shown_size.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace zkx {

wxSize ShownSize(const wxWindow& window)
{
    const wxSize laidOut = window.GetSize();
    GtkWidget* widget = window.GetHandle();
    if (widget == nullptr || !GTK_IS_WINDOW(widget) || !gtk_widget_get_mapped(widget))
        return laidOut;
    // The window system's size is known as soon as its notice came; the
    // frame the toolkit adds stays as it was.
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    return laidOut + wxSize(width - gtk_widget_get_allocated_width(widget),
                            height - gtk_widget_get_allocated_height(widget));
}

} // namespace zkx
