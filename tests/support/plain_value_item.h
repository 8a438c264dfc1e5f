#pragma once

#include "feature_base/items/control_item.h"

class wxStaticText;

// One parameter of a document as its label and its value with precision
// and unit, following the parameter's changes and greyed while the drive is
// off line: a pane's item of plain static texts, so a test's drag starts on
// the item itself whatever its id.
class ControlItemPlainValue : public ControlItem {
public:
    // The id of the listener event that tells the item its value changed.
    static constexpr int kValueChangedId = 6101;

    // Joins the document's listeners for "valueid" and for the changes of
    // its link.
    ControlItemPlainValue(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                          wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    // Asks the document to read the value; one that queues no read has it
    // shown again at once. No document or no parameter, nothing.
    void RequestValue() override;
    // Follows the new document's changes.
    void SetDocument(InverterDocument* document) override;
    wxString GetValueText() const override;
    bool ShowsStaleValue() const override { return stale_; }

private:
    void Listen();
    void ShowValue();
    void ShowStale(bool stale);
    void AskForRoom();
    void OnValueChanged(wxCommandEvent& event);

    wxStaticText* label_ = nullptr;
    wxStaticText* value_ = nullptr;
    wxColour liveColour_;
    bool stale_ = false;

    wxDECLARE_ABSTRACT_CLASS(ControlItemPlainValue);
};
