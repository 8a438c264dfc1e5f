#pragma once

// The sheet of control items that the control frame and the control pane
// share: five columns in a grid two columns wide.

#include "model/native_id.h"

#include <functional>

class InverterDocument;
class wxFlexGridSizer;
class wxSizer;
class wxWindow;

// The grid with the document's columns; addItem makes the item of an id and
// adds it to the column's sizer, or adds nothing when no item fits. The
// parent is where the gap's height is measured.
wxFlexGridSizer* BuildControlSheet(wxWindow* parent, const InverterDocument* document,
                                   const std::function<void(wxSizer& column, zkx::NativeID id)>& addItem);
