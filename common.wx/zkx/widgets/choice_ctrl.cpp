/*
 * Draws the field and turns keys, mouse clicks and popup results into changes of one property map
 * and into events for the parent. A key is classified outside and then copies, navigates or opens
 * the popup, which reads its settings from the same map. The popup answers with an OK or cancel
 * event; OK stores the value before anything is posted, because each posted event carries the
 * value held at that moment. The shown text is a cached copy that must be renewed when the value
 * or the list changes.
 */
#include "zkx/widgets/choice_ctrl.h"

#include "zk/csv/csv_string.h"
#include "zk/input/choice_entries.h"
#include "zk/input/choice_key.h"
#include "zkx/widgets/choice_popup_window.h"
#include "zkx/widgets/focus_drawing.h"
#include "zkx/widgets/navigation_key.h"

#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

wxDEFINE_EVENT(zkxEVT_CHOICECTRL_OPENED, wxCommandEvent);
wxDEFINE_EVENT(zkxEVT_CHOICECTRL_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(zkxEVT_CHOICECTRL_ENTER, wxCommandEvent);
wxDEFINE_EVENT(zkxEVT_CHOICECTRL_CANCELLED, wxCommandEvent);

namespace zkx {

namespace {

constexpr auto kSetMode = zk::PropertySetMode::kCreateOrStore;
constexpr int kBestWidth = 100;
constexpr int kTextInset = 3;

} // namespace

ChoiceCtrl::ChoiceCtrl(wxWindow* parent)
{
    Create(parent, kItemId, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER | wxWANTS_CHARS | wxBORDER_NONE,
           wxDefaultValidator, "zkxChoiceCtrl");
    Init(wxDefaultSize, 0);
}

ChoiceCtrl::ChoiceCtrl(const std::vector<wxString>& choices, wxWindow* parent, const wxSize& size)
{
    Create(parent, kListId, wxDefaultPosition, size, wxBORDER_NONE, wxDefaultValidator, "zkxChoiceCtrl");
    Init(size, 0);
    SetChoices(choices);
}

ChoiceCtrl::ChoiceCtrl(const zk::PropertyMap& properties, wxWindow* parent, wxWindowID id)
    : properties_(properties)
{
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, "zkxChoiceCtrl");
    Init(wxDefaultSize, 0);
}

void ChoiceCtrl::Init(const wxSize&, long)
{
    disabledText_ = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    // The buffered paint DC used in OnPaint requires this style. It also stops the background
    // being erased separately, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxControl::SetBackgroundColour(background_);
    SetForegroundColour(*wxBLACK);
    UpdateText();
    Bind(wxEVT_CHAR, &ChoiceCtrl::OnChar, this);
    Bind(wxEVT_PAINT, &ChoiceCtrl::OnPaint, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { hasFocus_ = true; Refresh(); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent&) { hasFocus_ = false; Refresh(); });
    for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN,
                                   wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                                   wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN, wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK,
                                   wxEVT_AUX2_DOWN, wxEVT_AUX2_UP, wxEVT_AUX2_DCLICK, wxEVT_MOTION,
                                   wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL, wxEVT_MAGNIFY})
        Bind(type, &ChoiceCtrl::OnMouse, this);
    Bind(zkxEVT_POPUP_OK, &ChoiceCtrl::OnPopupOK, this);
    Bind(zkxEVT_POPUP_CANCEL, &ChoiceCtrl::OnPopupCancel, this);
}

// The cached text is left as it was. A caller that changes the list follows up with SetValue,
// which renews the text even for an equal value.
bool ChoiceCtrl::SetProperties(const zk::PropertyMap& properties, zk::PropertySetMode mode)
{
    const bool all = properties_.Merge(properties, mode);
    Refresh();
    return all;
}

int32_t ChoiceCtrl::GetValue() const
{
    return properties_.GetLong(L"value", 0);
}

// A missing value reads as 0, so SetValue(0) on an empty map stores nothing and returns false,
// while SetValue(1) stores and returns true.
bool ChoiceCtrl::SetValue(int32_t value)
{
    bool stored = false;
    if (value != GetValue()) {
        stored = properties_.Set(L"value", zk::VariantValue(value), kSetMode);
        if (stored)
            Refresh();
    }
    // Outside the comparison on purpose of the cache: the list may have changed while the value
    // did not.
    UpdateText();
    return stored;
}

