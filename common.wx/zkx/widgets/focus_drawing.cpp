/*
 * Draws the focus cue and puts a drawing context back as it was found. The cue itself is drawn
 * between a save and a restore, the pattern other painting code can follow with the same pair. The
 * saved state is a plain value with no tie to its context.
 */
#include "zkx/widgets/focus_drawing.h"

#include <wx/settings.h>

namespace zkx {

void DrawFocusRectangle(wxDC& dc, const wxRect& rect)
{
    // An empty or negative rectangle draws nothing and leaves the context untouched.
    if (rect.width <= 0 || rect.height <= 0)
        return;
    const DCState state = SaveDCState(dc);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT), 1, wxPENSTYLE_DOT));
    // Without a transparent brush, DrawRectangle would fill the inside and cover what is already
    // painted there.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
    RestoreDCState(dc, state);
}

DCState SaveDCState(const wxDC& dc)
{
    DCState state;
    state.pen = dc.GetPen();
    state.brush = dc.GetBrush();
    state.background = dc.GetBackground();
    state.font = dc.GetFont();
    state.textForeground = dc.GetTextForeground();
    state.textBackground = dc.GetTextBackground();
    state.backgroundMode = dc.GetBackgroundMode();
    state.logicalFunction = dc.GetLogicalFunction();
    return state;
}

void RestoreDCState(wxDC& dc, const DCState& state)
{
    // A context may have had no valid pen or brush when it was saved; the null object then takes
    // that place.
    dc.SetPen(state.pen.IsOk() ? state.pen : wxNullPen);
    dc.SetBrush(state.brush.IsOk() ? state.brush : wxNullBrush);
    // An invalid background or font is not passed on, so the context keeps the one it has now.
    if (state.background.IsOk())
        dc.SetBackground(state.background);
    if (state.font.IsOk())
        dc.SetFont(state.font);
    dc.SetTextForeground(state.textForeground);
    dc.SetTextBackground(state.textBackground);
    dc.SetBackgroundMode(state.backgroundMode);
    dc.SetLogicalFunction(state.logicalFunction);
}

} // namespace zkx
