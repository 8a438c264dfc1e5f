#pragma once

// The popup in which one value is typed: a text field laid exactly over the
// value it edits, the unit after it, a green OK and a red Cancel button, an
// error row in white on red and an optional help text, in tool-tip colours.
// The field checks keys and texts with the caller's validator; a text the
// validator refuses never leaves the popup. Enter and OK confirm (close
// reason CloseByConfirm), Tab and Shift+Tab confirm too, telling which way
// the focus goes on; Escape, Cancel and Ctrl or Alt+F4 cancel. Properties:
// "value" (start text), "unit", "selectall" (else the caret goes to the
// end), "helptext".

#include "zk/property/property_map.h"
#include "zkx/widgets/popup_window.h"

class wxBitmapButton;
class wxSizer;
class wxStaticText;
class wxTextCtrl;
class wxValidator;

namespace zkx {

class TextEditWithUnitPopupWindow : public PopupWindow {
public:
    static constexpr int kOkId = 6001;
    static constexpr int kCancelId = 6002;
    static constexpr int kTextId = 6003;
    static constexpr int kUnitId = 6004;

    // Created later with Create; it then only hides when it ends.
    TextEditWithUnitPopupWindow() = default;
    // The field is size wide with the unit, size high, its top-left corner at
    // the screen position; the popup destroys itself when it ends.
    TextEditWithUnitPopupWindow(const zk::PropertyMap& properties, wxWindow* owner, wxWindowID id,
                                const wxPoint& position, const wxSize& size, long style, const wxValidator& validator,
                                const wxString& name = "zkxTextEditWithUnitPopupWindow");
    bool Create(const zk::PropertyMap& properties, wxWindow* owner, wxWindowID id, const wxPoint& position,
                const wxSize& size, long style, const wxValidator& validator,
                const wxString& name = "zkxTextEditWithUnitPopupWindow");
    ~TextEditWithUnitPopupWindow() override;

    // The point is where the field's top-left corner goes.
    void MoveTo(const wxPoint& screenPoint) override;
    // F2 selects the whole text; a character replaces it.
    void StartingKey(wxKeyEvent& event) override;

    // Confirms when the validator accepts the text, else shows why not and
    // stays open; answers whether it confirmed.
    bool ConfirmIfValid(int closeReason);

    wxTextCtrl* GetTextField() const { return field_; }
    wxBitmapButton* GetOkButton() const { return ok_; }
    wxBitmapButton* GetCancelButton() const { return cancel_; }
    bool IsErrorShown() const { return errorShown_; }
    wxString GetErrorText() const;

private:
    void Build(const zk::PropertyMap& properties, const wxSize& size, const wxValidator& validator);
    void BuildErrorRow();
    // Answers whether the text is valid; shows or hides the error row.
    bool Validate();
    void Place();
    void OnFieldKeyDown(wxKeyEvent& event);
    void OnFieldFocus(wxFocusEvent& event);
    void OnFieldFocusLost(wxFocusEvent& event);
    void OnTextChanged(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxTextCtrl* field_ = nullptr;
    wxStaticText* unitLabel_ = nullptr;
    wxStaticText* errorLabel_ = nullptr;
    wxBitmapButton* ok_ = nullptr;
    wxBitmapButton* cancel_ = nullptr;
    wxSizer* errorRow_ = nullptr;
    wxRect fieldFrame_;
    wxPoint anchor_;
    bool errorShown_ = false;
    // The field's selection, given back whenever the field gets the focus:
    // GTK would select everything.
    long selectionFrom_ = 0;
    long selectionTo_ = 0;

    wxDECLARE_DYNAMIC_CLASS(TextEditWithUnitPopupWindow);
};

// Creates the popup over the owner, which hears how it ended, and shows it.
TextEditWithUnitPopupWindow* ShowTextEditWithUnitPopup(const zk::PropertyMap& properties, wxWindow* owner,
                                                       const wxPoint& position, const wxSize& size,
                                                       const wxValidator& validator,
                                                       const wxString& name = "zkxTextEditWithUnitPopupWindow");

} // namespace zkx
