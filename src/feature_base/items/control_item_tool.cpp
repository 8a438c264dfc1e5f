/*
 * Shows one entry of the tool table as a picture over a label and runs its command when clicked.
 * The constructor looks up the entry, loads the picture and sends the mouse events of the item and
 * both children to OnMouse. There hoverCount_ decides when the hover effects begin and end: hand
 * cursor, raised frame, status text and, after tipTimer_ has run, the tip. The status text is
 * pushed on the frame's stack and must be popped once, which statusShown_ keeps track of.
 */
#include "feature_base/items/control_item_tool.h"

#include "panels/model/tools/tool_table.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "feature_base/pictures/picture_files.h"
#include "zk/restext/error_texts.h"
#include "zkx/widgets/tip_window.h"
#include "zkx/widgets/transparent_statics.h"

#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

wxIMPLEMENT_ABSTRACT_CLASS(ControlItemTool, ControlItem);

namespace {

constexpr int kToolPictureBorder = 5;

// Light above and left, dark below and right: the frame of a raised button.
void DrawToolRaisedFrame(wxDC& dc, const wxRect& area, int width)
{
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    // Each pass draws one ring, one pixel further in. For an area of 100 by 40 at the origin and a
    // width of 2, the first ring runs along 0, 99 and 39, the second along 1, 98 and 38.
    for (int i = 0; i < width; ++i) {
        const int left = area.x + i;
        const int top = area.y + i;
        const int right = area.GetRight() - i;
        const int bottom = area.GetBottom() - i;
        dc.SetPen(wxPen(light));
        dc.DrawLine(left, bottom, left, top);
        dc.DrawLine(left, top, right, top);
        dc.SetPen(wxPen(dark));
        // DrawLine leaves out its end point, so the extra pixel is what fills the lower right
        // corner.
        dc.DrawLine(right, top, right, bottom + 1);
        dc.DrawLine(left, bottom, right, bottom);
    }
    dc.SetPen(wxNullPen);
}

} // namespace

ControlItemTool::ControlItemTool(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                 wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                 const wxString& name)
    : ControlItem(attributes, document, parent, id, pos, size, style | wxTRANSPARENT_WINDOW, name),
      tipTimer_(this, kTipTimerId)
{
    namespace texts = zkx::texts::application;
    Bind(wxEVT_TIMER, &ControlItemTool::OnTipTimer, this, kTipTimerId);
    const std::wstring toolName = attributes_.GetStringStrict(L"tool", L"");
    const panels::ToolTableEntry entry(toolName);
    // On this early return, and the one for the picture, no children and no mouse handlers exist
    // yet, so an item in error does not react to the mouse.
    if (!entry.IsValid()) {
        SetErrorText(texts::E1005.Format1(toolName));
        return;
    }
    commandId_ = entry.GetCommandId();
    tipText_ = entry.GetShortHelp();
    statusText_ = entry.GetLongHelp();
    const std::wstring imageFile = entry.GetImageFileName();
    const PictureFile& picture = LoadPictureFile(imageFile);
    if (picture.status_ != PictureStatus::kOk) {
        SetErrorText(texts::E1102.Format3(toolName, entry.GetLabel(), imageFile));
        LogPictureFaultOnce(texts::E1102, toolName, entry.GetLabel(), imageFile);
        return;
    }
    // A tool that needs no drive is offered in any case; for the others it depends on whether
    // commands can reach one.
    const bool offered = !entry.NeedsDrive() || CommandsReachADrive();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* bitmap = new zkx::TransparentStaticBitmap(
        this, offered ? picture.bitmap_ : picture.bitmap_.ConvertToDisabled(), "staticBitmap");
    auto* label = new zkx::TransparentStaticText(this, entry.GetLabel(), "staticText");
    if (!offered)
        label->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    sizer->Add(bitmap, 0, wxALIGN_CENTER | wxTOP, kToolPictureBorder);
    sizer->Add(label, 0, wxALIGN_CENTER | wxALL, kToolPictureBorder);
    // The children cover much of the item and mouse events do not travel up to a parent window, so
    // without these bindings the hover and the click would be lost over picture and label.
    for (wxWindow* child : {static_cast<wxWindow*>(bitmap), static_cast<wxWindow*>(label)}) {
        child->Bind(wxEVT_ENTER_WINDOW, &ControlItemTool::OnMouse, this);
        child->Bind(wxEVT_LEAVE_WINDOW, &ControlItemTool::OnMouse, this);
        child->Bind(wxEVT_LEFT_UP, &ControlItemTool::OnMouse, this);
    }
    Bind(wxEVT_ENTER_WINDOW, &ControlItemTool::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &ControlItemTool::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &ControlItemTool::OnMouse, this);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
    // After SetSizeHints, which has fitted the item to its content. The attribute replaces the
    // width alone; the height stays as the sizer made it.
    if (attributes_.Contains(panels::ControlItemAttributeNames::kWidth))
        SetSize(attributes_.GetLong(panels::ControlItemAttributeNames::kWidth, GetSize().x), GetSize().y);
    if (!offered)
        Disable();
    SetOk();
}

