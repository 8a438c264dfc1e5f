/*
 * A button that paints itself and treats the mouse capture as its pressed state. Pressing takes
 * the capture and repaints; releasing gives it back, repaints and, if the pointer is still inside,
 * queues a click. OnPaint reads the capture to choose flat or gradient bands, so every change of
 * capture has to be followed by a Refresh. The label is kept in label_, which painting, measuring
 * and GetDrawnCaptions share.
 */
#include "zkx/controls/gradient_button.h"

#include <wx/dcbuffer.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(wxGradientButton, wxWindow);

wxBEGIN_EVENT_TABLE(wxGradientButton, wxWindow)
    EVT_SIZE(wxGradientButton::OnSize)
    EVT_PAINT(wxGradientButton::OnPaint)
    EVT_ERASE_BACKGROUND(wxGradientButton::OnEraseBackground)
    EVT_LEFT_DOWN(wxGradientButton::OnLeftDown)
    EVT_LEFT_UP(wxGradientButton::OnLeftUp)
    EVT_MOUSE_CAPTURE_LOST(wxGradientButton::OnCaptureLost)
wxEND_EVENT_TABLE()

wxGradientButton::wxGradientButton(wxWindow* parent, wxWindowID, const wxString& label, const wxPoint&,
                                   const wxSize& size, long)
{
    // Only this constructor sets the six colours. After default construction and Create, the owner
    // has to supply them before the first paint.
    SetDefaultColours();
    Create(parent, label, size);
}

bool wxGradientButton::Create(wxWindow* parent, const wxString& label, const wxSize& size)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The window always gets kId and the default position; the id and position handed to the
    // constructor are not used. Clicks therefore carry 6001, and the owner places the button with
    // Move or a sizer.
    wxWindow::Create(parent, kId, wxDefaultPosition, size, wxBORDER_SIMPLE, "panel");
    SetDefaultStyle();
    label_ = label;
    return true;
}

void wxGradientButton::SetDefaultColours()
{
    normalTopStart_ = wxColour(132, 125, 132);
    normalTopEnd_ = wxColour(74, 69, 74);
    normalBottomStart_ = wxColour(0, 0, 0);
    normalBottomEnd_ = wxColour(57, 56, 57);
    pressedTop_ = wxColour(57, 56, 57);
    pressedBottom_ = wxColour(0, 0, 0);
}

void wxGradientButton::SetDefaultStyle()
{
    SetForegroundColour(*wxWHITE);
    SetBackgroundColour(*wxBLACK);
    SetFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).Bold()));
}

void wxGradientButton::SetLabel(const wxString& label)
{
    label_ = label;
    // Drops the cached best size so that the next layout measures the new text; the button does
    // not resize itself.
    InvalidateBestSize();
    Refresh();
}

wxSize wxGradientButton::DoGetBestSize() const
{
    int w = 0;
    int h = 0;
    GetTextExtent(label_, &w, &h);
    // Leaves 10 pixels left and right and 5 above and below, but at least 40 by 20: a text of 90
    // by 14 asks for 110 by 24.
    return wxSize(std::max(w + 20, 40), std::max(h + 10, 20));
}

std::vector<zkx::DrawnCaption> wxGradientButton::GetDrawnCaptions() const
{
    return {{{{label_, GetFont()}}, wxRect(GetClientSize())}};
}

void wxGradientButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    wxRect client(wxPoint(0, 0), GetClientSize());
    if (client.width < 1 || client.height < 1)
        return;
    const bool pressed = HasCapture();
    // The upper band is a third of the height, one pixel more when pressed. A client height of 24
    // splits into 8 and 16, or 9 and 15 when pressed; the lower band starts right after the upper
    // one.
    const wxRect top(client.x, client.y, client.width, client.height / 3 + (pressed ? 1 : 0));
    const wxRect bottom(client.x, top.GetBottom() + 1, client.width, client.height - top.height);
    if (pressed) {
        dc.SetPen(wxPen(pressedTop_));
        dc.SetBrush(wxBrush(pressedTop_));
        dc.DrawRectangle(top);
        dc.SetPen(wxPen(pressedBottom_));
        dc.SetBrush(wxBrush(pressedBottom_));
        dc.DrawRectangle(bottom);
    } else {
        dc.GradientFillLinear(top, normalTopStart_, normalTopEnd_, wxDOWN);
        dc.GradientFillLinear(bottom, normalBottomStart_, normalBottomEnd_, wxDOWN);
    }
    // The frame goes over the finished bands, so it has to come after them and before the label.
    dc.SetPen(wxPen(GetBackgroundColour()));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, client.width, client.height);
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    if (pressed)
        client.Offset(1, 1);
    dc.DrawLabel(label_, client, wxALIGN_CENTRE);
}

void wxGradientButton::OnSize(wxSizeEvent& event)
{
    Refresh();
    event.Skip();
}

// OnPaint covers the whole client area, so erasing first would only add flicker.
void wxGradientButton::OnEraseBackground(wxEraseEvent&) {}

void wxGradientButton::OnLeftDown(wxMouseEvent&)
{
    if (HasCapture())
        return;
    CaptureMouse();
    Refresh();
}

void wxGradientButton::OnLeftUp(wxMouseEvent& event)
{
    if (!HasCapture())
        return;
    // The capture goes before Refresh, or the button would still be painted pressed.
    ReleaseMouse();
    Refresh();
    if (wxRect(wxPoint(0, 0), GetClientSize()).Contains(event.GetPosition())) {
        wxCommandEvent click(wxEVT_BUTTON, GetId());
        // Queued, not sent directly, so the click's handler runs after this method has returned. A
        // release outside the button gives no click.
        GetEventHandler()->AddPendingEvent(click);
    }
}

// wx expects a window that captures the mouse to handle this event. The capture is already gone,
// so repainting shows the button released, and no click follows.
void wxGradientButton::OnCaptureLost(wxMouseCaptureLostEvent&) { Refresh(); }
