// The Device, Extra and Selection menus' commands on the active document:
// the task windows, device texts, firmware, language texts, reset, access
// level, the drive's network dialogs and factory settings.

#include "app/main_frame.h"

#include "app/access_level_dialog.h"
#include "app/error_box.h"
#include "app/model/device_command_texts.h"
#include "app/model/download_file_rules.h"
#include "app/model/factory_settings_flow.h"
#include "app/model/language_download.h"
#include "app/panes/task_bar_panel.h"
#include "documents/ui/frame_dialogs.h"
#include "documents/ui/inverter_document.h"
#include "documents/ui/inverter_view.h"
#include "documents/ui/inverter_view_parameter.h"
#include "documents/ui/window_makers.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "parameters/transfer/transfer_runners.h"
#include "zk/app/app_services.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/wildcard_builder.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/message/message_box.h"

#include <wx/choicdlg.h>
#include <wx/filename.h>

#include <vector>

namespace {

namespace device_texts = app::texts::device_commands;
namespace style = zk::message_style;

constexpr char kFirmwarePathKey[] = "FirmwarePath";
constexpr wchar_t kFirmwareExtension[] = L"rec";
constexpr wchar_t kFactorySettingsOption[] = L"FactorySettings";
// Escape answers the last button, Abort: dismissing a question never resets.
constexpr zk::MessageStyle kSaveQuestionStyle = style::kIconQuestion | style::EscapeButton(3);
constexpr zk::MessageStyle kConfirmStyle = style::kIconQuestion | style::EscapeButton(2);

wxString Caption(const wxString& name)
{
    return name + " : " + wxString(zk::CurrentAppServices().GetDisplayName());
}

void ShowDocumentDialog(WindowKey key, InverterDocument* document, wxWindow* parent, const zkx::ResText& name)
{
    WindowRequest request;
    request.document = document;
    request.parent = parent;
    request.title = Caption(name.GetText());
    CurrentWindowMakers().RunDialog(key, request);
}

} // namespace

void MainFrame::OnActualValues(wxCommandEvent&)
{
    OpenToolWindow("actValues", InverterView::ActualValues);
}

void MainFrame::OnControl(wxCommandEvent&)
{
    OpenToolWindow("control", InverterView::Control);
}

void MainFrame::OnParameter(wxCommandEvent&)
{
    OpenParameterWindow("para", InverterViewParameter::Parameters);
}

void MainFrame::OnDeviceInfo(wxCommandEvent&)
{
    OpenToolWindow("deviceInfo", InverterView::DeviceInfo);
}

void MainFrame::OnErrorState(wxCommandEvent&)
{
    OpenToolWindow("errState", InverterView::ErrorState);
}

// The recording shows in one place: the scope pane gives way to the window.
void MainFrame::OnOscilloscope(wxCommandEvent&)
{
    if (HasDocument() && IsScopePane()) {
        CreateEmptySchematicPane();
        if (TaskBarPanel* taskBar = taskBar_.GetPanel())
            taskBar->ExpandScopeGroup(false);
    }
    OpenToolWindow("oscilOnline", InverterView::Oscilloscope);
}

void MainFrame::OnInternalOscilloscope(wxCommandEvent&)
{
    if (HasDocument() && IsInternalScopePane()) {
        CreateEmptySchematicPane();
        if (TaskBarPanel* taskBar = taskBar_.GetPanel())
            taskBar->ExpandInternalScopeGroup(false);
    }
    OpenToolWindow("internalOscilOnline", InverterView::InternalOscilloscope);
}

void MainFrame::OnDeveloper(wxCommandEvent&)
{
    OpenToolWindow("Developer", InverterView::Developer);
}

void MainFrame::OnDeviceUtilization(wxCommandEvent&)
{
    OpenToolWindow("DeviceUtilization", InverterView::DeviceUtilization);
}

void MainFrame::OnMultiPump(wxCommandEvent&)
{
    OpenToolWindow("multipump", InverterView::MultiPump);
}

void MainFrame::OnParameterAdministration(wxCommandEvent&)
{
    OpenParameterWindow("paraAdmin", InverterViewParameter::ParametersAdmin);
}

void MainFrame::OnMmiAdministration(wxCommandEvent&)
{
    OpenParameterWindow("MMIAdmin", InverterViewParameter::MmiAdmin);
}

