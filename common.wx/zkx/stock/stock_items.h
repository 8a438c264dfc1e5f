#pragma once

#include <wx/accel.h>
#include <wx/string.h>

// Labels, menu help strings and accelerators of the toolkit's standard ids,
// from the program's own table. Ten labels are button texts of the language
// tables and follow the chosen language. The names are the toolkit's, in our
// namespace: the program passes these labels explicitly wherever it creates
// a standard button or menu entry.
namespace zkx {

// Flag bits of wxGetStockLabel.
enum StockLabelFlags : long {
    kStockWithMnemonic = 1,
    kStockWithAccelerator = 2,
};

// The client kind that has help strings.
inline constexpr int kStockMenuClient = 0;

bool wxIsStockID(int id);
// An id without a row raises an assertion and gives an empty label.
wxString wxGetStockLabel(int id, long flags = kStockWithMnemonic);
wxString wxGetStockHelpString(int id, int client = kStockMenuClient);
// Key code 0 for an id without an accelerator.
wxAcceleratorEntry wxGetStockAccelerator(int id);
bool wxIsStockLabel(int id, const wxString& label);

} // namespace zkx
