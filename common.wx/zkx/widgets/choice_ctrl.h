#pragma once

// A self-drawn one-line field showing one entry of a list; the user picks
// another in a choice popup. All settings live in a property map ("value",
// "value_table" or "choice_list", limits, help text). Changes reach the
// parent as queued events carrying the control's id and value.

#include "zk/property/property_map.h"
#include "zkx/controls/drawn_captions.h"

#include <wx/control.h>
#include <wx/weakref.h>

#include <vector>

class PopupWindowOKEvent;
class PopupWindowCancelEvent;

wxDECLARE_EVENT(zkxEVT_CHOICECTRL_OPENED, wxCommandEvent);
wxDECLARE_EVENT(zkxEVT_CHOICECTRL_CHANGED, wxCommandEvent);
// A popup confirmed without a change (the event's integer 1) or Enter (0).
wxDECLARE_EVENT(zkxEVT_CHOICECTRL_ENTER, wxCommandEvent);
wxDECLARE_EVENT(zkxEVT_CHOICECTRL_CANCELLED, wxCommandEvent);

namespace zkx {

class ChoicePopupWindow;

class ChoiceCtrl : public wxControl, public DrawnCaptionSource {
public:
    static constexpr int kItemId = 6052;
    static constexpr int kListId = 6056;

    // The control item's field: Tab and Enter come to it as characters.
    explicit ChoiceCtrl(wxWindow* parent);
    ChoiceCtrl(const std::vector<wxString>& choices, wxWindow* parent, const wxSize& size);
    ChoiceCtrl(const zk::PropertyMap& properties, wxWindow* parent, wxWindowID id);

    virtual bool SetProperties(const zk::PropertyMap& properties, zk::PropertySetMode mode);
    const zk::PropertyMap& GetProperties() const { return properties_; }
    int32_t GetValue() const;
    // True only when the value was stored (it differed).
    bool SetValue(int32_t value);
    void SetChoices(const std::vector<wxString>& choices);
    const wxString& GetShownText() const { return shownText_; }
    // The shown entry, within the field's insets.
    std::vector<DrawnCaption> GetDrawnCaptions() const override;
    // For good: there is no way back.
    void SetReadOnly();
    bool IsReadOnly() const { return readOnly_; }
    void SetDisabledForegroundColour(const wxColour& colour);
    void SetDisabledBackgroundColour(const wxColour& colour);
    bool SetBackgroundColour(const wxColour& colour) override;
    bool Enable(bool enable = true) override;
    bool ShowPopup(bool dropDown, const wxString& startText);
    bool IsPopupOpen() const { return popup_.get() != nullptr; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void Init(const wxSize& size, long style);
    void UpdateText();
    // The event's integer is 1 when the user confirmed a popup, 0 for a key.
    void Post(const wxEventType& type, bool fromPopup = false);
    void OnChar(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnPopupOK(PopupWindowOKEvent& event);
    void OnPopupCancel(PopupWindowCancelEvent& event);

    zk::PropertyMap properties_;
    wxString shownText_;
    bool hasFocus_ = false;
    bool readOnly_ = false;
    wxColour background_{255, 255, 255};
    wxColour disabledBackground_{212, 208, 200};
    wxColour disabledText_;
    wxWeakRef<ChoicePopupWindow> popup_;
};

} // namespace zkx
