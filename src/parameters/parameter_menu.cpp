/*
 * Builds the entries for export, data set copies and parameter comparison, and runs the comparison
 * commands against the document. The constructor binds the handlers on the top-level window above
 * the owner, so events arriving there reach this object, and the destructor takes the same
 * bindings away. The compare handlers leave the work to functions on the document core and show
 * the text that comes back. The update handlers ask the core afresh on each event, so the enabled
 * state follows whichever document is set at that moment, and without one both commands are
 * disabled.
 */
#include "parameters/parameter_menu.h"

#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "model/inverter_document_core.h"
#include "parameters/model/parameter_compare_file.h"
#include "parameters/parameter_grid.h"
#include "zk/app/software_errors.h"
#include "zk/message/message_style.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/app_ui/wildcard_builder.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/app_ui/window_state.h"

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace {

namespace app_texts = zkx::texts::application;
namespace brand = zkx::texts::brand;

constexpr int kExportId = 6010;
constexpr char kComparePathKey[] = "PathCompareParameter";

// The filters of the compare file dialog by the document's family; empty,
// after a report, for a document of none.
wxString CompareFileWildcard(const zkx::InverterDocumentCore& document)
{
    zkx::WildcardBuilder wildcard;
    if (document.Family().IsSolvaneVariant2()) {
        wildcard.Add(brand::Files2.GetText(), brand::FileExtension2.GetText(), 0);
    } else if (document.Family().IsSolvaneVariant3()) {
        wildcard.Add(brand::Files3.GetText(), brand::FileExtension3.GetText(), 0);
    } else if (document.Family().IsDravikFamily()) {
        // The combined entry takes all three extensions at once; the entries after it narrow the
        // choice to one extension each.
        wildcard.Add(app_texts::AllFiles.Format1(brand::Name.GetText()), brand::FileExtension.GetText(),
                     brand::MotorFileExtension.GetText(), brand::DownloadFileExtension.GetText());
        wildcard.Add(brand::Files.GetText(), brand::FileExtension.GetText(), 0);
        wildcard.Add(brand::Motorfiles.GetText(), brand::MotorFileExtension.GetText(), 0);
        wildcard.Add(brand::DownloadFiles.GetText(), brand::DownloadFileExtension.GetText(), 0);
    } else {
        zk::ReportUnexpectedCase(-1, "parametermenu", __LINE__);
    }
    return wildcard.GetWildcard();
}

} // namespace

ParameterMenu::ParameterMenu(wxWindow* owner, InverterDocument* document) : owner_(owner), document_(document)
{
    // Without an owner or a top-level parent nothing is bound and boundTopLevel_ stays empty,
    // which makes the destructor return early too.
    wxWindow* topLevel = owner ? zkx::FindTopLevelParent(owner) : nullptr;
    if (!topLevel)
        return;
    // The weak reference empties itself when the window is destroyed, so the destructor never
    // unbinds from a dead window.
    boundTopLevel_ = topLevel;
    // Each binding is limited to one id, so export and data set commands pass this object by.
    // Comparing with a file has no update handler; its own handler returns when there is no
    // document.
    topLevel->Bind(wxEVT_MENU, &ParameterMenu::OnCompareWithFile, this, kCompareWithFileId);
    topLevel->Bind(wxEVT_MENU, &ParameterMenu::OnCompareWithFactorySettings, this, kCompareWithFactorySettingsId);
    topLevel->Bind(wxEVT_MENU, &ParameterMenu::OnCompareOff, this, kCompareOffId);
    topLevel->Bind(wxEVT_UPDATE_UI, &ParameterMenu::OnUpdateFactorySettings, this, kCompareWithFactorySettingsId);
    topLevel->Bind(wxEVT_UPDATE_UI, &ParameterMenu::OnUpdateCompareOff, this, kCompareOffId);
}

ParameterMenu::~ParameterMenu()
{
    wxWindow* topLevel = boundTopLevel_.get();
    if (!topLevel)
        return;
    // Unbind finds a binding only by the same event type, method, object and id, so this list must
    // stay in step with the one in the constructor.
    topLevel->Unbind(wxEVT_MENU, &ParameterMenu::OnCompareWithFile, this, kCompareWithFileId);
    topLevel->Unbind(wxEVT_MENU, &ParameterMenu::OnCompareWithFactorySettings, this, kCompareWithFactorySettingsId);
    topLevel->Unbind(wxEVT_MENU, &ParameterMenu::OnCompareOff, this, kCompareOffId);
    topLevel->Unbind(wxEVT_UPDATE_UI, &ParameterMenu::OnUpdateFactorySettings, this, kCompareWithFactorySettingsId);
    topLevel->Unbind(wxEVT_UPDATE_UI, &ParameterMenu::OnUpdateCompareOff, this, kCompareOffId);
}

