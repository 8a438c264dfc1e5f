/*
 * Holds a pane's tie to its document and takes the pane off that document's listener lists when
 * the document changes or the pane dies.
 */
#include "shell/main_panel.h"

#include "shell/inverter_document.h"

wxIMPLEMENT_ABSTRACT_CLASS(MainPanel, wxPanel);

MainPanel::MainPanel(InverterDocument* document, wxWindow* parent, wxWindowID /*id*/, const wxPoint& /*pos*/,
                     const wxSize& /*size*/, long /*style*/, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE, name),
      document_(document)
{
    Show(false);
}

MainPanel::~MainPanel()
{
    LeaveDocument();
}

void MainPanel::SetDocument(InverterDocument* document)
{
    LeaveDocument();
    document_ = document;
}

void MainPanel::LeaveDocument()
{
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    // Cleared so that a second call, as from the destructor after SetDocument(nullptr), does
    // nothing.
    document_ = nullptr;
}
