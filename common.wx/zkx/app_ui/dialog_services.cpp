/*
 * Connects toolkit windows to the geometry functions of the zk namespace: sizes and rectangles are
 * read from the window, zk computes the result, and it is applied only where it succeeds or
 * differs. Both placement functions get their input from ParentAndClientArea. A null window is
 * accepted throughout and changes nothing.
 */
#include "zkx/app_ui/dialog_services.h"

#include "zk/app/dialog_placement.h"
#include "zk/app/window_geometry.h"
#include "zk/language/resources_folder.h"
#include "zkx/controls/draw_helpers.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>

namespace zkx {
namespace {

// The parent's screen rectangle and its display's client area.
bool ParentAndClientArea(const wxWindow* parent, zk::Rect& parentRect, zk::Rect& clientArea)
{
    if (!parent)
        return false;
    const int display = wxDisplay::GetFromWindow(parent);
    // Checked before the cast below, which would turn the negative "not found" into a huge display
    // index.
    if (display == wxNOT_FOUND)
        return false;
    parentRect = ToZkRect(parent->GetScreenRect());
    clientArea = ToZkRect(wxDisplay(static_cast<unsigned>(display)).GetClientArea());
    return true;
}

} // namespace

void WidenDialog(wxDialog* dialog)
{
    if (!dialog)
        return;
    const wxSize size = dialog->GetSize();
    // A dialog 100 wide and 300 high, for instance, becomes 275 wide; the height is kept.
    const int width = zk::WidenedDialogWidth(size.x, size.y);
    if (width != size.x)
        dialog->SetSize(width, size.y);
}

void WidenToTitle(wxTopLevelWindow* window)
{
    if (!window)
        return;
    const wxSize size = window->GetSize();
    const int width = zk::WidenedToTitleWidth(size.x, GetTextSize(window, window->GetTitle()).x);
    if (width != size.x)
        window->SetSize(width, size.y);
}

wxPoint ComputeDialogPosition(const wxWindow* parent)
{
    zk::Rect parentRect;
    zk::Rect clientArea;
    int x = 0;
    int y = 0;
    if (!ParentAndClientArea(parent, parentRect, clientArea) ||
        !zk::ComputeDialogPosition(parentRect, clientArea, x, y))
        return wxDefaultPosition;
    return wxPoint(x, y);
}

void PlaceDialogNearParent(wxDialog* dialog)
{
    zk::Rect parentRect;
    zk::Rect clientArea;
    int x = 0;
    int y = 0;
    // The order matters: the rectangles are filled only when ParentAndClientArea succeeds. The
    // flag lets Move take -1 as a real coordinate instead of "leave unchanged".
    if (dialog && ParentAndClientArea(dialog->GetParent(), parentRect, clientArea) &&
        zk::PlaceDialogNearParent(ToZkRect(dialog->GetRect()), parentRect, clientArea, x, y))
        dialog->Move(x, y, wxSIZE_ALLOW_MINUS_ONE);
}

void SetAppIcon(wxTopLevelWindow* window)
{
    if (!window)
        return;
    const wxString path = zk::MakeResourcePath(L"app.ico");
    if (!wxFileName::FileExists(path))
        return;
    // The handler list is global and owns its entries, so the handler is added once.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO))
        wxImage::AddHandler(new wxICOHandler);
    // Silences the toolkit's error message for an icon that does not load; the window then keeps
    // its present icon.
    wxLogNull quiet;
    wxIcon icon;
    if (icon.LoadFile(path, wxBITMAP_TYPE_ICO))
        window->SetIcon(icon);
}

} // namespace zkx
