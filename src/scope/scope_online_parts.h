#pragma once

// What the two oscilloscopes' online settings columns show alike: the auto
// scaling box below the settings and the dialog of a recording's failure.

#include "model/parameter_error.h"
#include "zk/restext/res_text.h"

class wxCheckBox;
class wxWindow;

// The box, added below what the panel's sizer holds.
wxCheckBox* AddAutoScaleBox(wxWindow* panel, int id, const zkx::ResText& label, const zkx::ResText& tip);

// The failure's text after the oscilloscope's name, with an OK button.
void ShowScopeErrorDialog(wxWindow* panel, zkx::ParameterError error, const zkx::ResText& scopeName);
