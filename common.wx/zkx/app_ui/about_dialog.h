#pragma once

#include <wx/dialog.h>
#include <wx/filename.h>

class wxGenericStaticBitmap;

namespace zkx {

// The program's name, version and build, what it is and, when the brand
// names a vendor, whose, and the vendor's logo linking to the vendor's web
// page. Ctrl+C copies the version text. The caller shows it modally and
// deletes it.
class AboutDialog : public wxDialog {
public:
    // The title is replaced by the dialog's own.
    AboutDialog(wxWindow* parent, const wxString& title, const wxString& name);
    // The logo is looked for in "resources/" beside programFile.
    AboutDialog(wxWindow* parent, const wxString& title, const wxString& name, const wxFileName& programFile);

    const wxString& GetVersionText() const { return versionText_; }
    const wxString& GetDescriptionText() const { return descriptionText_; }
    // Null when no logo could be loaded.
    wxGenericStaticBitmap* GetLogo() const { return logo_; }

private:
    void BuildContent(const wxString& appName, const wxFileName& programFile);
    void OnCharHook(wxKeyEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnLogoMouse(wxMouseEvent& event);

    wxString versionText_;
    wxString descriptionText_;
    wxGenericStaticBitmap* logo_ = nullptr;

    wxDECLARE_CLASS(AboutDialog);
    wxDECLARE_EVENT_TABLE();
};

} // namespace zkx