void MainFrame::OnCheckDeviceTexts(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    std::vector<std::wstring> problems;
    document->Core().CheckLabels(problems);
    if (problems.empty())
        return;
    const std::vector<wxString> details(problems.begin(), problems.end());
    zkx::ShowMessageBox(this, zkx::texts::application::E540.GetText(), &details, style::kError);
}

void MainFrame::OnFirmwareUpdate(wxCommandEvent&)
{
    zkx::WildcardBuilder wildcard;
    wildcard.Add(device_texts::FirmwareFileFilter.GetText(), kFirmwareExtension, 0);
    wildcard.AddAllFiles();
    FileChoice choice;
    choice.title = device_texts::FirmwareFileDialogTitle.GetText();
    zkx::ReadWindowString(this, kFirmwarePathKey, choice.folder);
    choice.wildcard = wildcard.GetWildcard();
    const wxString path = CurrentFrameDialogs().ChooseFile(this, choice);
    if (path.empty())
        return;
    zkx::WriteWindowString(this, kFirmwarePathKey, wxFileName(path).GetPath());
    CloseDocumentWindows();
    batchJobs_.UpdateFirmware(path, wxString(), wxString());
}

void MainFrame::OnTftpFirmwareUpdate(wxCommandEvent&)
{
    ShowDocumentDialog(WindowKey::TFTPFirmwareUpdateDialog, GetInverterDocument(), this, device_texts::TftpFirmwareUpdateName);
}

void MainFrame::OnProfinetName(wxCommandEvent&)
{
    ShowDocumentDialog(WindowKey::ProfinetNameDialog, GetInverterDocument(), this, device_texts::ProfinetName);
}

void MainFrame::OnBluetoothName(wxCommandEvent&)
{
    ShowDocumentDialog(WindowKey::BluetoothNameDialog, GetInverterDocument(), this, device_texts::BluetoothName);
}

void MainFrame::OnDeleteErrorHistory(wxCommandEvent&)
{
    ShowDocumentDialog(WindowKey::DeleteErrorHistoryDialog, GetInverterDocument(), this, device_texts::DeleteErrorHistoryName);
}

void MainFrame::OnResetEthernetIp(wxCommandEvent&)
{
    ShowDocumentDialog(WindowKey::EthernetipParameterResetDialog, GetInverterDocument(), this, device_texts::EthernetIpResetName);
}

void MainFrame::OnLanguageDownload(wxCommandEvent&)
{
    const std::vector<app::LanguageChoice> choices =
        app::LanguageDownloadChoices(dravik::DravikParameterTemplates::ListDeviceTextLanguages());
    wxArrayString names;
    for (const app::LanguageChoice& choice : choices)
        names.Add(choice.name);
    wxSingleChoiceDialog dialog(this, device_texts::LanguageDownloadMessage.GetText(), device_texts::LanguageDownloadTitle.GetText(),
                                names);
    zkx::SetAppIcon(&dialog);
    zkx::PlaceDialogNearParent(&dialog);
    if (CurrentFrameDialogs().RunModal(dialog) != wxID_OK || dialog.GetSelection() < 0)
        return;
    const app::LanguageChoice& chosen = choices[static_cast<size_t>(dialog.GetSelection())];
    batchJobs_.DownloadLanguage(chosen.code, chosen.name, wxString());
}

void MainFrame::OnReset(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    zkx::InverterDocumentCore& core = document->Core();
    core.Drive().Reboot(0, zkx::kNoReplyTarget);
    core.Drive().ClearManualOverrides(nullptr, -1);
}

void MainFrame::OnAccessLevel(wxCommandEvent&)
{
    zk::AppServices& services = zk::CurrentAppServices();
    const int before = services.GetAccessLevel();
    AccessLevelDialog dialog(this, Caption(AccessLevelDialog::GetTitleText()), "AccessLevel");
    CurrentFrameDialogs().RunModal(dialog);
    if (services.GetAccessLevel() != before)
        RecreateEveryMainFrame();
}

