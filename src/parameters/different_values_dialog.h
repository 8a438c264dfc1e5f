#pragma once

// Asks before a file is written with two data sets that disagree: the
// parameters whose value 1 and value 2 differ, in a grid, with Save
// (wxID_OK) and Cancel (wxID_CANCEL, also the close box).

#include "model/native_id.h"

#include <wx/dialog.h>

#include <vector>

class InverterDocument;
class ParameterGrid;

class DifferentParameterValuesDialog : public wxDialog {
public:
    DifferentParameterValuesDialog(InverterDocument* document, const std::vector<zkx::NativeID>& ids,
                                   wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                   long style, const wxString& name);
    ~DifferentParameterValuesDialog() override;

    ParameterGrid* GetGrid() const { return grid_; }

private:
    void CreateContents();

    InverterDocument* document_;
    ParameterGrid* grid_ = nullptr;
    std::vector<zkx::NativeID> ids_;
};
