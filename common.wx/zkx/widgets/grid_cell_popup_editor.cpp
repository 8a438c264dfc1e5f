/*
 * Edits a grid cell in a popup window, with a hidden placeholder control standing in the cell for
 * the grid's sake. BeginEdit reads the cell into a property map, remembers the start value and
 * opens the popup; the placeholder waits for the popup and holds the confirmed value. EndEdit
 * compares that value with the start value and keeps it, and ApplyEdit writes it. Reading and
 * writing go through the gateway if there is one, otherwise through the grid table as strings.
 */
#include "zkx/widgets/grid_cell_popup_editor.h"

#include "zkx/widgets/grid_cell_popup_editor_ctrl.h"
#include "zkx/widgets/grid_gateway.h"
#include "zkx/widgets/text_edit_with_unit_popup_window.h"

#include <wx/valtext.h>

namespace zkx {

namespace {

// Keeps the placeholder's focus loss from the grid's editor handler, which
// would end the edit the moment the popup takes the focus.
class PlaceholderFocusGuard : public wxEvtHandler {
public:
    // The handler does not skip the event, so it ends here and never reaches the handler pushed
    // below this one.
    PlaceholderFocusGuard() { Bind(wxEVT_KILL_FOCUS, [](wxFocusEvent&) {}); }
};

// True for keys that must not open the editor. For example, Escape (27) fails the lower bound and
// Shift falls into 300 to 308, while "A" (65) and 309 are let through to the toolkit's own test.
bool IsRefusedStartKey(int code)
{
    constexpr int kDelete = 127;
    constexpr int kStart = 300;       // start, mouse buttons, cancel, clear,
    constexpr int kLastModifier = 308; // Shift, Alt, Control
    constexpr int kFirstSpecial = 397; // the hardware-specific keys
    constexpr int kLastSpecial = 416;
    return code < 32 || code == kDelete || (code >= kStart && code <= kLastModifier)
           || (code >= kFirstSpecial && code <= kLastSpecial);
}

} // namespace

GridCellPopupEditor::~GridCellPopupEditor()
{
    // The toolkit's destructor would reach only its own Destroy.
    Destroy();
}

void GridCellPopupEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    // The control must exist before the base class's Create, which pushes the grid's handler onto
    // it. The guard is pushed last, so it lies on top and sees the focus loss first.
    m_control = new GridCellPopupEditorCtrl(parent, id);
    wxGridCellEditor::Create(parent, id, evtHandler);
    focusGuard_ = new PlaceholderFocusGuard;
    m_control->PushEventHandler(focusGuard_);
}

void GridCellPopupEditor::Destroy()
{
    // The popup goes first, while its placeholder still exists. The guard must then be popped, and
    // is deleted by that, before the base class removes the grid's handler from the same stack.
    // Clearing the pointer makes a second call, such as the destructor's after an earlier Destroy,
    // skip this part.
    if (m_control && focusGuard_) {
        GetPopupControl()->DropPopup();
        m_control->PopEventHandler(true);
        focusGuard_ = nullptr;
    }
    wxGridCellEditor::Destroy();
}

GridCellPopupEditorCtrl* GridCellPopupEditor::GetPopupControl() const
{
    return static_cast<GridCellPopupEditorCtrl*>(m_control);
}

void GridCellPopupEditor::BeginEdit(int row, int col, wxGrid* grid)
{
    GridCellPopupEditorCtrl* control = GetPopupControl();
    if (!control || !grid)
        return;
    // A popup left from an earlier cell is dropped before the control is reset for this one.
    control->DropPopup();
    control->SetGrid(grid);
    control->Reset();
    zk::PropertyMap properties;
    // With neither a gateway nor a table that gives strings, the map has no value and the start
    // value stays null.
    if (gateway_)
        gateway_->ReadCellProperties(row, col, grid, properties, zk::PropertySetMode::kCreateOrConvert);
    else if (grid->GetTable() && grid->GetTable()->CanGetValueAs(row, col, wxGRID_VALUE_STRING))
        properties.Set(L"value", zk::VariantValue(grid->GetTable()->GetValue(row, col).ToStdWstring()),
                       zk::PropertySetMode::kCreateOrStore);
    // Taken before OpenPopup, which turns "value" in this same map into a string. Read later, the
    // cell's own kind would be lost and GetNewValue could not convert back to it.
    startValue_ = properties.GetValue(L"value", zk::VariantValue());
    newValue_.Clear();
    properties.Set(L"selectall", zk::VariantValue(true), zk::PropertySetMode::kCreateOrStore);
    control->Hide();
    OpenPopup(properties);
}

