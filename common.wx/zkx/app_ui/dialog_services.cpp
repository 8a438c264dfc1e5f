#include "zkx/app_ui/dialog_services.h"

#include "zk/app/dialog_placement.h"
#include "zk/language/resources_folder.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>

namespace zkx {
namespace {

zk::Rect RectOf(const wxRect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

} // namespace

void WidenDialog(wxDialog* dialog)
{
    if (!dialog)
        return;
    const wxSize size = dialog->GetSize();
    const int width = zk::WidenedDialogWidth(size.x, size.y);
    if (width != size.x)
        dialog->SetSize(width, size.y);
}

void PlaceDialogNearParent(wxDialog* dialog)
{
    if (!dialog || !dialog->GetParent())
        return;
    const wxWindow* parent = dialog->GetParent();
    const int display = wxDisplay::GetFromWindow(parent);
    if (display == wxNOT_FOUND)
        return;
    const wxRect clientArea = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    int x = 0;
    int y = 0;
    if (zk::PlaceDialogNearParent(RectOf(dialog->GetRect()), RectOf(parent->GetScreenRect()), RectOf(clientArea), x,
                                  y))
        dialog->Move(x, y);
}

void SetAppIcon(wxTopLevelWindow* window)
{
    if (!window)
        return;
    const wxString path = zk::MakeResourcePath(L"app.ico");
    if (!wxFileName::FileExists(path))
        return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO))
        wxImage::AddHandler(new wxICOHandler);
    wxLogNull quiet;
    wxIcon icon;
    if (icon.LoadFile(path, wxBITMAP_TYPE_ICO))
        window->SetIcon(icon);
}

} // namespace zkx
