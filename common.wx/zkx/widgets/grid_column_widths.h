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

} // namespace zkx
