/*
 * Draws a value and its unit right-aligned in one line and hands all editing to a popup laid over
 * the field. Keys, paste and double-clicks arrive in OnChar and OnMouse and end in OpenEditPopup,
 * which packs text, unit and help text into a property map for the popup. The popup answers with
 * an OK or cancel event to the field; OK passes the text through SetValueFromText and moves the
 * focus on, and both outcomes are queued to the parent by Post. Label, unit and width together
 * decide the tool tip, so a change of any of them has to run UpdateToolTip.
 */
#include "zkx/widgets/text_with_unit_ctrl.h"

#include "zk/format/value_format.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/widgets/focus_drawing.h"
#include "zkx/widgets/navigation_key.h"
#include "zkx/widgets/popup_window.h"
#include "zkx/widgets/text_edit_with_unit_popup_window.h"
#include "zkx/widgets/text_validator.h"
#include "zkx/widgets/tool_tip_text.h"

#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

wxDEFINE_EVENT(zkxEVT_TEXTWITHUNIT_POPUP, wxCommandEvent);
wxDEFINE_EVENT(zkxEVT_TEXTWITHUNIT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(zkxEVT_TEXTWITHUNIT_ENTER, wxCommandEvent);
wxDEFINE_EVENT(zkxEVT_TEXTWITHUNIT_CANCEL, wxCommandEvent);

namespace zkx {

// Runtime creation uses the default constructor, so such a field has no window until Create is
// called.
wxIMPLEMENT_DYNAMIC_CLASS(TextWithUnitCtrl, wxControl);

namespace {

constexpr auto kCreateOrStore = zk::PropertySetMode::kCreateOrStore;
constexpr int kFieldBestWidth = 100;
// Percent of the field's width the text may take before it becomes the tool tip as well.
constexpr int kToolTipPercent = 90;

// Pasted text skips the key filter; a single line keeps the popup a one-line edit.
wxString FirstLine(const wxString& text)
{
    // "7,5\nsecond line" gives "7,5"; text that begins with a line break gives an empty string,
    // which OnChar treats as nothing to paste.
    const size_t end = text.find_first_of("\r\n");
    return end == wxString::npos ? text : text.substr(0, end);
}

} // namespace

// The other constructor delegates here, so the validator exists before Create runs.
TextWithUnitCtrl::TextWithUnitCtrl() : validator_(std::make_unique<TextValidator>()) {}

TextWithUnitCtrl::TextWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxString& unit,
                                   const zk::PropertyMap& properties, const wxPoint& pos, const wxSize& size,
                                   long style, const wxString& name)
    : TextWithUnitCtrl()
{
    // Called from a constructor, Create reaches this class's own virtual methods, not the
    // overrides of a derived kind, whose members do not exist yet.
    Create(parent, id, text, unit, properties, pos, size, style, name);
}

// Defined here because the header only declares TextValidator, and the unique_ptr needs the whole
// type to delete it.
TextWithUnitCtrl::~TextWithUnitCtrl() = default;

bool TextWithUnitCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxString& unit,
                              const zk::PropertyMap& properties, const wxPoint&, const wxSize& size, long style,
                              const wxString& name)
{
    properties_ = properties;
    // Without wxWANTS_CHARS the dialog navigation may take Tab and Enter before OnChar sees them.
    if (style & wxTE_PROCESS_ENTER)
        style |= wxWANTS_CHARS;
    if (!wxControl::Create(parent, id, wxDefaultPosition, size, style | wxBORDER_NONE, wxDefaultValidator, name))
        return false;
    disabledText_ = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    // wxAutoBufferedPaintDC in OnPaint requires this style; the background is then not erased
    // separately, so OnPaint has to fill the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The fonts must be set before SetInitialSize, since the best height is measured with the
    // field's font.
    if (wxWindow* top = wxGetTopLevelParent(parent)) {
        unitFont_ = top->GetFont();
        SetFont(top->GetFont());
    } else
        unitFont_ = GetFont();
    // The base version is enough here: fill_ and unitBackground_ already start white.
    wxControl::SetBackgroundColour(*wxWHITE);
    SetForegroundColour(*wxBLACK);
    // Sized first: the tool tip depends on the width.
    SetInitialSize(size);
    // The tool tip is first judged without a unit, as unitDisplay_ is still empty, and again with
    // it in SetUnit.
    SetLabel(text);
    SetUnit(unit);

    Bind(wxEVT_CHAR, &TextWithUnitCtrl::OnChar, this);
    Bind(wxEVT_PAINT, &TextWithUnitCtrl::OnPaint, this);
    // A field narrowed by its sizer after its value came may cut it.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        UpdateToolTip();
        // Skipped so that the normal size handling still runs.
        event.Skip();
    });
    // OnPaint reads hasFocus_ to draw the focus rectangle, so both focus changes need a repaint.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) {
        hasFocus_ = true;
        Refresh();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent&) {
        hasFocus_ = false;
        Refresh();
    });
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK,
          wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN, wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK,
          wxEVT_AUX2_DOWN, wxEVT_AUX2_UP, wxEVT_AUX2_DCLICK, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW,
          wxEVT_MOUSEWHEEL, wxEVT_MAGNIFY})
        Bind(type, &TextWithUnitCtrl::OnMouse, this);
    Bind(zkxEVT_POPUP_OK, &TextWithUnitCtrl::OnPopupOK, this);
    Bind(zkxEVT_POPUP_CANCEL, &TextWithUnitCtrl::OnPopupCancel, this);
    return true;
}