// The entries become one comma-separated string, so "a" and "b" are kept as a,b. The value returns
// to 0, because an index into the old list may not exist in the new one. No event is posted.
void ChoiceCtrl::SetChoices(const std::vector<wxString>& choices)
{
    zkx::CsvFields fields;
    for (const wxString& choice : choices)
        fields.push_back(choice.ToStdWstring());
    properties_.Set(L"choice_list", zk::VariantValue(zkx::JoinCsvFields(fields, L",", L"\"")), kSetMode);
    properties_.Set(L"value", zk::VariantValue(int32_t{0}), kSetMode);
    UpdateText();
    Refresh();
}

void ChoiceCtrl::SetReadOnly()
{
    readOnly_ = true;
    Refresh();
}

void ChoiceCtrl::SetDisabledForegroundColour(const wxColour& colour)
{
    disabledText_ = colour;
    Refresh();
}

void ChoiceCtrl::SetDisabledBackgroundColour(const wxColour& colour)
{
    disabledBackground_ = colour;
    Refresh();
}

bool ChoiceCtrl::SetBackgroundColour(const wxColour& colour)
{
    // OnPaint fills from this copy, so the base class's colour alone would not change what is
    // seen.
    background_ = colour;
    Refresh();
    return wxControl::SetBackgroundColour(colour);
}

bool ChoiceCtrl::Enable(bool enable)
{
    const bool changed = wxControl::Enable(enable);
    if (changed)
        Refresh();
    return changed;
}

wxSize ChoiceCtrl::DoGetBestSize() const
{
    int width = 0, height = 0;
    // Only the sample's height is used, the width being fixed. Text 15 pixels high gives a field
    // of 100 by 25.
    GetTextExtent("MMMMMM", &width, &height);
    return wxSize(kBestWidth, height + 2 + 8);
}

void ChoiceCtrl::UpdateText()
{
    shownText_ = zk::ChoiceShownText(properties_);
}

void ChoiceCtrl::Post(const wxEventType& type, bool fromPopup)
{
    if (!GetParent())
        return;
    // The value is read now but the event is queued, so the parent handles it after the current
    // handler has returned. It goes straight to the parent, not through the control's own
    // handlers.
    wxCommandEvent event(type, GetId());
    event.SetExtraLong(GetValue());
    event.SetInt(fromPopup ? 1 : 0);
    event.SetEventObject(this);
    wxPostEvent(GetParent(), event);
}

// Returns false when read-only or while a popup is still open. The enabled state is not tested
// here; the key and mouse handlers do that before they call.
bool ChoiceCtrl::ShowPopup(bool dropDown, const wxString& startText)
{
    if (readOnly_ || popup_)
        return false;
    properties_.Set(L"show_drop_down_list", zk::VariantValue(dropDown), kSetMode);
    // The map outlives the popup, so a start key left from an earlier opening has to be removed.
    if (startText.empty())
        properties_.Remove(L"choice_start_key");
    else
        properties_.Set(L"choice_start_key", zk::VariantValue(startText.ToStdWstring()), kSetMode);
    Post(zkxEVT_CHOICECTRL_OPENED);
    // The weak reference clears itself when the popup window is destroyed, and only then can
    // another be opened.
    popup_ = ShowChoicePopupWindow(properties_, this, ClientToScreen(wxPoint(0, 0)), GetClientSize());
    return true;
}

