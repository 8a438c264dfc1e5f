#pragma once

// The columns the actual-values frame and pane share: the two fixed
// columns with their gaps and the document's actual values cut into
// columns, each a vertical sizer in the row.

#include "model/native_id.h"

#include <functional>

class InverterDocument;
class wxBoxSizer;
class wxSizer;
class wxWindow;

enum class ActualValueSplit { kFrame, kPane };

// addItem makes the item of one id in a column, or nothing.
void BuildActualValueColumns(wxWindow* parent, wxBoxSizer& valueRow, const InverterDocument& document,
                             ActualValueSplit split, const std::function<void(wxSizer*, zkx::NativeID)>& addItem);

// The banner of a Solvane drive's values, which it sends only once asked.
wxWindow* CreateSolvaneBanner(wxWindow* parent);