void TextWithUnitCtrl::SetLabel(const wxString& text)
{
    // The label is drawn by OnPaint and not by a native control, hence the explicit Refresh below.
    wxControl::SetLabel(text);
    UpdateToolTip();
    Refresh();
}

bool TextWithUnitCtrl::Enable(bool enable)
{
    // False when the field was already in that state, which saves the repaint; the colours depend
    // on the state.
    const bool changed = wxControl::Enable(enable);
    if (changed)
        Refresh();
    return changed;
}

bool TextWithUnitCtrl::SetBackgroundColour(const wxColour& colour)
{
    // Three colours have to agree: fill_ covers the field, unitBackground_ lies behind the unit
    // and the window's own background behind the value. The disabled colour stays as it is.
    fill_ = colour;
    unitBackground_ = colour;
    Refresh();
    return wxControl::SetBackgroundColour(colour);
}

void TextWithUnitCtrl::SetUnit(const wxString& unit)
{
    // unit_ keeps the caller's text and unitDisplay_ the drawn one. Without a unit the blank still
    // keeps the value off the right edge.
    unit_ = unit;
    unitDisplay_ = unit.empty()
                       ? wxString(L" ")
                       : wxString(zk::FormatValueWithUnit(unit.ToStdWstring(), zk::kValueUnitSeparator,
                                                          zk::kValueUnitSeparator));
    UpdateToolTip();
    Refresh();
}

void TextWithUnitCtrl::SetUnitFont(const wxFont& font)
{
    unitFont_ = font;
    Refresh();
}

std::vector<DrawnCaption> TextWithUnitCtrl::GetDrawnCaptions() const
{
    return {{{{GetLabel(), GetFont()}, {unitDisplay_, unitFont_}}, wxRect(GetClientSize())}};
}

void TextWithUnitCtrl::SetReadOnly()
{
    readOnly_ = true;
    Refresh();
}

bool TextWithUnitCtrl::SetProperties(const zk::PropertyMap& properties, zk::PropertySetMode mode)
{
    // Changes the map alone; label, unit and tool tip are not worked out again.
    return properties_.Merge(properties, mode);
}

bool TextWithUnitCtrl::SetProperty(std::wstring_view key, const zk::VariantValue& value, zk::PropertySetMode mode)
{
    return properties_.Set(key, value, mode);
}

TextValidator* TextWithUnitCtrl::GetTextValidator()
{
    // The field keeps ownership. OpenEditPopup dereferences the result, so an override must not
    // return null.
    return validator_.get();
}

wxString TextWithUnitCtrl::GetHelpText() const
{
    return properties_.GetStringStrict(L"helptext", std::wstring());
}

