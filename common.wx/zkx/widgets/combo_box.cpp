/*
 * Fills a read-only combo box from a value table and ties an id to each item as client data.
 * SetValueTable refills the texts through the ComboItems adapter and then attaches the ids;
 * GetSelectedValue and SelectValue read them back from the items, so no second list has to be kept
 * in step.
 */
#include "zkx/widgets/combo_box.h"

#include "zk/input/list_refill.h"
#include "zk/property/value_table.h"

namespace zkx {

namespace {

class ComboItems : public zk::RefillableList {
public:
    explicit ComboItems(wxComboBox& combo) : combo_(combo) {}
    int GetItemCount() const override { return static_cast<int>(combo_.GetCount()); }
    std::wstring GetItemText(int position) const override { return combo_.GetString(position).ToStdWstring(); }
    void InsertItem(int position, const std::wstring& text) override { combo_.Insert(text, position); }
    void DeleteItem(int position) override { combo_.Delete(position); }
    void SetItemText(int position, const std::wstring& text) override { combo_.SetString(position, text); }

private:
    wxComboBox& combo_;
};

} // namespace

ComboBox::ComboBox(wxWindow* parent, wxWindowID unused, const wxString& valueTable, const wxString& text)
{
    Create(parent, unused, valueTable, text);
}

bool ComboBox::Create(wxWindow* parent, wxWindowID, const wxString& valueTable, const wxString& text)
{
    const bool created = wxComboBox::Create(parent, kWindowId, text, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                            wxCB_READONLY, wxDefaultValidator, "zkxComboBox");
    if (!created)
        return false;
    // The items must exist before the text is set, since a read-only combo can take only a text
    // from its list.
    SetValueTable(valueTable);
    SetValue(text);
    return true;
}

void ComboBox::SetValueTable(const wxString& valueTable)
{
    const zk::ValueTable table(valueTable.ToStdWstring());
    std::vector<std::wstring> texts;
    for (int i = 0; i < table.GetCount(); ++i)
        texts.push_back(table.GetTextAt(i, L""));
    ComboItems items(*this);
    zk::RefillList(items, texts);
    // Items kept by the refill get new ids too: when "2:B" becomes "5:B" the text can stay but the
    // id must change. The combo owns the data objects and deletes the ones replaced.
    for (int i = 0; i < table.GetCount(); ++i)
        SetClientObject(static_cast<unsigned>(i), new LongValueData(table.GetIdAt(i)));
}

int32_t ComboBox::GetSelectedValue() const
{
    const int selection = GetSelection();
    if (selection == wxNOT_FOUND)
        return noSelectionValue_;
    const auto* data = dynamic_cast<const LongValueData*>(GetClientObject(static_cast<unsigned>(selection)));
    return data ? data->GetValue() : noSelectionValue_;
}

bool ComboBox::SelectValue(int32_t id)
{
    // Where two items carry the same id, the first one wins.
    for (unsigned i = 0; i < GetCount(); ++i) {
        const auto* data = dynamic_cast<const LongValueData*>(GetClientObject(i));
        if (data && data->GetValue() == id) {
            SetSelection(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

} // namespace zkx
