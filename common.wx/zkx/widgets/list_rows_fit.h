#pragma once

// Sizes a report list to show a number of whole rows under its header.

class wxListCtrl;

namespace zkx {

// The least height for the header, the rows and, when the columns are wider
// than the list, the horizontal scroll bar under them; the least width
// stays. Answers whether the least size changed.
bool FitListToRows(wxListCtrl* list, int rows);

} // namespace zkx
