/*
 * Ties the document classes to their Solvane core and paints the drive state that the core
 * computes into a text control. The core is made by a factory passed up to InverterDocument, and
 * SolvaneCore() hands it back under its own type.
 */
#include "documents/ui/solvane_documents.h"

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

// The factory must yield a SolvaneDocumentCore or a class derived from it, because SolvaneCore()
// casts without a check.
SolvaneDocument::SolvaneDocument(const CoreFactory& makeCore) : InverterDocument(makeCore) {}

Solvane::SolvaneDocumentCore& SolvaneDocument::SolvaneCore() const
{
    return static_cast<Solvane::SolvaneDocumentCore&>(Core());
}

void SolvaneDocument::ShowDeviceState(wxTextCtrl* control) const
{
    if (!control)
        return;
    const zkx::DriveStateDisplay display = SolvaneCore().ShowDriveState();
    // ChangeValue, unlike SetValue, sends no text event, so handlers don't take this for user
    // input.
    control->ChangeValue(display.text);
    if (display.background)
        control->SetBackgroundColour(ToWxColour(*display.background));
    if (display.foreground)
        control->SetForegroundColour(ToWxColour(*display.foreground));
    if (display.toolTip.empty())
        control->UnsetToolTip();
    else
        control->SetToolTip(display.toolTip);
    control->Refresh();
    control->Update();
}
