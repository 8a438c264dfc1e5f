#pragma once

#include "feature_base/items/control_item.h"

namespace zkx {
class TransparentStaticText;
}

// A caption over a layout, type "Text": a fixed "label", or with
// "parameter:<id>[:<key>]" the live property of one parameter as text
// (the id in C notation, the key "value" unless named). Its size is its
// caption's; the font follows "fontface", "fontsize", "fontweight" and
// "fontstyle" and scales with the layout. A label that names no number or
// no property of the parameter leaves it not ok with E1006.
class ControlItemText : public ControlItem {
public:
    // The listener event that tells the item its value changed.
    static constexpr int kValueChangedId = 6050;

    ControlItemText(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                    const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    bool ShowsDeviceValue() const override { return false; }
    bool AcceptsFocus() const override { return false; }
    // A bound caption greys while no live drive stands behind its value.
    bool ShowsStaleValue() const override { return stale_; }
    // The caption's font at the scale (unless "scaling" is "no"), then the
    // place; an item of no size stays where it is.
    void ApplyLayout(double scale, int originX, int originY) override;
    // Shows the bound value again, keeping the anchor point where it is.
    void UpdateText();
    wxString GetCaption() const;

private:
    // False with E1006 or, for a bound caption, without a document.
    bool ReadLabel(const std::wstring& label);
    void Build(const std::wstring& label);
    void ShowStale(bool stale);
    // The caption and the item take the caption's text size.
    void FitToCaption(const wxSize& text);
    void OnValueChanged(wxCommandEvent& event);

    zkx::TransparentStaticText* caption_ = nullptr;
    int basePointSize_ = 0;
    zkx::NativeID valueId_ = 0;
    std::wstring valueKey_ = L"value";
    double scale_ = 1.0;
    bool stale_ = false;
    wxColour liveColour_;

    wxDECLARE_ABSTRACT_CLASS(ControlItemText);
};
