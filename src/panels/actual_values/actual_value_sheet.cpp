/*
 * Arranges actual values as columns side by side in a row the caller supplies. Two fixed columns
 * come first, then the document's own ids, cut into columns by sizes that depend on their number
 * and on where they are shown. The caller's callback creates the items, so frame and pane share
 * the layout but not the way items are made. Gaps in the columns share one height, measured once
 * per build.
 */
#include "panels/actual_values/actual_value_sheet.h"

#include "shell/inverter_document.h"
#include "panels/model/watch_items/actual_value_columns.h"
#include "zk/restext/message_texts.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kColumnBorder = 10;
constexpr int kGapExtra = 10;

// As high as a one-line text field, measured on a field made for it.
int GapHeight(wxWindow* parent)
{
    // A throwaway control: its best size depends on the platform's font and theme, so it is asked
    // of a real field, which is destroyed before it can become part of the layout.
    auto* field = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "text");
    const int height = field->GetBestSize().GetHeight() + kGapExtra;
    field->Destroy();
    return height;
}

// An id equal to kColumnGap is a marker, not a parameter, and becomes empty space without reaching
// addItem. The row takes ownership of the new column.
void AddColumn(wxBoxSizer& valueRow, const std::vector<zkx::NativeID>& ids, int gapHeight,
               const std::function<void(wxSizer*, zkx::NativeID)>& addItem)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (zkx::NativeID id : ids) {
        if (id == panels::kColumnGap)
            column->AddSpacer(gapHeight);
        else
            addItem(column, id);
    }
    valueRow.Add(column, 0, wxALL, kColumnBorder);
}

} // namespace

void BuildActualValueColumns(wxWindow* parent, wxBoxSizer& valueRow, const InverterDocument& document,
                             ActualValueSplit split, const std::function<void(wxSizer*, zkx::NativeID)>& addItem)
{
    const zkx::InverterDocumentCore& core = document.Core();
    const int gapHeight = GapHeight(parent);
    AddColumn(valueRow, panels::ActualValuesFixedColumn1(), gapHeight, addItem);
    AddColumn(valueRow,
              panels::ActualValuesFixedColumn2([&core](zkx::NativeID id) { return core.Values().HasParameter(id); }),
              gapHeight, addItem);
    const std::vector<zkx::NativeID> ids = core.Ids().GetActualValueIds();
    const std::vector<size_t> sizes =
        split == ActualValueSplit::kFrame ? panels::FrameColumnSizes(ids.size()) : panels::PaneColumnSizes(ids.size());
    for (const std::vector<zkx::NativeID>& column : panels::SplitIntoColumns(ids, sizes))
        AddColumn(valueRow, column, gapHeight, addItem);
}

// The banner is a child of parent but in no sizer yet; the caller has to add it to its layout.
wxWindow* CreateSolvaneBanner(wxWindow* parent)
{
    auto* banner = new wxStaticText(parent, wxID_ANY, zkx::texts::application::ActualValuesTip.GetText(),
                                    wxDefaultPosition, wxDefaultSize, 0, "staticText");
    banner->SetFont(banner->GetFont().Bold().Italic());
    banner->SetBackgroundColour(wxColour(255, 255, 0));
    return banner;
}
