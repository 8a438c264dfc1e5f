/*
 * Paints a bar with a caption from stored settings. The setters write to settings_, the colours or
 * the window label and, when asked, queue a repaint; Paint then measures the label, lets
 * zk::LayOutBar split the client area into rectangles and fills them. GetDrawnCaptions repeats
 * that measuring and layout outside a paint, so a change to one usually needs the same change in
 * the other. No layout is kept between calls: it is worked out again from the current fields, font
 * and client size.
 */
#include "zkx/controls/bar_graph_control.h"

#include "zkx/controls/draw_helpers.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(BarGraphControl, wxWindow);

wxBEGIN_EVENT_TABLE(BarGraphControl, wxWindow)
    EVT_ERASE_BACKGROUND(BarGraphControl::OnEraseBackground)
    EVT_PAINT(BarGraphControl::OnPaint)
    EVT_SIZE(BarGraphControl::OnSize)
wxEND_EVENT_TABLE()

BarGraphControl::BarGraphControl(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                                 const wxSize& size, long style, const wxString& name)
{
    Create(parent, id, text, pos, size, style, name);
}

bool BarGraphControl::Create(wxWindow* parent, wxWindowID, const wxString& text, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
{
    if (parent == nullptr)
        return false;
    transparent_ = (style & wxTRANSPARENT_WINDOW) != 0;
    // wxAutoBufferedPaintDC in Paint expects this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const bool created = wxWindow::Create(parent, wxID_ANY, pos, size, style, name);
    // The text is stored as the window's label, so this waits until the window has been created.
    // No repaint is asked for here.
    SetText(text, false);
    return created;
}

// Field and value share one T, so callers must pass exactly the field's type, as SetMaximum does
// with its cast. An equal value returns early and queues no repaint, even if one was asked for.
template <typename T>
void BarGraphControl::Change(T& field, const T& value, bool repaint)
{
    if (field == value)
        return;
    field = value;
    if (repaint)
        Refresh();
}

void BarGraphControl::SetText(const wxString& text, bool repaint)
{
    if (text == GetLabel())
        return;
    SetLabel(text);
    if (repaint)
        Refresh();
}

void BarGraphControl::SetMaximum(int32_t maximum, bool repaint)
{
    Change(settings_.maximum, static_cast<uint32_t>(maximum), repaint);
}

void BarGraphControl::SetValue(int32_t value, bool repaint) { Change(settings_.value, value, repaint); }

void BarGraphControl::SetTextAlignment(int flags, bool repaint)
{
    // Refresh only queues a paint event, so the alignment derived on the next line is in place
    // before Paint reads it.
    Change(alignment_, flags, repaint);
    settings_.alignment = zk::BarAlignmentFromFlags(alignment_);
}

void BarGraphControl::SetBorderHeight(int pixels, bool repaint) { Change(settings_.borderHeight, pixels, repaint); }

void BarGraphControl::SetCenterGapHeight(int pixels, bool repaint)
{
    Change(settings_.centreGapHeight, pixels, repaint);
}

void BarGraphControl::SetTextBorderWidth(int pixels, bool repaint)
{
    Change(settings_.textBorderWidth, pixels, repaint);
}

void BarGraphControl::SetBarBorderWidth(int pixels, bool repaint)
{
    Change(settings_.barBorderWidth, pixels, repaint);
}

void BarGraphControl::SetBarColour(const wxColour& colour, bool repaint) { Change(barColour_, colour, repaint); }

void BarGraphControl::SetTextColour(const wxColour& colour, bool repaint) { Change(textColour_, colour, repaint); }

std::vector<DrawnCaption> BarGraphControl::GetDrawnCaptions() const
{
    const wxString label = GetLabel();
    const wxSize client = GetClientSize();
    // An unset text colour counts as visible because Paint falls back to black for it; only a set
    // colour with alpha 0 hides the caption.
    if (label.empty() || client.x < 1 || client.y < 1 || (textColour_.IsOk() && textColour_.Alpha() == 0))
        return {};
    wxCoord tw = 0;
    wxCoord th = 0;
    GetTextExtent(label, &tw, &th);
    zk::BarLayout layout;
    if (!zk::LayOutBar(zk::Rect{0, 0, client.x, client.y}, tw, th, settings_, layout))
        return {};
    return {{{{label, GetFont()}}, ToWxRect(layout.text)}};
}

void BarGraphControl::Paint()
{
    // The paint context must exist before any early return, since a paint event has to be answered
    // with one.
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    if (client.x < 1 || client.y < 1)
        return;
    dc.SetFont(GetFont());
    // Without this, DrawRectangle would outline each strip with the current pen.
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxString label = GetLabel();
    wxCoord tw = 0;
    wxCoord th = 0;
    dc.GetTextExtent(label, &tw, &th);
    zk::BarLayout layout;
    if (!zk::LayOutBar(zk::Rect{0, 0, client.x, client.y}, tw, th, settings_, layout))
        return;

    const wxColour background = GetBackgroundColour();
    if (transparent_) {
        PaintParentBackground(this, dc);
    } else {
        dc.SetBrush(wxBrush(background));
        // The text strip is missing from this list on purpose: it is filled further down, just
        // before the text is drawn.
        for (const zk::Rect& strip : {layout.gap, layout.leftOfBar, layout.rightOfBar, layout.bottomMargin,
                                      layout.leftOfText, layout.rightOfText, layout.topMargin})
            if (strip.width > 0 && strip.height > 0)
                dc.DrawRectangle(ToWxRect(strip));
    }
    if (layout.bar.width > 0 && layout.bar.height > 0) {
        dc.SetBrush(wxBrush(barColour_));
        dc.DrawRectangle(ToWxRect(layout.bar));
    }
    const wxColour textColour = textColour_.IsOk() ? textColour_ : *wxBLACK;
    const bool textStrip = layout.text.width > 0 && layout.text.height > 0;
    if (textColour.Alpha() != 0) {
        if (textStrip) {
            if (!transparent_ && background.IsOk()) {
                dc.SetBrush(wxBrush(background));
                dc.DrawRectangle(ToWxRect(layout.text));
            }
            dc.SetBackgroundMode(wxTRANSPARENT);
            dc.SetTextForeground(textColour);
            dc.DrawLabel(label, ToWxRect(layout.text), 0);
        }
    } else if (textStrip && !transparent_) {
        // With an invisible text colour the strip still needs its background, as nothing else has
        // covered it.
        dc.SetBrush(wxBrush(background));
        dc.DrawRectangle(ToWxRect(layout.text));
    }
}

void BarGraphControl::OnPaint(wxPaintEvent&) { Paint(); }

void BarGraphControl::OnSize(wxSizeEvent& event)
{
    // A new size moves the strips, so the whole window is repainted, not just the newly exposed
    // part.
    Refresh();
    event.Skip();
}

void BarGraphControl::OnEraseBackground(wxEraseEvent&) {}

} // namespace zkx