wxString TextWithUnitCtrl::HelpTextWithHint(const std::wstring& hint) const
{
    // Names the base version on purpose: an override of GetHelpText that calls this helper would
    // otherwise call itself without end.
    std::wstring help = TextWithUnitCtrl::GetHelpText().ToStdWstring();
    if (!hint.empty()) {
        // The line break is added just when there is help text before it, so a hint alone does not
        // start with an empty line.
        zk::AppendIfNotEmpty(help, L"\n");
        help += hint;
    }
    return help;
}

wxString TextWithUnitCtrl::GetValueText() const
{
    return GetLabel();
}

bool TextWithUnitCtrl::SetValueFromText(const wxString& text)
{
    if (text == editText_)
        return false;
    SetLabel(text);
    return true;
}

wxSize TextWithUnitCtrl::DoGetBestSize() const
{
    int height = 0;
    GetTextExtent("MMMMMM", nullptr, &height);
    // OnPaint centres the line, so the 10 extra pixels become 5 above and 5 below: a text height
    // of 15 gives a field 25 high.
    return wxSize(kFieldBestWidth, height + 10);
}

void TextWithUnitCtrl::UpdateToolTip()
{
    const wxString whole = GetLabel() + unitDisplay_;
    // A field 100 wide has a limit of 90: text of 90 pixels gets no tool tip, text of 91 does.
    const bool fills = GetTextSize(this, whole).x > GetSize().x * kToolTipPercent / 100;
    SetToolTipIfChanged(*this, fills ? whole : wxString());
}

void TextWithUnitCtrl::Post(wxEventType type, bool fromPopup)
{
    if (!GetParent())
        return;
    // Queued, so the parent's handler runs after the current one has returned. No event object is
    // set; the id tells the fields apart.
    wxCommandEvent event(type, GetId());
    event.SetInt(fromPopup ? 1 : 0);
    wxPostEvent(GetParent(), event);
}

bool TextWithUnitCtrl::OpenEditPopup(const wxString& text, bool selectAll)
{
    if (readOnly_)
        return false;
    Post(zkxEVT_TEXTWITHUNIT_POPUP);
    zk::PropertyMap map;
    map.Set(L"value", zk::VariantValue(text.ToStdWstring()), kCreateOrStore);
    map.Set(L"unit", zk::VariantValue(unitDisplay_.ToStdWstring()), kCreateOrStore);
    // The key is left out when there is no help text, so the popup makes no room for it.
    const wxString help = GetHelpText();
    if (!help.empty())
        map.Set(L"helptext", zk::VariantValue(help.ToStdWstring()), kCreateOrStore);
    map.Set(L"selectall", zk::VariantValue(selectAll), kCreateOrStore);
    editText_ = text;
    // The popup is placed in screen coordinates and takes the client size, so that it covers the
    // field.
    ShowTextEditWithUnitPopup(map, this, ClientToScreen(wxPoint(0, 0)), GetClientSize(), *GetTextValidator(),
                              "zkxTextEditWithUnitPopupWindow");
    return true;
}

void TextWithUnitCtrl::OnChar(wxKeyEvent& event)
{
    // Alt with a key is a mnemonic of the window's buttons and menus.
    if (!IsEnabled() || event.AltDown()) {
        event.Skip();
        return;
    }
    // The order of the branches matters: Ctrl+C, Ctrl+V, Enter and Tab have codes below WXK_SPACE
    // and would otherwise be passed on by the range test further down.
    const int code = event.GetKeyCode() & 0xFFFF;
    if (code == WXK_CONTROL_C) {
        if (wxTheClipboard->Open()) {
            // The clipboard takes ownership of the data object, so it is not deleted here.
            wxTheClipboard->SetData(new wxTextDataObject(GetLabel()));
            wxTheClipboard->Close();
        }
        event.Skip();
    } else if (code == WXK_CONTROL_V) {
        wxTextDataObject data;
        // If the clipboard cannot be opened or holds no text, data stays empty and the key is
        // passed on.
        if (wxTheClipboard->Open()) {
            wxTheClipboard->GetData(data);
            wxTheClipboard->Close();
        }
        const wxString text = FirstLine(data.GetText());
        if (text.empty())
            event.Skip();
        else
            OpenEditPopup(text, false);
    } else if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) {
        // A read-only field posts nothing but still lets Enter move the focus.
        if (!readOnly_)
            Post(zkxEVT_TEXTWITHUNIT_ENTER);
        HandleNavigationKey(this, event);
    } else if (code == WXK_TAB || code == WXK_UP || code == WXK_DOWN) {
        HandleNavigationKey(this, event);
    } else if (code == WXK_F2) {
        OpenEditPopup(GetValueText(), true);
    } else if (code < WXK_SPACE || code == WXK_DELETE || code >= 300) {
        event.Skip();
    } else if (GetTextValidator()->IsValidChar(static_cast<wchar_t>(code))) {
        // The character becomes the popup's text, unselected, so the next key is added to it: "5"
        // and then "2" give "52". A character the validator refuses is swallowed without a popup.
        OpenEditPopup(wxString(static_cast<wchar_t>(code)), false);
    }
}

