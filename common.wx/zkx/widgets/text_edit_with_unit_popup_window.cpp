/*
 * Shows a small editor over a control: a text field with an optional unit, a tick and a cross
 * button, a red error row and an optional help text. Build makes the parts once, and Place lays
 * them out again whenever the anchor or the error row changes, keeping the field at the anchor
 * point. Enter, Tab and the tick go through ConfirmIfValid, which closes only with valid text,
 * while Escape and the cross cancel. The selection is stored whenever the focus leaves, so that it
 * can be put back later.
 */
#include "zkx/widgets/text_edit_with_unit_popup_window.h"

#include "zkx/controls/draw_helpers.h"
#include "zkx/widgets/display_fit.h"
#include "zkx/widgets/popup_marks.h"
#include "zkx/widgets/text_sizer.h"
#include "zkx/widgets/text_validator.h"

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(TextEditWithUnitPopupWindow, PopupWindow);

namespace {

constexpr int kLargeMarksFrom = 22; // field height in pixels
constexpr int kPopupGap = 5;
// The red band reaches this many pixels above and below the error row.
constexpr int kErrorRowBleed = 2;
const wxColour kErrorRed(0xFF, 0x00, 0x00);

} // namespace

TextEditWithUnitPopupWindow::TextEditWithUnitPopupWindow(const zk::PropertyMap& properties, wxWindow* owner,
                                                         wxWindowID id, const wxPoint& position, const wxSize& size,
                                                         long style, const wxValidator& validator,
                                                         const wxString& name)
    : PopupWindow(owner, id, position, size, style, name)
    , anchor_(position)
{
    Build(properties, size, validator);
}

// Second step after the default constructor. The anchor has to be set before Build, which ends by
// placing the popup there. On failure nothing is built and the field stays null.
bool TextEditWithUnitPopupWindow::Create(const zk::PropertyMap& properties, wxWindow* owner, wxWindowID id,
                                         const wxPoint& position, const wxSize& size, long style,
                                         const wxValidator& validator, const wxString& name)
{
    if (!PopupWindow::Create(owner, id, position, size, style, name))
        return false;
    anchor_ = position;
    Build(properties, size, validator);
    return true;
}

TextEditWithUnitPopupWindow::~TextEditWithUnitPopupWindow()
{
    // The toolkit moves the focus away while it takes the window down, when
    // this part of it is gone already.
    if (field_) {
        // The field is null in a popup that was never created. Each call has to name the same
        // event, method and object as its Bind in Build, or the handler stays connected.
        field_->Unbind(wxEVT_KILL_FOCUS, &TextEditWithUnitPopupWindow::OnFieldFocusLost, this);
        field_->Unbind(wxEVT_SET_FOCUS, &TextEditWithUnitPopupWindow::OnFieldFocus, this);
        field_->Unbind(wxEVT_KEY_DOWN, &TextEditWithUnitPopupWindow::OnFieldKeyDown, this);
    }
}

