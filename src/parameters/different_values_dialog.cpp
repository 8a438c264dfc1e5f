/*
 * Shows the given parameters in a grid and lets the user go on with Save or stop with Cancel. The
 * constructor builds the contents, gives the window a first size and then restores the stored
 * state; the destructor stores that state again. The caller chooses the ids: they go to the grid
 * as they are, with no comparison of values here.
 */
#include "parameters/different_values_dialog.h"

#include "shell/inverter_document.h"
#include "parameters/model/parameter_frame_texts.h"
#include "parameters/parameter_grid.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_state.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kContentsBorder = 10;
constexpr int kGridMinimum = 100;
constexpr int kFirstWidth = 400;
constexpr int kFirstHeight = 600;

} // namespace

// Of the window arguments only the parent and the name are used; id, position, size and style are
// fixed here.
DifferentParameterValuesDialog::DifferentParameterValuesDialog(InverterDocument* document,
                                                               const std::vector<zkx::NativeID>& ids,
                                                               wxWindow* parent, wxWindowID, const wxPoint&,
                                                               const wxSize&, long, const wxString& name)
    : wxDialog(parent, wxID_ANY, zkx::texts::different_values_dialog::Title.GetText(), wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER, name),
      document_(document), ids_(ids)
{
    zkx::SetAppIcon(this);
    CreateContents();
    SetSize(wxDefaultCoord, wxDefaultCoord, kFirstWidth, kFirstHeight);
    // Comes after the first size, so that a stored state wins over 400 by 600.
    zkx::RestoreWindowState(this);
    // The close box ends the dialog as Cancel does.
    SetEscapeId(wxID_CANCEL);
    // The empty handler does not skip the event, so a context menu request that reaches the dialog
    // ends here.
    Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
}

DifferentParameterValuesDialog::~DifferentParameterValuesDialog()
{
    // The grid and the buttons are child windows and still exist at this point; the base class
    // destroys them later.
    zkx::SaveWindowState(this);
}

void DifferentParameterValuesDialog::CreateContents()
{
    namespace app = zkx::texts::application;
    auto* message =
        new wxStaticText(this, wxID_ANY, zkx::texts::different_values_dialog::Message.GetText(), wxDefaultPosition,
                         wxDefaultSize, 0, "staticText");
    grid_ = new ParameterGrid(this, "panel");
    grid_->ShowDifferentValues(document_, ids_);
    // Makes Fit reckon with 100 by 100 for the grid, however many rows it holds.
    grid_->SetMinSize(wxSize(kGridMinimum, kGridMinimum));
    grid_->SetFocus();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // wxDialog itself ends a modal run for these two standard ids, so no handlers are bound.
    for (const auto& [id, text] : {std::pair{wxID_OK, &app::Save}, std::pair{wxID_CANCEL, &app::Cancel}}) {
        buttons->Add(new wxButton(this, id, text->GetText(), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "button"),
                     0, wxALL, kContentsBorder);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(message, 0, wxEXPAND | wxALL, kContentsBorder);
    // The only item with a proportion: extra height goes to the grid, while message and buttons
    // keep theirs.
    sizer->Add(grid_, 1, wxEXPAND | wxALL, kContentsBorder);
    sizer->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizer(sizer);
    Fit();
    Layout();
}
