/*
 * Turns mouse and keyboard input on an item into a single action and draws the frame that answers
 * it. Enter and leave events move hoverCount_, which PaintItem reads to pick the frame colour and
 * which a left release checks before it calls RunCommand. The key handler ends in the same
 * RunCommand, and the focus handlers keep focused_ for the focus rectangle. The handlers test
 * command_ first and pass the event on untouched when it is empty.
 */
#include "feature_base/items/control_item_clickable.h"

#include "shell/frame_dialogs.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "zkx/widgets/command_event.h"
#include "zkx/widgets/focus_drawing.h"
#include "zkx/widgets/navigation_key.h"

#include <wx/dc.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemClickable, ControlItem);
wxIMPLEMENT_ABSTRACT_CLASS(ControlItemRect, ControlItemClickable);

namespace {

using Names = panels::ControlItemAttributeNames;

wxSize InitialSize(const zk::PropertyMap& attributes, const wxSize& given)
{
    const zk::Size size = zk::GetSize(attributes, {given.x, given.y}, Names::kWidth, Names::kHeight);
    return {size.width, size.height};
}

wxColour ArgbColour(const zk::PropertyMap& attributes, std::wstring_view key)
{
    const zk::Colour colour = zk::GetArgbColour(attributes, key);
    return {colour.red, colour.green, colour.blue, colour.alpha};
}

bool IsLink(const wxString& command)
{
    return command.StartsWith("http:") || command.StartsWith("https:");
}

} // namespace

ControlItemClickable::ControlItemClickable(const zk::PropertyMap& attributes, InverterDocument* document,
                                           wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style, const wxString& name)
    : ControlItem(attributes, document, parent, id, pos, InitialSize(attributes, size), style, name),
      border_(ArgbColour(attributes_, Names::kBorder)), selected_(ArgbColour(attributes_, Names::kSelected)),
      command_(attributes_.GetStringStrict(Names::kCommand, L""))
{
    Bind(wxEVT_ENTER_WINDOW, &ControlItemClickable::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &ControlItemClickable::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &ControlItemClickable::OnMouse, this);
    Bind(wxEVT_CHAR, &ControlItemClickable::OnChar, this);
    Bind(wxEVT_SET_FOCUS, &ControlItemClickable::OnSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &ControlItemClickable::OnKillFocus, this);
}

void ControlItemClickable::RunCommand()
{
    if (command_.empty())
        return;
    if (IsLink(command_)) {
        CurrentFrameDialogs().OpenInDefaultApplication(command_);
        return;
    }
    // The event is queued as a copy, so the parent handles it after the current mouse or key
    // handler has returned. Without a parent the command is dropped.
    if (GetParent() != nullptr) {
        zkxCommandEvent command(command_);
        wxPostEvent(GetParent(), command);
    }
}

void ControlItemClickable::OnMouse(wxMouseEvent& event)
{
    event.Skip();
    if (command_.empty())
        return;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_ENTER_WINDOW) {
        // Only the step from 0 to 1 changes anything on screen. A second enter without a leave
        // raises the count to 2 and does no more.
        if (hoverCount_++ == 0) {
            if (GetParent() != nullptr)
                GetParent()->SetCursor(wxCursor(wxCURSOR_HAND));
            Refresh();
        }
    } else if (type == wxEVT_LEAVE_WINDOW) {
        // The counterpart of the enter step: after two enters the first leave finds 2 and changes
        // nothing, the second finds 1 and takes the hand cursor away.
        if (hoverCount_-- == 1) {
            if (GetParent() != nullptr) {
                GetParent()->SetCursor(wxNullCursor);
                // GetRect is in the parent's coordinates, as this call needs. A see-through item
                // shows what the parent paints there, so that part is redrawn along with the
                // frame.
                GetParent()->RefreshRect(GetRect());
            }
            Refresh();
        }
    } else if (type == wxEVT_LEFT_UP) {
        // Focus moves on every release, whether or not the command then runs.
        SetFocus();
        // A press inside and a release outside runs nothing.
        if (hoverCount_ >= 1)
            RunCommand();
    }
}

void ControlItemClickable::OnChar(wxKeyEvent& event)
{
    if (command_.empty()) {
        event.Skip();
        return;
    }
    // Both keys are used up here: without Skip no other handler sees them.
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        RunCommand();
        return;
    }
    if (!zkx::HandleNavigationKey(this, event))
        event.Skip();
}

void ControlItemClickable::OnSetFocus(wxFocusEvent& event)
{
    event.Skip();
    if (command_.empty())
        return;
    focused_ = true;
    Refresh();
}

void ControlItemClickable::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (command_.empty())
        return;
    focused_ = false;
    if (GetParent() != nullptr)
        GetParent()->RefreshRect(GetRect());
    Refresh();
}

void ControlItemClickable::PaintItem(wxDC& dc)
{
    if (command_.empty())
        return;
    // Saved before the brush and pen change and restored before the focus rectangle, which is
    // therefore not drawn with the frame's pen.
    const zkx::DCState saved = zkx::SaveDCState(dc);
    const wxColour& colour = hoverCount_ > 0 ? selected_ : border_;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // A colour with alpha 0 means no frame in that state; the focus rectangle can still appear.
    dc.SetPen(colour.Alpha() == 0 ? *wxTRANSPARENT_PEN : wxPen(colour, kFrameWidth));
    // In the item's own coordinates. A 100 by 40 item gives (0, 0, 100, 40), and deflated by 3 / 2
    // = 1 the rectangle is (1, 1, 98, 38).
    const wxRect area(wxPoint(0, 0), GetClientSize());
    // The pen is centred on the rectangle: drawn inset by half its width,
    // all three pixels lie inside the item.
    dc.DrawRectangle(wxRect(area).Deflate(kFrameWidth / 2));
    zkx::RestoreDCState(dc, saved);
    if (focused_)
        zkx::DrawFocusRectangle(dc, area);
}

ControlItemRect::ControlItemRect(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                 wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                 const wxString& name)
    : ControlItemClickable(attributes, document, parent, id, pos, size, style | wxTRANSPARENT_WINDOW, name)
{
    // See-through whatever "background" says: the parent's picture shows.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Layout();
    // Nothing in this constructor can fail, so the item is marked ok on every path.
    SetOk();
}
