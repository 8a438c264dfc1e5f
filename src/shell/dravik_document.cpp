/*
 * Ties the toolkit's document class to the Dravik core. The constructor gives the base class a
 * factory for that core and then binds the replies to it, and ShowDeviceState paints a text
 * control from what the core reports.
 */
#include "shell/dravik_document.h"

#include "drives/dravik/document/dravik_reply_routing.h"

#include <wx/settings.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(DravikDocument, InverterDocument);

namespace {

const wxColour kLightGrey(192, 192, 192);

wxColour ToColour(const zk::Colour& colour)
{
    return wxColour(colour.red, colour.green, colour.blue, colour.alpha);
}

} // namespace

DravikDocument::DravikDocument()
    : InverterDocument([](zkx::DocumentShell& shell) { return std::make_unique<dravik::DravikDocumentCore>(shell); })
{
    // The document is its thread's default reply target.
    dravik::BindDravikReplies(*this, DravikCore());
}

dravik::DravikDocumentCore& DravikDocument::DravikCore() const
{
    // The unchecked cast holds because the constructor's factory makes no other kind of core.
    return static_cast<dravik::DravikDocumentCore&>(Core());
}

void DravikDocument::ShowDeviceState(wxTextCtrl* control) const
{
    if (!control)
        return;
    dravik::DravikDocumentCore& core = DravikCore();
    const zkx::DriveStateDisplay display = core.ConnectSequence().ShowDriveState();
    // ChangeValue sends no text event, so a refresh is not taken for typing.
    control->ChangeValue(display.text);
    if (display.unknownState) {
        control->SetBackgroundColour(*wxWHITE);
    } else if (core.Link().IsConnected()) {
        // Without a colour from the core, the control keeps its previous background.
        if (display.background)
            control->SetBackgroundColour(ToColour(*display.background));
        control->SetForegroundColour(*wxBLACK);
    } else {
        control->SetBackgroundColour(*wxWHITE);
        control->SetForegroundColour(kLightGrey);
        control->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    }
    control->Refresh();
}
