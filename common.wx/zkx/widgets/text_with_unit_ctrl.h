#pragma once

// A value shown as text, right-aligned and followed by its unit, on a white
// field: the base of the typed value fields. Nobody types into it directly:
// F2, a double-click, pasting or typing a character the validator takes
// opens a value edit popup over it, and a confirmed text comes back through
// SetValueFromText. The kinds override four hooks: the validator the popup
// checks with, the help text it shows, the text it starts from and the
// take-over of a confirmed text. The parent hears of it all through queued
// events with the control's id.

#include "zk/property/property_map.h"
#include "zkx/controls/drawn_captions.h"

#include <wx/control.h>

class PopupWindowCancelEvent;
class PopupWindowOKEvent;

// The edit popup is about to open.
wxDECLARE_EVENT(zkxEVT_TEXTWITHUNIT_POPUP, wxCommandEvent);
// The popup was confirmed and the value changed.
wxDECLARE_EVENT(zkxEVT_TEXTWITHUNIT_CHANGED, wxCommandEvent);
// The popup was confirmed without a change (the event's integer 1), or Enter
// was pressed on the field (0).
wxDECLARE_EVENT(zkxEVT_TEXTWITHUNIT_ENTER, wxCommandEvent);
// The popup was cancelled.
wxDECLARE_EVENT(zkxEVT_TEXTWITHUNIT_CANCEL, wxCommandEvent);

namespace zkx {

class TextValidator;

class TextWithUnitCtrl : public wxControl, public DrawnCaptionSource {
public:
    TextWithUnitCtrl();
    // The position is not used: the parent's sizer places the field.
    // wxTE_PROCESS_ENTER in the style also brings Tab and Enter as keys.
    TextWithUnitCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxString& unit,
                     const zk::PropertyMap& properties, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "text");
    ~TextWithUnitCtrl() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxString& unit,
                const zk::PropertyMap& properties, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "text");

    // The shown value text; too long for the field, also after the field was
    // narrowed, it is also the tool tip.
    void SetLabel(const wxString& text) override;
    bool Enable(bool enable = true) override;
    // Also behind the unit.
    bool SetBackgroundColour(const wxColour& colour) override;

    void SetUnit(const wxString& unit);
    const wxString& GetUnit() const { return unit_; }
    // A single blank without a unit, else the unit between blanks, bracketed
    // when it begins with a digit: " ms ", " [1/min] ".
    const wxString& GetUnitDisplayText() const { return unitDisplay_; }
    void SetUnitFont(const wxFont& font);
    // The value and its unit, over the whole field.
    std::vector<DrawnCaption> GetDrawnCaptions() const override;

    // For good: no popup opens and Enter posts nothing; copying still works.
    void SetReadOnly();
    bool IsReadOnly() const { return readOnly_; }

    // Opens the edit popup with the text; false when read-only.
    bool OpenEditPopup(const wxString& text, bool selectAll);

    const zk::PropertyMap& GetProperties() const { return properties_; }
    virtual bool SetProperties(const zk::PropertyMap& properties, zk::PropertySetMode mode);
    virtual bool SetProperty(std::wstring_view key, const zk::VariantValue& value, zk::PropertySetMode mode);

    // The hooks, in the order the editing calls them.
    virtual TextValidator* GetTextValidator();
    virtual wxString GetHelpText() const;
    virtual wxString GetValueText() const;
    // True when the value changed.
    virtual bool SetValueFromText(const wxString& text);

protected:
    wxSize DoGetBestSize() const override;
    // "helptext", then a limits hint on a line of its own.
    wxString HelpTextWithHint(const std::wstring& hint) const;

    zk::PropertyMap properties_;

private:
    void UpdateToolTip();
    // The event's integer is 1 when the user confirmed the popup, 0 for a key.
    void Post(wxEventType type, bool fromPopup = false);
    void OnChar(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnPopupOK(PopupWindowOKEvent& event);
    void OnPopupCancel(PopupWindowCancelEvent& event);

    wxString editText_;
    wxString unit_;
    wxString unitDisplay_;
    std::unique_ptr<TextValidator> validator_;
    bool hasFocus_ = false;
    wxColour fill_{255, 255, 255};
    wxColour unitBackground_{255, 255, 255};
    wxColour unitText_{0, 0, 0};
    wxColour disabledBackground_{212, 208, 200};
    wxColour disabledText_;
    wxFont unitFont_;
    bool readOnly_ = false;

    wxDECLARE_DYNAMIC_CLASS(TextWithUnitCtrl);
};

} // namespace zkx
