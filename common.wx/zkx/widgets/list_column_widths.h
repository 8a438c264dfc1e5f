#pragma once

// Column widths of list controls kept across runs, in the settings store
// under "/LastRun/List/" and the list's name: its class name when it has
// none of its own or the toolkit's default "listCtrl".

class wxListCtrl;

namespace zkx {

void SaveListColumnWidths(wxListCtrl* list);
// Columns without a stored width keep theirs.
void RestoreListColumnWidths(wxListCtrl* list);

} // namespace zkx