void ParameterMenu::AppendItems(wxMenu* menu, bool compare, bool dataSets)
{
    if (!menu)
        return;
    menu->Append(kExportId, app_texts::FileExport.GetText(), app_texts::HelpFileExport.GetText());
    if (dataSets) {
        // The submenu belongs to the menu once appended and is deleted with it.
        auto* sets = new wxMenu;
        ParameterGrid::AppendCopyAllValue1To2Item(sets);
        ParameterGrid::AppendCopyAllValue2To1Item(sets);
        menu->Append(kDataSetsId, app_texts::ParaDatasets.GetText(), sets, wxString());
    }
    if (compare) {
        // With data sets the submenu holds file, factory settings, off, a separator and two copy
        // items; without them only file, off, the separator and the first copy item.
        auto* compareMenu = new wxMenu;
        compareMenu->Append(kCompareWithFileId, app_texts::ParaWithFile.GetText(),
                            app_texts::HelpParaWithFile.GetText());
        if (dataSets)
            compareMenu->Append(kCompareWithFactorySettingsId, app_texts::ParaWithFactSettings.GetText(),
                                app_texts::HelpParaWithFactSettings.GetText());
        compareMenu->Append(kCompareOffId, app_texts::ParaOff.GetText(), app_texts::HelpParaOff.GetText());
        compareMenu->AppendSeparator();
        ParameterGrid::AppendCopyAllCompare1Item(compareMenu);
        if (dataSets)
            ParameterGrid::AppendCopyAllCompare2Item(compareMenu);
        menu->Append(kCompareId, app_texts::ParaCompare.GetText(), compareMenu, wxString());
    }
}

wxMenu* ParameterMenu::CreateMenu(InverterDocument* document, wxMenu* menu)
{
    if (!menu)
        menu = new wxMenu;
    // The document is tested first, so a null one gives a menu without data sets.
    AppendItems(menu, true, document && document->Core().Family().IsDravikFamily());
    return menu;
}

void ParameterMenu::ShowCompareError(const std::wstring& message) const
{
    // The compare functions report a failure by its text, so an empty message shows no box.
    if (!message.empty())
        zk::ShowMessageBox(owner_, message, nullptr, zk::message_style::kError);
}

void ParameterMenu::OnCompareWithFile(wxCommandEvent&)
{
    if (!document_)
        return;
    zkx::InverterDocumentCore& core = document_->Core();
    FileChoice choice;
    choice.title = zkx::texts::parameter_frame::TitleCompareDialog.GetText();
    zkx::ReadWindowString(owner_, kComparePathKey, choice.folder);
    choice.wildcard = CompareFileWildcard(core);
    const wxString path = CurrentFrameDialogs().ChooseFile(owner_, choice);
    // An empty path means that nothing was chosen; returning here keeps the remembered folder as
    // it was.
    if (path.empty())
        return;
    // The folder is stored before the comparison, so it is offered again even when the file turns
    // out to be unusable.
    zkx::WriteWindowString(owner_, kComparePathKey, wxFileName(path).GetPath());
    std::wstring message;
    {
        // The block ends the busy cursor before a message box can open.
        const wxBusyCursor busy;
        message = zkx::CompareWithFile(core, path.ToStdWstring());
    }
    ShowCompareError(message);
}

void ParameterMenu::OnCompareWithFactorySettings(wxCommandEvent&)
{
    if (!document_)
        return;
    std::wstring message;
    {
        const wxBusyCursor busy;
        message = zkx::CompareWithFactorySettings(document_->Core());
    }
    ShowCompareError(message);
}

void ParameterMenu::OnCompareOff(wxCommandEvent&)
{
    if (document_)
        document_->Core().Comparison().ClearCompareValues();
}

void ParameterMenu::OnUpdateFactorySettings(wxUpdateUIEvent& event)
{
    event.Enable(document_ && zkx::HasFactorySettingsFile(document_->Core()));
}

void ParameterMenu::OnUpdateCompareOff(wxUpdateUIEvent& event)
{
    event.Enable(document_ && document_->Core().Comparison().HasCompareValues());
}
