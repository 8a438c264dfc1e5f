#pragma once

// The popup cell editors by kind of value. The text ones check keys and
// texts with their validator, set from the cell's properties before every
// edit ("limit_lo", "limit_hi", "value_tolerable", "epsilon_rel",
// "epsilon_abs", "unit", "prec", "helptext") and show the limits below the
// help; the choice one offers the cell's value table.

#include "zkx/widgets/grid_cell_popup_editor.h"
#include "zkx/widgets/text_validator.h"

#include <memory>

namespace zkx {

// "limit_hi" is the longest text; a changed text is a change.
class GridCellStringPopupEditor : public GridCellPopupEditor {
public:
    using GridCellPopupEditor::GridCellPopupEditor;
    wxGridCellEditor* Clone() const override { return new GridCellStringPopupEditor(GetGateway()); }
    bool IsAcceptedKey(wxKeyEvent& event) override;
    void OpenPopup(zk::PropertyMap& properties) override;
    bool IsChanged() const override;

private:
    TextValidatorString validator_;
};

// A number that differs beyond the tolerances is a change, and so is any
// number for a cell that has none yet (not read, NaN): the document judges
// it. Text is read with "." or "," as the decimal separator.
class GridCellDoublePopupEditor : public GridCellPopupEditor {
public:
    using GridCellPopupEditor::GridCellPopupEditor;
    wxGridCellEditor* Clone() const override { return new GridCellDoublePopupEditor(GetGateway()); }
    bool IsAcceptedKey(wxKeyEvent& event) override;
    zk::VariantValue GetNewValue() const override;
    void OpenPopup(zk::PropertyMap& properties) override;
    bool IsChanged() const override;

private:
    // Made anew for every edit: a tolerable value cannot be cleared.
    std::unique_ptr<TextValidatorDouble> validator_ = std::make_unique<TextValidatorDouble>();
};

class GridCellLongPopupEditor : public GridCellPopupEditor {
public:
    using GridCellPopupEditor::GridCellPopupEditor;
    wxGridCellEditor* Clone() const override { return new GridCellLongPopupEditor(GetGateway()); }
    bool IsAcceptedKey(wxKeyEvent& event) override;
    void OpenPopup(zk::PropertyMap& properties) override;
    bool IsChanged() const override;

private:
    std::unique_ptr<TextValidatorDecimal> validator_ = std::make_unique<TextValidatorDecimal>();
};

// F4 starts the edit with the list dropped down.
class GridCellChoicePopupEditor : public GridCellPopupEditor {
public:
    using GridCellPopupEditor::GridCellPopupEditor;
    wxGridCellEditor* Clone() const override { return new GridCellChoicePopupEditor(GetGateway()); }
    bool IsAcceptedKey(wxKeyEvent& event) override;
    void OpenPopup(zk::PropertyMap& properties) override;
    bool IsChanged() const override;

private:
    bool showDropDown_ = false;
};

} // namespace zkx
