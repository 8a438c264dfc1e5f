/*
 * Splits and measures the text once, in the constructor, then sizes the window and places it
 * within the owner's top-level window. OnPaint reuses the stored lines and line height, so it
 * draws without measuring again.
 */
#include "zkx/widgets/tip_window.h"

#include "zk/controls/text_layout.h"
#include "zkx/controls/draw_helpers.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace zkx {

wxIMPLEMENT_CLASS(TipWindow, wxWindow);

namespace {

constexpr int kTextMargin = 3;
// Text starts 3 pixels in from the left and top, which leaves 5 of these 8 on the far sides, frame
// included. Two lines of height 15 make the window 38 high.
constexpr int kFrameAndMargins = 8;

} // namespace

TipWindow::TipWindow(wxWindow* owner, const wxString& text, const wxRect& area)
    : wxWindow(wxGetTopLevelParent(owner), 0, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel")
{
    Disable();
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));

    wxClientDC dc(this);
    // OnPaint must draw with this same font, or the measured widths and line height no longer fit
    // the text.
    dc.SetFont(GetFont());
    const auto width = [&dc](std::wstring_view line) { return dc.GetTextExtent(wxString(line.data(), line.size())).x; };
    int widest = 0;
    for (const std::wstring& line : zk::SplitTipLines(text.ToStdWstring(), width)) {
        const wxSize extent = dc.GetTextExtent(line);
        widest = std::max(widest, extent.x);
        // The tallest line sets one spacing for the whole tip.
        lineHeight_ = std::max(lineHeight_, extent.y);
        lines_.emplace_back(line);
    }
    const wxSize size(widest + kFrameAndMargins, static_cast<int>(lines_.size()) * lineHeight_ + kFrameAndMargins);
    SetClientSize(size);
    SetSize(size);

    wxWindow* parent = GetParent();
    const wxRect around = area == wxRect() ? wxRect(owner->GetClientSize()) : area;
    // The tip is a child of the top-level window, not of the owner, so the area goes through
    // screen coordinates into the parent's.
    const wxPoint inParent = parent->ScreenToClient(owner->ClientToScreen(around.GetTopLeft()));
    const wxSize client = parent->GetClientSize();
    const zk::Point at = zk::PlaceTip(ToZkRect(wxRect(inParent, around.GetSize())), zk::Size{size.x, size.y},
                                      zk::Size{client.x, client.y});
    Move(at.x, at.y);
    Bind(wxEVT_PAINT, &TipWindow::OnPaint, this);
    Show();
    Raise();
}

void TipWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.DrawRectangle(wxRect(GetClientSize()));
    dc.SetTextForeground(GetForegroundColour());
    dc.SetTextBackground(GetBackgroundColour());
    dc.SetFont(GetFont());
    for (size_t i = 0; i < lines_.size(); ++i)
        dc.DrawText(lines_[i], kTextMargin, kTextMargin + static_cast<int>(i) * lineHeight_);
}

} // namespace zkx
