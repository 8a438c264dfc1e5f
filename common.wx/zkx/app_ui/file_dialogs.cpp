/*
 * Shows the open and save choosers and returns the chosen path, or an empty string when the user
 * cancels. The public Show functions all end in ShowFileDialog, which has PrepareFileDialog settle
 * title, filter and starting folder, hooks on the screen fitting, runs the chooser and stores its
 * folder. That folder is kept in the parent window's settings, separately for opening and saving.
 */
#include "zkx/app_ui/file_dialogs.h"

#include "zk/restext/library_texts.h"
#include "zkx/app_ui/wildcard_builder.h"
#include "zkx/app_ui/window_settings.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace zkx {
namespace {

// Reading and storing both take the key from here. A changed text would orphan the folders already
// stored under the old one.
wxString FolderKey(FileDialogMode mode)
{
    return mode == FileDialogMode::kOpen ? "PathDebugDecodeFileLoad" : "PathDebugDecodeFileSave";
}

wxString ShowFileDialog(wxWindow* parent, FileDialogMode mode, const wxString& title, const wxString& defaultPath,
                        const wxString& wildcard, const wxString& name)
{
    const FileDialogStart start = PrepareFileDialog(parent, mode, title, defaultPath, wildcard);
    const long style = mode == FileDialogMode::kOpen ? wxFD_OPEN | wxFD_FILE_MUST_EXIST
                                                     : wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    wxFileDialog dialog(parent, start.title, start.folder, start.fileName, start.wildcard, style,
                        wxDefaultPosition, wxDefaultSize, name.empty() ? wxString(wxFileDialogNameStr) : name);
    FitFileDialogToScreen(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    // Reached only after OK, so a cancelled dialog leaves the remembered folder alone.
    RememberFileDialogFolder(parent, mode, dialog.GetDirectory());
    return dialog.GetPath();
}

// The chooser takes its size as it is mapped: the one it was last closed at,
// perhaps on a larger screen, or its own, which may be taller than a
// laptop's. This runs after that and keeps it within the screen.
void KeepWithinWorkArea(GtkWidget* widget, gpointer)
{
    // A widget that is not realized has no GDK window, and then there is no monitor to fit it to.
    GdkWindow* window = gtk_widget_get_window(widget);
    GdkMonitor* monitor = window ? gdk_display_get_monitor_at_window(gtk_widget_get_display(widget), window) : nullptr;
    if (monitor == nullptr)
        return;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    int x = 0;
    int y = 0;
    gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
    // Size comes before position: once the size is at most the area's, the upper bounds below
    // cannot fall under the lower ones, as std::clamp requires. On a 1280 by 700 area at (0, 0), a
    // 900 by 1000 chooser at (600, 100) becomes 900 by 700 at (380, 0).
    const int fittedWidth = std::min(width, area.width);
    const int fittedHeight = std::min(height, area.height);
    const int fittedX = std::clamp(x, area.x, area.x + area.width - fittedWidth);
    const int fittedY = std::clamp(y, area.y, area.y + area.height - fittedHeight);
    if (fittedWidth != width || fittedHeight != height)
        gtk_window_resize(GTK_WINDOW(widget), fittedWidth, fittedHeight);
    if (fittedX != x || fittedY != y)
        gtk_window_move(GTK_WINDOW(widget), fittedX, fittedY);
}

} // namespace

FileDialogStart PrepareFileDialog(wxWindow* parent, FileDialogMode mode, const wxString& title,
                                  const wxString& defaultPath, const wxString& wildcard)
{
    FileDialogStart start;
    start.title = title;
    if (start.title.empty()) {
        start.title = mode == FileDialogMode::kOpen ? texts::application::MessageOpen.GetText()
                                                    : texts::application::MessageSave.GetText();
    }
    start.wildcard = wildcard;
    if (start.wildcard.empty()) {
        WildcardBuilder builder;
        builder.AddAllFiles();
        start.wildcard = builder.GetWildcard();
    }
    wxString folder;
    // With a remembered folder, only the file name of the default path is kept:
    // "/home/u/in/drive.inv" becomes "drive.inv" in the stored folder. Otherwise the whole path is
    // passed on.
    if (parent && ReadWindowString(parent, FolderKey(mode), folder)) {
        start.folder = folder;
        start.fileName = wxFileName(defaultPath).GetFullName();
    } else {
        start.fileName = defaultPath;
    }
    return start;
}

void FitFileDialogToScreen(wxFileDialog& dialog)
{
    GtkWidget* widget = dialog.GetHandle();
    // GTK's own map handler runs before connected ones, so the callback sees the size the chooser
    // has taken. Connecting after the window is mapped would miss that showing.
    if (widget != nullptr && GTK_IS_WINDOW(widget))
        g_signal_connect(widget, "map", G_CALLBACK(KeepWithinWorkArea), nullptr);
}

void RememberFileDialogFolder(wxWindow* parent, FileDialogMode mode, const wxString& folder)
{
    if (parent)
        WriteWindowString(parent, FolderKey(mode), folder);
}

wxString ShowOpenFileDialog(wxWindow* parent, const wxString& title, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& name)
{
    return ShowFileDialog(parent, FileDialogMode::kOpen, title, defaultPath, wildcard, name);
}

wxString ShowSaveFileDialog(wxWindow* parent, const wxString& title, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& name)
{
    return ShowFileDialog(parent, FileDialogMode::kSave, title, defaultPath, wildcard, name);
}

wxString ShowSaveAsFileDialog(wxWindow* parent, const wxString& title, const wxString& defaultPath,
                              const wxString& wildcard, const wxString& name)
{
    // The title is settled here, because an empty one would get the plain save title further down.
    // The remembered folder is shared with saving.
    const wxString saveAsTitle = title.empty() ? wxString(texts::application::MessageSaveAs.GetText()) : title;
    return ShowSaveFileDialog(parent, saveAsTitle, defaultPath, wildcard, name);
}

} // namespace zkx
