#pragma once

// A value shown as text followed by its unit, the base of the typed value
// fields. The kinds override four hooks: the validator to check typed text
// with, the help text shown while editing, the text editing starts from and
// the take-over of an accepted text. Editing happens in place in a plain
// edit field: on focus it shows the value text, Enter or leaving the field
// hands a text the validator accepts to SetValueFromText, and a refused one
// leaves the value as it was. Enter then moves the focus on. The parent hears of it through queued events
// with the control's id.

#include "zk/property/property_map.h"

#include <wx/control.h>

class wxStaticText;
class wxTextCtrl;

// The value changed through editing.
wxDECLARE_EVENT(zkxEVT_TEXTWITHUNIT_CHANGED, wxCommandEvent);
// Enter confirmed the field without changing the value.
wxDECLARE_EVENT(zkxEVT_TEXTWITHUNIT_ENTER, wxCommandEvent);

namespace zkx {

class TextValidator;

class TextWithUnitCtrl : public wxControl {
public:
    TextWithUnitCtrl();
    TextWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxString& unit,
                     const zk::PropertyMap& properties, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "text");
    ~TextWithUnitCtrl() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxString& unit,
                const zk::PropertyMap& properties, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "text");

    // The shown value text.
    void SetLabel(const wxString& text) override;
    void SetUnit(const wxString& unit);
    const wxString& GetUnit() const { return unit_; }
    // A single blank without a unit, else the unit between blanks, bracketed
    // when it begins with a digit: " ms ", " [1/min] ".
    const wxString& GetUnitDisplayText() const { return unitDisplay_; }

    const zk::PropertyMap& GetProperties() const { return properties_; }
    virtual bool SetProperties(const zk::PropertyMap& properties, zk::PropertySetMode mode);
    virtual bool SetProperty(std::wstring_view key, const zk::VariantValue& value, zk::PropertySetMode mode);

    // The hooks, in the order the editing calls them.
    virtual TextValidator* GetTextValidator();
    virtual wxString GetHelpText() const;
    virtual wxString GetValueText() const;
    // True when the value changed.
    virtual bool SetValueFromText(const wxString& text);

    wxTextCtrl* GetEditField() const { return edit_; }

protected:
    wxSize DoGetBestSize() const override;
    // "helptext", then a limits hint on a line of its own.
    wxString HelpTextWithHint(const std::wstring& hint) const;

    zk::PropertyMap properties_;

private:
    void OnEditFocus(wxFocusEvent& event);
    void OnEditFocusLost(wxFocusEvent& event);
    void OnEditEnter(wxCommandEvent& event);
    // enterPressed also reports an unchanged value.
    void TakeEditedText(bool enterPressed);
    void Post(wxEventType type);

    wxString editText_;
    wxString unit_;
    wxString unitDisplay_;
    std::unique_ptr<TextValidator> validator_;
    wxTextCtrl* edit_ = nullptr;
    wxStaticText* unitText_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(TextWithUnitCtrl);
};

} // namespace zkx
