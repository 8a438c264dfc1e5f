#pragma once

#include "model/inverter_document_core.h"
#include "feature_base/items/control_item.h"
#include "panels/model/value_items/value_item_rules.h"

class wxStaticBitmap;
class wxStaticText;
namespace zkx {
class CheckBox;
}

// The row the choice and edit items share: the parameter's number, its
// caption, the mark of the data set the shown property belongs to, and the
// value control, in the side bar's or a pane's layout. The row writes what
// the user confirms and shows what the document answers.
class ControlItemValueRow : public ControlItem {
public:
    static constexpr int kValueChangedId = 6050;
    static constexpr int kDataSetChangedId = 6051;
    static constexpr int kValueControlId = 6052;

    bool ShowsStaleValue() const override { return look_ == panels::ValueLook::kStale; }
    // Asks the document to read the value; one that queues no read shows
    // what it holds again at once.
    void RequestValue() override;
    zkx::NativeID PlainRequestId() const override;
    void ShowHeldValue() override { UpdateFromDocument(); }
    wxWindow* GetCaptionWindow() const;
    // A layout's size may be too small for the texts in this font: the row
    // then takes the width its number, caption and value need, and a line
    // of its tallest text between its borders.
    wxSize LeastLayoutSize() const override;
    wxWindow* GetValueWindow() const { return valueControl_; }

    // Widens the value control so that the text, with the unit it shows,
    // fits whole; a control already that wide keeps its width.
    void FitValueWidth(const wxString& widest);

    const wxString& GetCaption() const { return caption_; }
    const std::wstring& GetDisplayedProperty() const { return displayedProperty_; }
    // The picture the data-set mark shows; empty without a mark.
    wxString GetMarkPicture() const;
    // The caption, the value control and the tool tips as the document has
    // them now.
    virtual void UpdateFromDocument() = 0;

protected:
    // Reads "layout", "readonly", "displayed property" and "label", and what
    // the document knows of the parameter: caption, number and data-set mark.
    // The number is that of a group-2 parameter only (else the default) when
    // groupTwoNumberOnly is set.
    ControlItemValueRow(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                        wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name,
                        bool groupTwoNumberOnly, const std::wstring& numberDefault);

    // Places the parts by the layout; false (reported once, nothing
    // registered) for a layout no row has. The value control stretches in a
    // pane's row when expandInPane is set.
    bool BuildRow(wxWindow* valueControl, zkx::CheckBox* checkBox, bool expandInPane);
    // Registers for the parameter's changes; only with a document.
    void Listen();
    // The caption from the document, the font and colour of the value and
    // the tool tips; the subclasses add the value itself.
    void ShowCaption();
    void ApplyLook(wxWindow* control, panels::ValueLook look);
    void ApplyTip(wxWindow* control);
    // The parameter's error text in the program's error box, with the item
    // as parent.
    void ShowWriteError(zkx::ParameterError error);
    // Writes with the send flag, the drive's answer coming as receiptId. A
    // write the document refuses shows its error; then a refused value
    // (error 1), or any error with rereadOnAnyError, shows the document's
    // state again. The document may ask the user first, and the item may be
    // gone when it returns: nothing is touched then.
    void WriteAndReport(std::wstring_view key, const zk::VariantValue& value, int receiptId, bool rereadOnAnyError);
    // Shows the errors the drive answers to this item's writes.
    void ReportReceipts(int receiptId);
    wxSize DoGetBestSize() const override;

    bool HasParameter() const { return knownParameter_; }
    bool IsReadOnlyRow() const { return readOnly_; }
    zkx::CheckBox* checkBox_ = nullptr;

private:
    void OnDataSetChanged(wxCommandEvent& event);
    void ShowMark(bool active);

    std::wstring layout_;
    std::wstring displayedProperty_;
    bool readOnly_ = false;
    bool knownParameter_ = false;
    wxString caption_;
    wxString number_;
    panels::DataSetMark mark_ = panels::DataSetMark::kNone;
    int32_t activeDataSet_ = 0;
    wxStaticText* numberText_ = nullptr;
    wxStaticText* captionText_ = nullptr;
    wxStaticBitmap* marker_ = nullptr;
    bool markActive_ = false;
    wxWindow* valueControl_ = nullptr;
    panels::ValueLook look_ = panels::ValueLook::kNormal;

    wxDECLARE_ABSTRACT_CLASS(ControlItemValueRow);
};
