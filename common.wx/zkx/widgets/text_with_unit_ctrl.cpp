#include "zkx/widgets/text_with_unit_ctrl.h"

#include "zk/format/value_format.h"
#include "zkx/widgets/navigation_key.h"
#include "zkx/widgets/text_validator.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

wxDEFINE_EVENT(zkxEVT_TEXTWITHUNIT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(zkxEVT_TEXTWITHUNIT_ENTER, wxCommandEvent);

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(TextWithUnitCtrl, wxControl);

TextWithUnitCtrl::TextWithUnitCtrl() : validator_(std::make_unique<TextValidator>()) {}

TextWithUnitCtrl::TextWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxString& unit,
                                   const zk::PropertyMap& properties, const wxPoint& pos, const wxSize& size,
                                   long style, const wxString& name)
    : TextWithUnitCtrl()
{
    Create(parent, id, text, unit, properties, pos, size, style, name);
}

TextWithUnitCtrl::~TextWithUnitCtrl() = default;

bool TextWithUnitCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxString& unit,
                              const zk::PropertyMap& properties, const wxPoint&, const wxSize& size, long style,
                              const wxString& name)
{
    properties_ = properties;
    if (!wxControl::Create(parent, id, wxDefaultPosition, size, style | wxBORDER_NONE, wxDefaultValidator, name))
        return false;
    if (wxWindow* top = wxGetTopLevelParent(parent))
        SetFont(top->GetFont());
    edit_ = new wxTextCtrl(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT | wxTE_PROCESS_ENTER);
    unitText_ = new wxStaticText(this, wxID_ANY, wxString());
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(edit_, 1, wxEXPAND);
    sizer->Add(unitText_, 0, wxALIGN_CENTER_VERTICAL);
    SetSizer(sizer);
    wxControl::SetLabel(text);
    SetUnit(unit);
    SetInitialSize(size);

    edit_->Bind(wxEVT_SET_FOCUS, &TextWithUnitCtrl::OnEditFocus, this);
    edit_->Bind(wxEVT_KILL_FOCUS, &TextWithUnitCtrl::OnEditFocusLost, this);
    edit_->Bind(wxEVT_TEXT_ENTER, &TextWithUnitCtrl::OnEditEnter, this);
    return true;
}

void TextWithUnitCtrl::SetLabel(const wxString& text)
{
    wxControl::SetLabel(text);
    if (edit_)
        edit_->ChangeValue(text);
}

void TextWithUnitCtrl::SetUnit(const wxString& unit)
{
    unit_ = unit;
    unitDisplay_ = unit.empty()
                       ? wxString(L" ")
                       : wxString(zk::FormatValueWithUnit(unit.ToStdWstring(), zk::kValueUnitSeparator,
                                                          zk::kValueUnitSeparator));
    if (unitText_) {
        unitText_->SetLabel(unitDisplay_);
        Layout();
    }
}

bool TextWithUnitCtrl::SetProperties(const zk::PropertyMap& properties, zk::PropertySetMode mode)
{
    return properties_.Merge(properties, mode);
}

bool TextWithUnitCtrl::SetProperty(std::wstring_view key, const zk::VariantValue& value, zk::PropertySetMode mode)
{
    return properties_.Set(key, value, mode);
}

TextValidator* TextWithUnitCtrl::GetTextValidator()
{
    return validator_.get();
}

wxString TextWithUnitCtrl::GetHelpText() const
{
    return properties_.GetStringStrict(L"helptext", std::wstring());
}

wxString TextWithUnitCtrl::HelpTextWithHint(const std::wstring& hint) const
{
    std::wstring help = TextWithUnitCtrl::GetHelpText().ToStdWstring();
    if (!hint.empty()) {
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
    return wxSize(100, std::max(height + 10, GetSizer() ? GetSizer()->GetMinSize().y : 0));
}

void TextWithUnitCtrl::OnEditFocus(wxFocusEvent& event)
{
    event.Skip();
    editText_ = GetValueText();
    edit_->ChangeValue(editText_);
    edit_->SelectAll();
    // A fresh copy each time: the limits follow the properties.
    edit_->SetValidator(*GetTextValidator());
    const wxString help = GetHelpText();
    if (help.empty())
        edit_->UnsetToolTip();
    else
        edit_->SetToolTip(help);
}

void TextWithUnitCtrl::OnEditFocusLost(wxFocusEvent& event)
{
    event.Skip();
    TakeEditedText(false);
}

void TextWithUnitCtrl::OnEditEnter(wxCommandEvent&)
{
    TakeEditedText(true);
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    HandleNavigationKey(this, enter);
}

void TextWithUnitCtrl::TakeEditedText(bool enterPressed)
{
    const wxString text = edit_->GetValue();
    bool changed = false;
    if (GetTextValidator()->CheckText(text) == zk::ValidationResult::kValid)
        changed = SetValueFromText(text);
    else if (text != editText_ && text != GetLabel())
        wxBell();
    editText_ = GetValueText();
    edit_->ChangeValue(edit_->HasFocus() ? editText_ : GetLabel());
    if (changed)
        Post(zkxEVT_TEXTWITHUNIT_CHANGED);
    else if (enterPressed)
        Post(zkxEVT_TEXTWITHUNIT_ENTER);
}

void TextWithUnitCtrl::Post(wxEventType type)
{
    if (GetParent())
        wxPostEvent(GetParent(), wxCommandEvent(type, GetId()));
}

} // namespace zkx
