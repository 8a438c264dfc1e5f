/*
 * Connects the toolkit's documents to the Solvane core that does the work. The base class makes
 * the core from a factory, after which the constructor binds replies and the variant hook to it.
 * Opening, saving and the question before closing are passed on to the core, and the state field
 * is painted from what the core reports.
 */
#include "shell/solvane_documents.h"

#include "documents/device_close_question.h"
#include "drives/solvane/document/solvane_reply_routing.h"
#include "zkx/widgets/tool_tip_text.h"

#include <wx/docview.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(SolvaneDocument, InverterDocument);
wxIMPLEMENT_DYNAMIC_CLASS(SolvaneDeviceDocument, SolvaneDocument);

namespace {

wxColour ToWxColour(const zk::Colour& colour)
{
    return wxColour(colour.red, colour.green, colour.blue, colour.alpha);
}

} // namespace

SolvaneDocument::SolvaneDocument()
    : SolvaneDocument([](zkx::DocumentShell& shell) { return std::make_unique<Solvane::SolvaneDocumentCore>(shell); })
{
}

// The base constructor has already made the core here. The factory must return a
// SolvaneDocumentCore or a class derived from it, because SolvaneCore() casts without checking.
SolvaneDocument::SolvaneDocument(const CoreFactory& makeCore) : InverterDocument(makeCore)
{
    // The document is its thread's default reply target.
    Solvane::BindSolvaneReplies(*this, SolvaneCore());
    SolvaneCore().Variant().SetEVariantChosenHook([this] { TakeEVariantTemplate(); });
}

void SolvaneDocument::TakeEVariantTemplate()
{
    // A document made without a template, for instance by class name, has no manager and nothing
    // to switch to.
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return;
    for (wxList::compatibility_iterator node = manager->GetTemplates().GetFirst(); node; node = node->GetNext()) {
        auto* candidate = static_cast<wxDocTemplate*>(node->GetData());
        if (candidate->GetDocumentName() == L"Product3") {
            SetDocumentTemplate(candidate);
            return;
        }
    }
}

SolvaneDeviceDocument::SolvaneDeviceDocument()
{
    SolvaneCore().SolvaneFeatures().SetDeviceDocument(true);
}

bool SolvaneDeviceDocument::OnOpenDocument(const wxString& path)
{
    return SolvaneCore().Opening().OpenDevicePath(path.ToStdWstring());
}

bool SolvaneDeviceDocument::OnSaveDocument(const wxString& path)
{
    return SolvaneCore().Opening().SaveParameterFile(path.ToStdWstring());
}

bool SolvaneDeviceDocument::OnSaveModified()
{
    // Returning false makes the toolkit keep the document open.
    return MayCloseDeviceDocument(SolvaneCore());
}

Solvane::SolvaneDocumentCore& SolvaneDocument::SolvaneCore() const
{
    return static_cast<Solvane::SolvaneDocumentCore&>(Core());
}

void SolvaneDocument::ShowDeviceState(wxTextCtrl* control) const
{
    if (!control)
        return;
    const zkx::DriveStateDisplay display = SolvaneCore().ShowDriveState();
    // Unlike SetValue, ChangeValue sends no text event, so a refresh is not mistaken for typing.
    control->ChangeValue(display.text);
    if (display.background)
        control->SetBackgroundColour(ToWxColour(*display.background));
    if (display.foreground)
        control->SetForegroundColour(ToWxColour(*display.foreground));
    zkx::SetToolTipIfChanged(*control, display.toolTip);
    // Refresh only marks the field as stale; Update then paints it without waiting for the event
    // loop.
    control->Refresh();
    control->Update();
}
