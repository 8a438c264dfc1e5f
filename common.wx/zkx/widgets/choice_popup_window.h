#pragma once

// The popup in which the user picks a value for a choice field: a list laid
// exactly over the field, a green OK and a red Cancel button as high as the
// list, and an optional help text, in tool-tip colours with a thin frame.
// Everything it offers comes from the opener's properties at construction.

#include "zk/input/choice_entries.h"
#include "zkx/widgets/popup_window.h"

class wxBitmapButton;
class wxComboBox;

namespace zkx {

class ChoicePopupWindow : public PopupWindow {
public:
    static constexpr int kChoiceId = 6003;
    static constexpr int kOkId = 6001;
    static constexpr int kCancelId = 6002;

    ChoicePopupWindow(const zk::PropertyMap& properties, wxWindow* parent, wxWindowID id, const wxPoint& position,
                      const wxSize& size, long style = wxBORDER_NONE,
                      const wxString& name = "zkxChoicePopupWindowNameStr");

    // The point is where the list's top-left corner goes.
    void MoveTo(const wxPoint& screenPoint) override;
    // A printable key selects the first entry it begins, case ignored.
    void StartingKey(wxKeyEvent& event) override;
    bool Show(bool show = true) override;

    void Accept(int closeReason);
    wxComboBox* GetChoice() const { return choice_; }
    wxBitmapButton* GetOkButton() const { return ok_; }
    wxBitmapButton* GetCancelButton() const { return cancel_; }
    const zk::ChoiceEntries& GetEntries() const { return entries_; }

protected:
    bool IsOwnListOpen() const override { return listOpen_; }
    void CloseOwnList() override;

private:
    void Place();
    void OnListClosed(wxCommandEvent& event);
    void OnChoiceKeyDown(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);

    zk::ChoiceEntries entries_;
    wxComboBox* choice_ = nullptr;
    wxBitmapButton* ok_ = nullptr;
    wxBitmapButton* cancel_ = nullptr;
    bool dropDownOnShow_ = false;
    bool listOpen_ = false;
    wxPoint anchor_;
};

// Creates the popup for the opener and shows it; it lives until it ends.
ChoicePopupWindow* ShowChoicePopupWindow(const zk::PropertyMap& properties, wxWindow* parent,
                                         const wxPoint& position, const wxSize& size);

} // namespace zkx