void MainFrame::RecreateEveryMainFrame(bool rebuildTemplates)
{
    const auto recreate = [rebuildTemplates](MainFrame& frame, bool onTop) {
        if (InverterDocument* document = frame.GetInverterDocument(); document && rebuildTemplates)
            document->Core().RebuildTemplates();
        frame.RecreateFrame(onTop);
    };
    // This window last, so it ends on top.
    const std::vector<zkx::DocFrame*> frames = zkx::DocFrame::GetFrames();
    for (zkx::DocFrame* frame : frames)
        if (auto* other = dynamic_cast<MainFrame*>(frame); other && other != this && !other->IsClosing())
            recreate(*other, false);
    recreate(*this, true);
}

void MainFrame::OnFactorySettings(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    const wxString caption = Caption(device_texts::FactorySettingsName.GetText());
    const wxString resetLabel = device_texts::ResetFactorySettings.GetText();
    const wxString abortLabel = zkx::texts::application::Abort.GetText();
    app::FactorySettingsStep step = app::StartFactorySettings(document->IsModified());
    while (step != app::FactorySettingsStep::kStop && step != app::FactorySettingsStep::kReset) {
        switch (step) {
        case app::FactorySettingsStep::kSaveQuestion: {
            const wxString text = wxString(device_texts::FactorySettingsQuestion.GetText()) + "\n\n" +
                                  wxString(device_texts::FactorySettingsSaveFirst.GetText());
            const int answer = zkx::ShowSaveQuestionDialog(this, text, caption, kSaveQuestionStyle,
                                                           zkx::texts::application::Save.GetText(), wxID_OK,
                                                           resetLabel, abortLabel);
            step = app::NextFactorySettingsStep(step, app::SaveQuestionAnswer(answer));
            break;
        }
        case app::FactorySettingsStep::kSave:
            step = app::NextFactorySettingsStep(step, document->Save() ? app::FactorySettingsAnswer::kSaved
                                                                       : app::FactorySettingsAnswer::kSaveFailed);
            break;
        case app::FactorySettingsStep::kConfirmQuestion: {
            const int answer = zkx::ShowOkAbortDialog(this, device_texts::FactorySettingsQuestion.GetText(), caption,
                                                      kConfirmStyle, resetLabel, abortLabel);
            step = app::NextFactorySettingsStep(step, app::ConfirmQuestionAnswer(answer));
            break;
        }
        case app::FactorySettingsStep::kReset:
        case app::FactorySettingsStep::kStop:
            break;
        }
    }
    if (step != app::FactorySettingsStep::kReset)
        return;
    // A dialog's event loop may have closed the document meanwhile.
    document = GetInverterDocument();
    if (!document)
        return;
    if (document->Core().Capabilities().resetsFactorySettingsFromFile)
        ResetFactorySettingsFromFile();
    else
        ResetFactorySettingsOnDevice();
}

void MainFrame::ResetFactorySettingsFromFile()
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    const int level = zk::CurrentAppServices().GetAccessLevel();
    const app::LoadedDownloadFile loaded = app::LoadFactorySettingsFile(document->Core().GetFactorySettingsPath(), level);
    if (loaded.result_ != app::DownloadFileLoad::kLoaded) {
        ShowErrorBox(this, loaded.errorText_);
        return;
    }
    if (!loaded.warningText_.empty())
        zk::CurrentAppServices().LogError(loaded.warningText_);
    WriteJob job;
    job.vector = loaded.vector_.get();
    job.ids = loaded.plan_.ids_;
    job.accessLevel = static_cast<std::uint8_t>(level);
    RunWriteParametersDialog(&document->Core(), this, job);
}

void MainFrame::ResetFactorySettingsOnDevice()
{
    InverterDocument* document = GetInverterDocument();
    if (!document || !document->Core().HasDevicePort())
        return;
    RunResetParameterSetDialog(this, &document->Core());
    RunReadParametersDialog(this, &document->Core());
}

void MainFrame::OnUpdateFactorySettings(wxUpdateUIEvent& event)
{
    const InverterDocument* document = GetInverterDocument();
    event.Enable(document && document->Core().HasDevicePort() && document->Core().GetOption(kFactorySettingsOption));
}

void MainFrame::OnUpdateReset(wxUpdateUIEvent& event)
{
    const InverterDocument* document = GetInverterDocument();
    event.Enable(document && document->Core().HasDevicePort());
}

void MainFrame::OnUpdateNeedsDocument(wxUpdateUIEvent& event)
{
    event.Enable(GetInverterDocument() != nullptr);
}
