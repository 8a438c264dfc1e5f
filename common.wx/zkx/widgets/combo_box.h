#pragma once

// A read-only combo box whose items carry long ids, filled from the text
// form of a value table; callers select and read items by id. Refilling
// keeps the items already in place.

#include <wx/clntdata.h>
#include <wx/combobox.h>

#include <cstdint>

namespace zkx {

class LongValueData : public wxClientData {
public:
    explicit LongValueData(int32_t value) : value_(value) {}
    int32_t GetValue() const { return value_; }

private:
    int32_t value_;
};

class ComboBox : public wxComboBox {
public:
    static constexpr int kWindowId = 6050;

    ComboBox() = default;
    // The window id is always kWindowId.
    ComboBox(wxWindow* parent, wxWindowID unused, const wxString& valueTable, const wxString& text);
    bool Create(wxWindow* parent, wxWindowID unused, const wxString& valueTable, const wxString& text);

    void SetValueTable(const wxString& valueTable);
    bool HasSelection() const { return GetSelection() != wxNOT_FOUND; }
    int32_t GetSelectedValue() const;
    // False, selection unchanged, when no item carries the id.
    bool SelectValue(int32_t id);
    void SetNoSelectionValue(int32_t value) { noSelectionValue_ = value; }

private:
    int32_t noSelectionValue_ = -1;
};

} // namespace zkx
