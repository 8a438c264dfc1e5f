#include "zkx/app_ui/draw_now.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

namespace {

// What the windows leave for idle time (a list's row positions, a style
// set before the native widget was realized), without idle events.
void CatchUpInternalState(wxWindow& window)
{
    window.OnInternalIdle();
    for (wxWindow* child : window.GetChildren())
        CatchUpInternalState(*child);
}

} // namespace

void zkx::DrawShownWindowsNow()
{
    for (wxWindow* top : wxTopLevelWindows) {
        GtkWidget* widget = top->GetHandle();
        GdkWindow* native = widget ? gtk_widget_get_window(widget) : nullptr;
        GdkFrameClock* clock = native ? gdk_window_get_frame_clock(native) : nullptr;
        if (!top->IsShown() || clock == nullptr)
            continue;
        CatchUpInternalState(*top);
        // The frame clock's own phases restyle and lay out; it runs them
        // only from the event loop, which the caller must not enter.
        g_signal_emit_by_name(clock, "update");
        g_signal_emit_by_name(clock, "layout");
        top->Update();
    }
}
