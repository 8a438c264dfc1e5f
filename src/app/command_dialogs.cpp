/*
 * Lays out a simple modal dialog: the document's name on top, optional content in the middle, a
 * Close button below. The constructor only keeps the name; a subclass creates its content as a
 * child of the dialog and then calls Arrange once, which adds the sizer and sets the final size.
 */
#include "app/command_dialogs.h"

#include "app/panes/pane_texts.h"
#include "documents/ui/frame_dialogs.h"
#include "documents/ui/inverter_document.h"
#include "documents/ui/window_makers.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/docview/doc_frame.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kBorder = 10;

} // namespace

StandInDialog::StandInDialog(wxWindow* parent, const wxString& caption, const wxString& documentName,
                             const wxString& name)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, name),
      documentName_(documentName)
{
}

void StandInDialog::Arrange(wxWindow* content)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(new wxStaticText(this, wxID_ANY, documentName_), 0, wxALL, kBorder);
    if (content)
        main->Add(content, 1, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    auto* close = new wxButton(this, wxID_CLOSE, zkx::texts::application::Close.GetText());
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); });
    // Escape and the title bar's close box then act like the Close button.
    SetEscapeId(wxID_CLOSE);
    main->Add(close, 0, wxALIGN_CENTRE | wxALL, kBorder);
    SetSizerAndFit(main);
    // Keeps short content from making a narrow dialog: a fitted width of 250 becomes 360, while
    // 500 stays.
    SetMinSize(wxSize(std::max(GetSize().x, 360), GetSize().y));
    Fit();
    CentreOnParent();
}
