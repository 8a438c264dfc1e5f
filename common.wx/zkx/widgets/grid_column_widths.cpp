/*
 * Keeps a grid's column widths in the settings store between runs, and widens columns that would
 * cut their label. Saving and restoring share one helper that moves the store to the grid's group,
 * so the short column keys resolve there. Fitting looks at the grid alone and can only widen, so
 * it belongs after a restore, which may bring back a width too small for the label.
 */
#include "zkx/widgets/grid_column_widths.h"

#include "zkx/settings/int_setting.h"

#include <wx/confbase.h>
#include <wx/dcclient.h>
#include <wx/grid.h>

#include <climits>
#include <optional>

namespace zkx {

namespace {

// The store stays at the grid's group afterwards, so later code with relative keys must set its
// own path.
wxConfigBase* GridSettings(const wxGrid* grid)
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    if (settings)
        settings->SetPath(GetGridConfigPath(grid));
    return settings;
}

wxString GridColumnKey(int column)
{
    return wxString::Format("Column%d", column);
}

// The label's border and the gap the toolkit leaves inside it, both sides.
constexpr int kLabelMargins = 8;

} // namespace

wxString GetGridConfigPath(const wxGrid* grid)
{
    wxString name = grid->GetName();
    if (name.empty() || name == wxGridNameStr)
        name = grid->GetClassInfo()->GetClassName();
    // A separator in the name would open a group of its own.
    name.Replace("/", "_");
    name.Replace("\\", "_");
    return "/LastRun/Grid" + name;
}

void SaveGridColumnWidths(wxGrid* grid)
{
    wxConfigBase* settings = GridSettings(grid);
    if (!settings)
        return;
    // A hidden column reports size 0; stored like that, it is hidden again on restore.
    for (int i = 0; i < grid->GetNumberCols(); ++i)
        settings->Write(GridColumnKey(i), grid->GetColSize(i));
    settings->Flush();
}

void RestoreGridColumnWidths(wxGrid* grid)
{
    wxConfigBase* settings = GridSettings(grid);
    if (!settings)
        return;
    for (int i = 0; i < grid->GetNumberCols(); ++i) {
        if (const std::optional<int> width = ReadIntSetting(*settings, GridColumnKey(i), INT_MIN, INT_MAX))
            grid->SetColSize(i, *width);
    }
}

void FitGridColumnToLabel(wxGrid* grid, int column, int besideLabel)
{
    // A hidden column stays hidden.
    if (column < 0 || column >= grid->GetNumberCols() || !grid->IsColShown(column))
        return;
    wxClientDC dc(grid->GetGridColLabelWindow());
    dc.SetFont(grid->GetLabelFont());
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetMultiLineTextExtent(grid->GetColLabelValue(column), &width, &height);
    // A label 60 pixels wide with a 24 pixel picture needs 60 + 8 + 24 = 92.
    const int needed = width + kLabelMargins + besideLabel;
    if (grid->GetColSize(column) < needed)
        grid->SetColSize(column, needed);
}

void FitGridColumnsToLabels(wxGrid* grid)
{
    for (int column = 0; column < grid->GetNumberCols(); ++column)
        FitGridColumnToLabel(grid, column);
}

} // namespace zkx