void TextWithUnitCtrl::OnMouse(wxMouseEvent& event)
{
    // The wheel is left to the default handling, and a disabled field passes on all mouse events.
    if (!IsEnabled() || event.GetEventType() == wxEVT_MOUSEWHEEL) {
        event.Skip();
        return;
    }
    if (event.GetEventType() == wxEVT_LEFT_DCLICK)
        OpenEditPopup(GetValueText(), true);
    // The event is not skipped, so no default handling gives the field the focus on a click.
    if (event.ButtonDown() || event.ButtonDClick())
        SetFocus();
}

void TextWithUnitCtrl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const bool enabled = IsEnabled();
    const DCState state = SaveDCState(dc);
    const wxRect client(GetClientSize());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(enabled ? fill_ : disabledBackground_));
    dc.DrawRectangle(client);

    int blankHeight = 0, labelWidth = 0, unitBlankHeight = 0, unitWidth = 0;
    dc.SetFont(GetFont());
    // A blank gives the font's line height even when the label is empty.
    dc.GetTextExtent(" ", nullptr, &blankHeight);
    dc.GetTextExtent(GetLabel(), &labelWidth, nullptr);
    dc.SetFont(unitFont_);
    dc.GetTextExtent(" ", nullptr, &unitBlankHeight);
    dc.GetTextExtent(unitDisplay_, &unitWidth, nullptr);
    const int lineHeight = std::max(blankHeight, unitBlankHeight);
    const int top = (client.height - lineHeight) / 2;
    // In a field 100 wide, a unit of 20 and a value of 30 start the value at 50 and the unit at
    // 80. A value of 90 would start at -10; held at 0, it stays readable from its first character
    // and the unit is cut instead.
    const int x = std::max(0, client.width - unitWidth - labelWidth);

    // Both texts share a bottom line, whatever their fonts.
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetTextForeground(enabled ? unitText_ : disabledText_);
    dc.SetTextBackground(enabled ? unitBackground_ : disabledBackground_);
    dc.DrawText(unitDisplay_, x + labelWidth, top + lineHeight - unitBlankHeight);
    dc.SetFont(GetFont());
    dc.SetTextForeground(enabled ? GetForegroundColour() : disabledText_);
    dc.SetTextBackground(enabled ? GetBackgroundColour() : disabledBackground_);
    dc.DrawText(GetLabel(), x, top + lineHeight - blankHeight);
    RestoreDCState(dc, state);
    // Drawn last, over the texts, or their solid backgrounds could cover parts of it.
    if (hasFocus_)
        DrawFocusRectangle(dc, client);
}

void TextWithUnitCtrl::OnPopupOK(PopupWindowOKEvent& event)
{
    const bool changed = SetValueFromText(event.GetValue().ToString());
    Refresh();
    // Posted after the value was taken over, so a parent that reads the field in its handler finds
    // the confirmed value.
    Post(changed ? zkxEVT_TEXTWITHUNIT_CHANGED : zkxEVT_TEXTWITHUNIT_ENTER, true);
    // Closing by Shift+Tab moves the focus backwards, the other reasons forwards.
    FocusOnAfterPopup(this, event.GetCloseReason() != CloseByBackTab);
}

void TextWithUnitCtrl::OnPopupCancel(PopupWindowCancelEvent&)
{
    // The value is left as it was; the parent just learns that the editing ended.
    Refresh();
    Post(zkxEVT_TEXTWITHUNIT_CANCEL);
}

} // namespace zkx