void ChoiceCtrl::OnChar(wxKeyEvent& event)
{
    // Alt with a key is a mnemonic of the window's buttons and menus.
    if (!IsEnabled() || event.AltDown()) {
        event.Skip();
        return;
    }
    zk::ChoiceKeyInput input;
    input.keyCode = event.GetKeyCode();
    input.unicode = event.GetUnicodeKey() == WXK_NONE ? 0 : static_cast<char32_t>(event.GetUnicodeKey());
    input.control = event.ControlDown();
    input.shift = event.ShiftDown();
    input.readOnly = readOnly_;
    input.popupOpen = IsPopupOpen();
    switch (zk::ClassifyChoiceKey(input)) {
    case zk::ChoiceKeyAction::kCopy:
        if (wxTheClipboard->Open()) {
            // The clipboard takes ownership of the data object, so it is not deleted here.
            wxTheClipboard->SetData(new wxTextDataObject(shownText_));
            wxTheClipboard->Close();
        }
        event.Skip();
        break;
    case zk::ChoiceKeyAction::kEnter:
        // Queued before the focus moves on, but handled by the parent afterwards. Its integer is
        // 0, as no popup was confirmed.
        Post(zkxEVT_CHOICECTRL_ENTER);
        HandleNavigationKey(this, event);
        break;
    case zk::ChoiceKeyAction::kNavigateForward:
    case zk::ChoiceKeyAction::kNavigateBackward:
        HandleNavigationKey(this, event);
        break;
    case zk::ChoiceKeyAction::kOpen:
        ShowPopup(false, wxString());
        break;
    case zk::ChoiceKeyAction::kOpenDroppedDown:
        ShowPopup(true, wxString());
        break;
    case zk::ChoiceKeyAction::kOpenWithStartKey:
        // The typed character is handed to the popup as its start key instead of being lost in
        // opening it.
        ShowPopup(false, wxString(wxUniChar(static_cast<unsigned>(input.unicode))));
        break;
    case zk::ChoiceKeyAction::kIgnore:
        break;
    case zk::ChoiceKeyAction::kPass:
        event.Skip();
        break;
    }
}

void ChoiceCtrl::OnMouse(wxMouseEvent& event)
{
    // The wheel is passed on even when enabled, so a scrolling parent can still use it.
    if (!IsEnabled() || event.GetEventType() == wxEVT_MOUSEWHEEL) {
        event.Skip();
        return;
    }
    if (event.GetEventType() == wxEVT_LEFT_DCLICK)
        ShowPopup(true, wxString());
    else if (event.ButtonDown())
        SetFocus();
}

std::vector<DrawnCaption> ChoiceCtrl::GetDrawnCaptions() const
{
    // The rectangle must match the one OnPaint gives DrawLabel, or the reported caption would not
    // lie where the text is drawn.
    return {{{{shownText_, GetFont()}}, wxRect(GetClientSize()).Deflate(kTextInset, 0)}};
}

void ChoiceCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const bool enabled = IsEnabled();
    const wxColour back = enabled ? background_ : disabledBackground_;
    const DCState state = SaveDCState(dc);
    dc.SetBrush(wxBrush(back));
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxRect client(GetClientSize());
    dc.DrawRectangle(client);
    dc.SetFont(GetFont());
    dc.SetTextForeground(enabled ? GetForegroundColour() : disabledText_);
    dc.SetTextBackground(back);
    dc.SetClippingRegion(client);
    dc.DrawLabel(shownText_, client.Deflate(kTextInset, 0), wxALIGN_CENTER_VERTICAL);
    dc.DestroyClippingRegion();
    RestoreDCState(dc, state);
    // Drawn last and after the clipping is gone, so the fill cannot cover it.
    if (hasFocus_)
        DrawFocusRectangle(dc, client);
}

void ChoiceCtrl::OnPopupOK(PopupWindowOKEvent& event)
{
    // The return value decides the event. With 2 held, a popup result of 1 posts "changed"
    // carrying 1, and a result of 2 posts "enter" carrying 2. A result that does not convert
    // counts as 0.
    const bool changed = SetValue(event.GetValue().ToInt32(0));
    Refresh();
    Post(changed ? zkxEVT_CHOICECTRL_CHANGED : zkxEVT_CHOICECTRL_ENTER, true);
    // Closing with back-tab moves the focus backwards; every other reason moves it forwards.
    FocusOnAfterPopup(this, event.GetCloseReason() != CloseByBackTab);
}

void ChoiceCtrl::OnPopupCancel(PopupWindowCancelEvent&)
{
    Refresh();
    // The map was not touched, so the event carries the value from before the popup opened.
    Post(zkxEVT_CHOICECTRL_CANCELLED);
}

} // namespace zkx
