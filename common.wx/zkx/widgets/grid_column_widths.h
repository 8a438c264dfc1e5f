#pragma once

// Column widths of grids kept across runs, in the settings store under
// "/LastRun/Grid" immediately followed by the grid's name ("ParamGrid" gives
// "/LastRun/GridParamGrid"): its class name when it has none of its own or
// the toolkit's default "grid". Without a settings store nothing happens.

#include <wx/string.h>

class wxGrid;

namespace zkx {

wxString GetGridConfigPath(const wxGrid* grid);
void SaveGridColumnWidths(wxGrid* grid);
// Columns without a stored width keep theirs.
void RestoreGridColumnWidths(wxGrid* grid);

// Widens a column whose label would be cut, also one narrowed by a width
// kept from an earlier run; a wider column keeps its width. besideLabel is
// room the grid draws next to the label's text, such as a picture.
void FitGridColumnToLabel(wxGrid* grid, int column, int besideLabel = 0);
void FitGridColumnsToLabels(wxGrid* grid);

} // namespace zkx