// Reads the start text, unit, selection mode and help text from the properties. Place comes last
// because it needs the sizer, the field and the error row.
void TextEditWithUnitPopupWindow::Build(const zk::PropertyMap& properties, const wxSize& size,
                                        const wxValidator& validator)
{
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));

    const wxString value = properties.GetStringStrict(L"value", std::wstring());
    const wxString unit = properties.GetStringStrict(L"unit", std::wstring());
    const int unitWidth = unit.empty() ? 0 : GetTextSize(this, unit).x;

    // The given width covers field and unit together: with 80 pixels and a unit of 12 the field
    // gets 68, and the buttons come on top of that. The style flags let Enter and Tab reach
    // OnFieldKeyDown instead of moving the focus.
    field_ = new wxTextCtrl(this, kTextId, value, wxDefaultPosition, wxSize(size.x - unitWidth, size.y),
                            wxBORDER_NONE | wxWANTS_CHARS | wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB, validator, "text");
    // Measured from the finished field. A height of 21 gives marks of 10 pixels, 22 gives 16.
    const int height = field_->GetSize().y;
    const int side = height < kLargeMarksFrom ? 10 : 16;
    ok_ = MakeMarkButton(this, kOkId, MakeTickMark(side), height);
    cancel_ = MakeMarkButton(this, kCancelId, MakeCrossMark(side), height);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(field_, 0, wxLEFT, 1);
    if (unitWidth > 0) {
        // As high as its text, centred on the field's white frame.
        unitLabel_ = new wxStaticText(this, kUnitId, unit, wxDefaultPosition, wxSize(unitWidth, -1),
                                      wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, "staticText");
        // In the field's colours: the popup's own are the tool tip's.
        unitLabel_->SetBackgroundColour(field_->GetBackgroundColour());
        unitLabel_->SetForegroundColour(field_->GetForegroundColour());
        row->Add(unitLabel_, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, kPopupGap);
    } else
        row->AddSpacer(kPopupGap);
    row->Add(ok_);
    row->Add(cancel_);

    field_->Bind(wxEVT_KILL_FOCUS, &TextEditWithUnitPopupWindow::OnFieldFocusLost, this);
    field_->Bind(wxEVT_SET_FOCUS, &TextEditWithUnitPopupWindow::OnFieldFocus, this);
    field_->Bind(wxEVT_KEY_DOWN, &TextEditWithUnitPopupWindow::OnFieldKeyDown, this);
    // Without this property both ends of the selection are the last position, which puts the caret
    // after the text.
    if (properties.GetBool(L"selectall", false)) {
        selectionFrom_ = 0;
        selectionTo_ = field_->GetLastPosition();
    } else
        selectionFrom_ = selectionTo_ = field_->GetLastPosition();
    field_->SetSelection(selectionFrom_, selectionTo_);

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->AddSpacer(kPopupGap);
    main->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, kPopupGap);
    BuildErrorRow();
    // Always part of the sizer; Place hides it until errorShown_ is set.
    main->Add(errorRow_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kPopupGap);
    if (properties.Contains(L"helptext"))
        main->Add(CreateTextSizer(this, properties.GetStringStrict(L"helptext", std::wstring())), 0,
                  wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kPopupGap);
    main->AddSpacer(kPopupGap);
    SetSizer(main);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, kCancelId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The click took the focus from the field. It is given back first, with its old selection,
        // so that typing can go on if the text is refused.
        field_->SetFocus();
        field_->SetSelection(selectionFrom_, selectionTo_);
        ConfirmIfValid(CloseByConfirm);
    }, kOkId);
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            field_->SetFocus();
    });
    Bind(wxEVT_TEXT, &TextEditWithUnitPopupWindow::OnTextChanged, this, kTextId);
    Bind(wxEVT_PAINT, &TextEditWithUnitPopupWindow::OnPaint, this);
    Place();
}

// The row is a sizer and has no background of its own. OnPaint draws the red band behind it, and
// icon and label are given the same red to blend in.
void TextEditWithUnitPopupWindow::BuildErrorRow()
{
    auto* icon = new wxStaticBitmap(this, wxID_ANY, MakeErrorMark());
    icon->SetBackgroundColour(kErrorRed);
    errorLabel_ = new wxStaticText(this, wxID_ANY, "!", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    errorLabel_->SetBackgroundColour(kErrorRed);
    errorLabel_->SetForegroundColour(*wxWHITE);
    errorRow_ = new wxBoxSizer(wxHORIZONTAL);
    errorRow_->Add(icon, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 2);
    errorRow_->AddSpacer(kPopupGap);
    errorRow_->Add(errorLabel_, 0, wxALIGN_CENTER_VERTICAL);
}

wxString TextEditWithUnitPopupWindow::GetErrorText() const
{
    return errorLabel_ ? errorLabel_->GetLabel() : wxString();
}

// Without a TextValidator any text is valid. The flag must be set before Place, which shows or
// hides the error row by it.
bool TextEditWithUnitPopupWindow::Validate()
{
    auto* validator = wxDynamicCast(field_->GetValidator(), TextValidator);
    const zk::ValidationResult result =
        validator ? validator->CheckText(field_->GetValue()) : zk::ValidationResult::kValid;
    errorLabel_->SetLabel(result == zk::ValidationResult::kValid ? wxString() : GetValidationResultText(result));
    errorShown_ = result != zk::ValidationResult::kValid;
    Place();
    return !errorShown_;
}

// Refused text leaves the popup open with the reason in the error row. Accepted text is passed on
// as a string, not as a number.
bool TextEditWithUnitPopupWindow::ConfirmIfValid(int closeReason)
{
    if (!Validate())
        return false;
    Confirm(zk::VariantValue(field_->GetValue().ToStdWstring()), closeReason);
    return true;
}

void TextEditWithUnitPopupWindow::MoveTo(const wxPoint& screenPoint)
{
    anchor_ = screenPoint;
    Place();
}

// The anchor is the screen point for the field's top left corner, not for the popup's. The size is
// settled first, since a visible error row or help text changes it, and the shift is then taken
// from the new layout.
void TextEditWithUnitPopupWindow::Place()
{
    wxSizer* main = GetSizer();
    if (!main || !field_)
        return;
    if (main->IsShown(errorRow_) != errorShown_) {
        main->Show(errorRow_, errorShown_);
        Refresh();
    }
    main->SetSizeHints(this);
    Layout();
    // From the layout, not the screen: a hidden window has no screen place.
    const wxPoint d = anchor_ - (GetPosition() + GetClientAreaOrigin() + field_->GetPosition());
    // With popup and anchor both at (100, 200) and the field at (6, 5) inside, the shift is (-6,
    // -5). The popup moves to (94, 195) and the field lands on the anchor.
    if (d != wxPoint(0, 0))
        SetSize(GetPosition().x + d.x, GetPosition().y + d.y, -1, -1, wxSIZE_USE_EXISTING);
    if (IsShown())
        FitWindowIntoDisplay(this, GetParent());
    // One pixel larger than the field on each side for the outline, then stretched over the unit
    // so that both look like one box.
    fieldFrame_ = field_->GetRect().Inflate(1);
    if (unitLabel_)
        fieldFrame_.SetRight(unitLabel_->GetRect().GetRight() + 1);
}

// Applies the key that opened the editor: F2 selects the existing text, a character replaces it
// and puts the caret behind. Keys without a character change nothing. The selection is also
// stored, because OnFieldFocus sets it again.
void TextEditWithUnitPopupWindow::StartingKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_F2) {
        selectionFrom_ = 0;
        selectionTo_ = field_->GetLastPosition();
    } else if (event.GetUnicodeKey() != WXK_NONE) {
        field_->SetValue(wxString(event.GetUnicodeKey()));
        selectionFrom_ = selectionTo_ = field_->GetLastPosition();
    } else
        return;
    field_->SetSelection(selectionFrom_, selectionTo_);
}