bool GridCellPopupEditor::EndEdit(int, int, const wxGrid* grid, const wxString&, wxString*)
{
    GridCellPopupEditorCtrl* control = GetPopupControl();
    // The grid left the cell while the popup was open: nothing is written.
    if (control && !control->IsConfirmed())
        control->DropPopup();
    if (!grid || !IsChanged())
        return false;
    // Kept in a member because ApplyEdit, which the grid calls after a true result, is not given
    // the value.
    newValue_ = GetNewValue();
    return true;
}

void GridCellPopupEditor::ApplyEdit(int row, int col, wxGrid* grid)
{
    if (gateway_) {
        // The gateway takes the value with its kind; the table below gets its text.
        gateway_->WriteCellValue(row, col, grid, newValue_);
        return;
    }
    if (grid && grid->GetTable() && grid->GetTable()->CanSetValueAs(row, col, wxGRID_VALUE_STRING))
        grid->GetTable()->SetValue(row, col, newValue_.ToString());
}

void GridCellPopupEditor::Reset()
{
    if (GetPopupControl())
        GetPopupControl()->Reset();
}

// Both tests must pass, so this can narrow the toolkit's choice of keys but not widen it.
bool GridCellPopupEditor::IsAcceptedKey(wxKeyEvent& event)
{
    return !IsRefusedStartKey(event.GetKeyCode()) && wxGridCellEditor::IsAcceptedKey(event);
}

// The key that began the edit goes on to the popup, so the first typed character is not lost.
// Without an open popup it is ignored.
void GridCellPopupEditor::StartingKey(wxKeyEvent& event)
{
    if (GetPopupControl())
        if (PopupWindow* popup = GetPopupControl()->GetOpenPopup())
            popup->StartingKey(event);
}

wxString GridCellPopupEditor::GetValue() const
{
    return GetConfirmedValue().ToString();
}

const zk::VariantValue& GridCellPopupEditor::GetConfirmedValue() const
{
    // Static, so the returned reference stays valid when there is no control to hold a value.
    static const zk::VariantValue kNone;
    return GetPopupControl() ? GetPopupControl()->GetValue() : kNone;
}

// The popup hands back text, so the value is converted to the kind the cell had: a cell that held
// a whole number and gets "7" is given a number again. If the conversion fails, the text itself is
// returned.
zk::VariantValue GridCellPopupEditor::GetNewValue() const
{
    zk::VariantValue value = GetConfirmedValue();
    // Without a start value there is no kind to keep.
    if (startValue_.IsNull())
        return value;
    // The conversion works on a copy, so a failed attempt cannot alter the value returned below.
    zk::VariantValue converted = value;
    if (converted.ChangeKind(startValue_.GetKind()) == zk::VariantError::Ok)
        return converted;
    return value;
}

void GridCellPopupEditor::OpenPopup(zk::PropertyMap& properties)
{
    ShowTextPopup(properties, wxDefaultValidator);
}

bool GridCellPopupEditor::IsChanged() const
{
    // A popup closed without confirming counts as no change, whatever was typed in it.
    if (!GetPopupControl() || !GetPopupControl()->IsConfirmed())
        return false;
    // Compared after conversion; the text "5" is thus held against a number 5 as a number, and
    // confirming an untouched cell writes nothing.
    return GetNewValue() != startValue_;
}

wxPoint GridCellPopupEditor::PopupPosition() const
{
    // In screen coordinates, one pixel inside the placeholder's top-left corner.
    return m_control ? m_control->ClientToScreen(wxPoint(1, 1)) : wxDefaultPosition;
}

wxSize GridCellPopupEditor::PopupSize() const
{
    return m_control ? m_control->GetClientSize() : wxDefaultSize;
}

void GridCellPopupEditor::ShowTextPopup(zk::PropertyMap& properties, const wxValidator& validator)
{
    // The popup edits text, so the value is converted before the window is made from these
    // properties.
    SetValueAsText(properties);
    WaitFor(ShowTextEditWithUnitPopup(properties, m_control, PopupPosition(), PopupSize(), validator,
                                      "zkxTextEditWithUnitPopupWindow"));
}

void GridCellPopupEditor::WaitFor(PopupWindow* popup)
{
    if (GetPopupControl())
        GetPopupControl()->WaitFor(popup);
}

void SetValueAsText(zk::PropertyMap& properties)
{
    properties.SetKindFree(L"value", true);
    properties.ConvertKind(L"value", zk::VariantKind::String);
}

// Adds one line below the help text already there. Help "A" and line "B" give "A", a line break
// and "B"; without earlier help there is no leading break, and an empty line changes nothing.
void AppendHelpLine(zk::PropertyMap& properties, const std::wstring& line)
{
    if (line.empty())
        return;
    std::wstring help = properties.GetStringStrict(L"helptext", std::wstring());
    if (!help.empty())
        help += L"\n";
    help += line;
    properties.Set(L"helptext", zk::VariantValue(help), zk::PropertySetMode::kCreateOrStore);
}

} // namespace zkx
