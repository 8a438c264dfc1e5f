/*
 * Builds and runs the dialog that tells the program's version, description and vendor. The
 * constructor makes the texts, lays out the controls, and then sets title, icon and place.
 * Afterwards the dialog only reacts: Ctrl+C and the copy command both end in OnCopy, which reads
 * the version text kept at the start, and the mouse over the logo ends in OnLogoMouse, which is
 * connected only if there is a logo and an address to open.
 */
#include "zkx/app_ui/about_dialog.h"

#include "zk/app/about_texts.h"
#include "zk/app/version_text.h"
#include "zk/platform/program_file.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/paths/combine_file_name.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/generic/statbmpg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace zkx {
namespace {

// "resources/logo.png" beside the program, else "resources/logo.jpg"; an
// invalid image when neither loads.
wxImage LoadLogo(const wxFileName& programFile)
{
    // The first name whose file exists decides the result, so the order of the list is the order
    // of preference.
    for (const char* name : {"resources/logo.png", "resources/logo.jpg"}) {
        const wxFileName path = CombineFileName(programFile, wxFileName(name));
        if (!path.FileExists())
            continue;
        // The list of image handlers belongs to the whole program, so a handler is added only if
        // it is not there yet, as after an earlier opening of this dialog. Both are needed for
        // either file, because wxBITMAP_TYPE_ANY goes by the content and not by the extension.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxImage::AddHandler(new wxJPEGHandler);
        // A damaged file only means no logo.
        wxLogNull quiet;
        return wxImage(path.GetFullPath(), wxBITMAP_TYPE_ANY);
    }
    return wxImage();
}

} // namespace

wxIMPLEMENT_CLASS(AboutDialog, wxDialog);

wxBEGIN_EVENT_TABLE(AboutDialog, wxDialog)
    EVT_CHAR_HOOK(AboutDialog::OnCharHook)
    EVT_MENU(wxID_COPY, AboutDialog::OnCopy)
wxEND_EVENT_TABLE()

AboutDialog::AboutDialog(wxWindow* parent, const wxString& title, const wxString& name)
    : AboutDialog(parent, title, name, wxFileName(wxString(zk::platform::ProgramFile().wstring())))
{
}

AboutDialog::AboutDialog(wxWindow* parent, const wxString& title, const wxString& name,
                         const wxFileName& programFile)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLIP_CHILDREN, name)
{
    // GTK has no system menu to carry a Copy item: Ctrl+C and the copy
    // command serve alone.
    const wxString appName = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString();
    // Comes before the placing, as it fits the dialog to its content and so settles the size.
    // Without a wxApp the program's name is empty, and the texts are made with that.
    BuildContent(appName, programFile);
    SetTitle(texts::about::Title.Format1(appName.ToStdWstring()));
    SetAppIcon(this);
    PlaceDialogNearParent(this);
}

void AboutDialog::BuildContent(const wxString& appName, const wxFileName& programFile)
{
    versionText_ = zk::ProgramVersionText(appName.ToStdWstring());
    const std::wstring vendor = texts::brand::VendorLong.GetText();
    descriptionText_ = texts::about::Description.Format2(texts::brand::Product.GetText(), vendor);
    if (!vendor.empty())
        descriptionText_ += L"\n\n" + texts::about::Copyright.Format1(vendor);

    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    main->Add(row, 0, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxEXPAND);
    // Takes up the spare height, which pushes the version text to the lower edge beside a taller
    // logo.
    column->AddStretchSpacer(1);
    column->Add(CreateTextSizer(versionText_), 0, wxALL | wxEXPAND, 10);

    const wxImage logo = LoadLogo(programFile);
    if (logo.IsOk()) {
        // The generic control: a native one gets no mouse events on GTK, so
        // the link would be dead.
        logo_ = new wxGenericStaticBitmap(this, wxID_ANY, wxBitmap(logo), wxDefaultPosition, wxDefaultSize, 0,
                                          "staticBitmap");
        row->Add(logo_, 0, wxALL, 10);
        // Without an address the logo is a mere picture. As the handlers are bound to logo_ here,
        // OnLogoMouse can rely on it not being null.
        if (!texts::brand::VendorUrl.GetText().empty()) {
            logo_->Bind(wxEVT_ENTER_WINDOW, &AboutDialog::OnLogoMouse, this);
            logo_->Bind(wxEVT_LEAVE_WINDOW, &AboutDialog::OnLogoMouse, this);
            logo_->Bind(wxEVT_LEFT_UP, &AboutDialog::OnLogoMouse, this);
        }
    }

    main->Add(CreateTextSizer(descriptionText_), 0, wxALL | wxALIGN_CENTER, 10);
    // The button reads OK but has the id of Cancel: wxDialog then closes by itself on a click, and
    // on Escape too, with no handler here.
    auto* ok = new wxButton(this, wxID_CANCEL, texts::application::Ok.GetText(), wxDefaultPosition,
                            wxDefaultSize, 0, wxDefaultValidator, "button");
    main->Add(ok, 0, wxALL | wxALIGN_CENTER, 10);
    SetSizer(main);
    // Fits the dialog to its content and makes that its smallest size.
    main->SetSizeHints(this);
    Layout();
}

// On the key going down, whichever child has the focus: at a key's release
// Ctrl may be up already.
void AboutDialog::OnCharHook(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (IsShownOnScreen() && (code == 'c' || code == 'C') && event.ControlDown() && !event.ShiftDown() &&
        !event.AltDown()) {
        // Made just to have an argument for OnCopy, which does not look at it. Returning without
        // Skip ends the handling of the key here.
        wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
        OnCopy(copy);
        return;
    }
    // Other keys must go on, or Escape and the keys for moving the focus would stop working.
    event.Skip();
}

void AboutDialog::OnCopy(wxCommandEvent&)
{
    // Another program may hold the clipboard; then nothing is copied and no message is shown.
    if (!wxTheClipboard->Open())
        return;
    // The clipboard takes over the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(versionText_));
    wxTheClipboard->Close();
}

// Serves all three events bound to the logo. Entering and leaving are passed on with Skip, while a
// click ends here.
void AboutDialog::OnLogoMouse(wxMouseEvent& event)
{
    const wxString url = texts::brand::VendorUrl.GetText();
    if (event.Entering()) {
        SetCursor(wxCursor(wxCURSOR_HAND));
        logo_->SetToolTip(url);
    } else if (event.Leaving()) {
        // The null cursor gives the dialog back its default one, undoing the hand set on entering.
        SetCursor(wxNullCursor);
        logo_->UnsetToolTip();
    }
    if (event.LeftUp()) {
        // Without a browser (no xdg-open) nothing happens, silently.
        wxLogNull quiet;
        wxLaunchDefaultBrowser(url);
        return;
    }
    event.Skip();
}

} // namespace zkx