// Keys handled here are not skipped, so the field never sees them and Tab inserts nothing. The
// close reason keeps Enter, Tab and Shift+Tab apart. F4 alone goes on to the field.
void TextEditWithUnitPopupWindow::OnFieldKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_ESCAPE || (code == WXK_F4 && (event.ControlDown() || event.AltDown())))
        Cancel();
    else if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER)
        ConfirmIfValid(CloseByConfirm);
    else if (code == WXK_TAB)
        ConfirmIfValid(event.ShiftDown() ? CloseByBackTab : CloseByTab);
    else
        event.Skip();
}

void TextEditWithUnitPopupWindow::OnFieldFocus(wxFocusEvent& event)
{
    event.Skip();
    // After GTK's own focus handling, which selects the whole text; keys
    // typed meanwhile have already replaced the selection and stay.
    const wxString focused = field_->GetValue();
    // The focus may have moved on before this queued call runs, hence the check. Calls still
    // pending are dropped when the popup is destroyed.
    CallAfter([this, focused] {
        if (field_->HasFocus() && field_->GetValue() == focused)
            field_->SetSelection(selectionFrom_, selectionTo_);
    });
}

void TextEditWithUnitPopupWindow::OnFieldFocusLost(wxFocusEvent&)
{
    // Consumed: losing the focus neither confirms nor cancels.
    field_->GetSelection(&selectionFrom_, &selectionTo_);
}

// Text is normally checked only on confirming. Too long a text is reported at once, and a visible
// error is checked again on every change so that it disappears as soon as the text is valid.
void TextEditWithUnitPopupWindow::OnTextChanged(wxCommandEvent&)
{
    auto* validator = wxDynamicCast(field_->GetValidator(), TextValidator);
    if (errorShown_ || (validator && validator->CheckText(field_->GetValue()) == zk::ValidationResult::kTooLong))
        Validate();
}

void TextEditWithUnitPopupWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxPen outline(GetForegroundColour(), 1);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(outline);
    dc.DrawRectangle(wxRect(GetClientSize()));
    // Drawn over the popup's background, so that field and unit stand in one outlined box in the
    // field's colour.
    if (fieldFrame_.width > 0 && fieldFrame_.height > 0) {
        dc.SetBrush(wxBrush(field_->GetBackgroundColour()));
        dc.DrawRectangle(fieldFrame_);
    }
    if (errorShown_) {
        const wxRect row(errorRow_->GetPosition(), errorRow_->GetSize());
        dc.SetBrush(wxBrush(kErrorRed));
        dc.SetPen(wxPen(kErrorRed, 1));
        // Grows in height only: a row 20 pixels high gets a band of 24, starting 2 pixels above
        // it.
        dc.DrawRectangle(row.Inflate(0, kErrorRowBleed));
    }
}

// The popup is a child of the owner, so the returned pointer must not outlive it. Showing it also
// moves the focus to the field, through the show handler bound in Build.
TextEditWithUnitPopupWindow* ShowTextEditWithUnitPopup(const zk::PropertyMap& properties, wxWindow* owner,
                                                       const wxPoint& position, const wxSize& size,
                                                       const wxValidator& validator, const wxString& name)
{
    auto* popup = new TextEditWithUnitPopupWindow(properties, owner, wxID_ANY, position, size, wxBORDER_NONE,
                                                  validator, name);
    popup->Show();
    return popup;
}

} // namespace zkx