ControlItemTool::~ControlItemTool()
{
    // A text left pushed would stay in the frame's status bar after the item has gone.
    ClearStatusText();
    HideTip();
}

void ControlItemTool::ApplyLayout(double scale, int originX, int originY)
{
    const wxSize size = GetSize();
    if (size.x < 1 || size.y < 1)
        return;
    Place(scale, originX, originY);
}

void ControlItemTool::HideTip()
{
    // The timer goes first: if the mouse leaves before the delay is over there is no tip to
    // destroy, but a running timer would still open one.
    tipTimer_.Stop();
    if (tip_ != nullptr) {
        tip_->Destroy();
        tip_ = nullptr;
    }
}

wxStatusBar* ControlItemTool::FrameStatusBar() const
{
    // The top-level window may be a dialog, which is no wxFrame; the result is then null and the
    // status text is skipped. The const_cast is there because the wx function takes a non-const
    // window.
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(const_cast<ControlItemTool*>(this)));
    return frame != nullptr ? frame->GetStatusBar() : nullptr;
}

void ControlItemTool::ShowStatusText()
{
    if (wxStatusBar* bar = FrameStatusBar()) {
        bar->PushStatusText(statusText_, 0);
        // Set only after a real push, so that ClearStatusText does not pop a text that belongs to
        // someone else.
        statusShown_ = true;
    }
}

void ControlItemTool::ClearStatusText()
{
    if (!statusShown_)
        return;
    statusShown_ = false;
    if (wxStatusBar* bar = FrameStatusBar())
        bar->PopStatusText(0);
}

void ControlItemTool::OnMouse(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_ENTER_WINDOW) {
        // Counts the windows, item and children, that the mouse is in. Moving from the item to the
        // label may give the enter first: the count goes 1, 2, 1 and the hover effects stay on
        // without a break. They start at the step from 0 to 1 and end at the step back to 0.
        if (hoverCount_++ == 0) {
            if (GetParent() != nullptr)
                GetParent()->SetCursor(wxCursor(wxCURSOR_HAND));
            ShowStatusText();
            tipTimer_.StartOnce(kTipDelayMs);
            Refresh();
        }
    } else if (type == wxEVT_LEAVE_WINDOW) {
        if (--hoverCount_ == 0) {
            if (GetParent() != nullptr) {
                GetParent()->SetCursor(wxNullCursor);
                // Repainting the parent's area under the item clears the raised frame, which
                // PaintItem no longer draws at a count of 0.
                GetParent()->RefreshRect(GetRect());
            }
            ClearStatusText();
            HideTip();
        }
    } else if (type == wxEVT_LEFT_UP) {
        HideTip();
        wxWindow* top = wxGetTopLevelParent(this);
        // A press here and a release elsewhere runs nothing.
        if (top != nullptr && hoverCount_ > 0 && IsEnabled()) {
            wxCommandEvent run(wxEVT_MENU, commandId_);
            // Posted and not processed directly, so the command runs after this handler has
            // returned, even if it closes the layout that holds the item.
            wxPostEvent(top, run);
        }
        // The release is used up here, while enter and leave events go on to wx through Skip.
        return;
    }
    event.Skip();
}

void ControlItemTool::OnTipTimer(wxTimerEvent&)
{
    // Replaces a tip that is still open, as tip_ can hold just one and HideTip could not reach the
    // older window.
    if (tip_ != nullptr)
        tip_->Destroy();
    tip_ = new zkx::TipWindow(this, tipText_, wxRect());
}

void ControlItemTool::PaintItem(wxDC& dc)
{
    // The frame depends on hoverCount_ alone, so a change between 0 and 1 has to be followed by a
    // repaint, which OnMouse asks for.
    if (hoverCount_ > 0)
        DrawToolRaisedFrame(dc, wxRect(wxPoint(0, 0), GetClientSize()), kHoverFrameWidth);
}
