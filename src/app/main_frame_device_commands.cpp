// The Device, Extra and Selection menus' commands on the active document:
// the task windows, device texts, firmware, language texts, reset, access
// level, the drive's network dialogs and factory settings.

#include "app/frame_commands.h"

#include "app/access_level_dialog.h"
#include "app/error_box.h"
#include "app/main_frame.h"
#include "app/main_frame_windows.h"
#include "app/model/device_command_texts.h"
#include "app/model/download_file_rules.h"
#include "app/model/factory_settings_flow.h"
#include "app/model/language_download.h"
#include "app/model/main_menu_model.h"
#include "app/panes/task_bar_panel.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "shell/inverter_view.h"
#include "shell/inverter_view_parameter.h"
#include "shell/window_makers.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "shell/transfer/transfer_runners.h"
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

// Builds the table of device commands for the main window: AddDeviceCommands pairs menu ids with
// handlers and, for some, a test that enables the item. The handlers keep no state between calls,
// so those that need the document ask the frame for it each time. Windows and dialogs open through
// the shared window helpers, while firmware files and languages go to the frame's batch jobs.
// Resetting factory settings takes the longest path: a step machine asks its questions, then the
// drive family's capability decides between writing a file's values and letting the drive reset
// itself.
constexpr char kFirmwarePathKey[] = "FirmwarePath";
constexpr wchar_t kFirmwareExtension[] = L"rec";
constexpr wchar_t kFactorySettingsOption[] = L"FactorySettings";
// Escape answers the last button, Abort: dismissing a question never resets.
constexpr zk::MessageStyle kSaveQuestionStyle = style::kIconQuestion | style::EscapeButton(3);
// This question has two buttons, so Abort is number 2 here and number 3 in the question that also
// offers Save. Adding or removing a button means changing the number as well, or Escape would
// answer another one.
constexpr zk::MessageStyle kConfirmStyle = style::kIconQuestion | style::EscapeButton(2);

// Joins a name and the program's display name: "PROFINET Name" becomes "PROFINET Name : Inverter"
// when the display name is "Inverter". The tests compare these captions exactly.
wxString Caption(const wxString& name)
{
    return name + " : " + wxString(zk::CurrentAppServices().GetDisplayName());
}

// The key selects the dialog in the window makers installed at that moment, so nothing here
// depends on a dialog class. The document is forwarded as it is and may be null.
void ShowDocumentDialog(WindowKey key, InverterDocument* document, wxWindow* parent, const zkx::ResText& name)
{
    WindowRequest request;
    request.document = document;
    request.parent = parent;
    request.title = Caption(name.GetText());
    CurrentWindowMakers().RunDialog(key, request);
}


// The recording shows in one place: the scope pane gives way to the window.
void OpenOscilloscope(MainFrame& frame)
{
    // HasDocument comes first so that the pane key is only read for a frame with a document. When
    // another pane is showing, it stays and only the window opens.
    if (frame.HasDocument() && frame.GetCurrentPaneKey() == WindowKey::OscilloscopeDiagramPanel) {
        frame.CreatePane(app::CommandPane::kEmptySchematic);
        if (TaskBarPanel* taskBar = frame.GetTaskBarController().GetPanel())
            taskBar->ExpandScopeGroup(false);
    }
    OpenToolWindow(frame, "oscilOnline", InverterView::Oscilloscope);
}

// Follows the steps of OpenOscilloscope for the internal recording, with its own pane key, task
// bar group and view. An open OscilloscopeDiagramPanel stays when this window opens.
void OpenInternalOscilloscope(MainFrame& frame)
{
    if (frame.HasDocument() && frame.GetCurrentPaneKey() == WindowKey::InternalOscilloscopeDiagramPanel) {
        frame.CreatePane(app::CommandPane::kEmptySchematic);
        if (TaskBarPanel* taskBar = frame.GetTaskBarController().GetPanel())
            taskBar->ExpandInternalScopeGroup(false);
    }
    OpenToolWindow(frame, "internalOscilOnline", InverterView::InternalOscilloscope);
}

void CheckDeviceTexts(MainFrame& frame)
{
    InverterDocument* document = frame.GetInverterDocument();
    if (!document)
        return;
    std::vector<std::wstring> problems;
    document->Core().Templates().CheckLabels(problems);
    // An empty list ends the command without a message, so silence means that no problem was
    // found.
    if (problems.empty())
        return;
    const std::vector<wxString> details(problems.begin(), problems.end());
    zkx::ShowMessageBox(&frame, zkx::texts::application::E540.GetText(), &details, style::kError);
}

void UpdateFirmwareFromFile(MainFrame& frame)
{
    zkx::WildcardBuilder wildcard;
    wildcard.Add(device_texts::FirmwareFileFilter.GetText(), kFirmwareExtension, 0);
    wildcard.AddAllFiles();
    FileChoice choice;
    choice.title = device_texts::FirmwareFileDialogTitle.GetText();
    zkx::ReadWindowString(&frame, kFirmwarePathKey, choice.folder);
    choice.wildcard = wildcard.GetWildcard();
    const wxString path = CurrentFrameDialogs().ChooseFile(&frame, choice);
    if (path.empty())
        return;
    // Only the folder is kept: choosing /data/fw/new.rec stores /data/fw, which the next call
    // reads back as the folder to start in.
    zkx::WriteWindowString(&frame, kFirmwarePathKey, wxFileName(path).GetPath());
    // The windows are closed only once a file is chosen, so a cancelled chooser leaves them open,
    // and before the job starts, so the update does not begin under them.
    CloseDocumentWindows(frame);
    frame.GetBatchJobs().UpdateFirmware(path, wxString(), wxString());
}

void DownloadLanguage(MainFrame& frame)
{
    const std::vector<app::LanguageChoice> choices =
        app::LanguageDownloadChoices(dravik::DravikParameterTemplates::ListDeviceTextLanguages());
    // names is built in the order of choices, so an index in the dialog is also an index in
    // choices. Sorting or filtering one of them alone would download a different language from the
    // one shown.
    wxArrayString names;
    for (const app::LanguageChoice& choice : choices)
        names.Add(choice.name);
    wxSingleChoiceDialog dialog(&frame, device_texts::LanguageDownloadMessage.GetText(),
                                device_texts::LanguageDownloadTitle.GetText(), names);
    zkx::SetAppIcon(&dialog);
    zkx::PlaceDialogNearParent(&dialog);
    // GetSelection is wxNOT_FOUND, that is -1, when nothing is selected. It has to be ruled out
    // before the cast below, which would turn it into a huge index.
    if (CurrentFrameDialogs().RunModal(dialog) != wxID_OK || dialog.GetSelection() < 0)
        return;
    const app::LanguageChoice& chosen = choices[static_cast<size_t>(dialog.GetSelection())];
    frame.GetBatchJobs().DownloadLanguage(chosen.code, chosen.name, wxString());
}

// Asks for the reboot first and then clears the manual overrides, looking at the outcome of
// neither. Without a document it does nothing.
void ResetDrive(MainFrame& frame)
{
    InverterDocument* document = frame.GetInverterDocument();
    if (!document)
        return;
    zkx::InverterDocumentCore& core = document->Core();
    core.Drive().Reboot(0, zkx::kNoReplyTarget);
    core.Drive().ClearManualOverrides(nullptr, -1);
}

// Compares the level before and after the dialog instead of using its return value, so OK on an
// unchanged level rebuilds nothing.
void ChooseAccessLevel(MainFrame& frame)
{
    zk::AppServices& services = zk::CurrentAppServices();
    const int before = services.GetAccessLevel();
    AccessLevelDialog dialog(&frame, Caption(AccessLevelDialog::GetTitleText()), "AccessLevel");
    CurrentFrameDialogs().RunModal(dialog);
    // Recreating the windows replaces this frame too, so the call comes last and frame is not used
    // after it.
    if (services.GetAccessLevel() != before)
        RecreateEveryMainFrame(frame);
}

// Factory settings kept in the program's file: that file's values are written.
void ResetFactorySettingsFromFile(MainFrame& frame)
{
    InverterDocument* document = frame.GetInverterDocument();
    if (!document)
        return;
    const int level = zk::CurrentAppServices().GetAccessLevel();
    const app::LoadedDownloadFile loaded = app::LoadFactorySettingsFile(document->Core().Files().GetFactorySettingsPath(), level);
    if (loaded.result_ != app::DownloadFileLoad::kLoaded) {
        ShowErrorBox(&frame, loaded.errorText_);
        return;
    }
    // A warning does not stop the reset: it goes to the log and the loaded values are still
    // written.
    if (!loaded.warningText_.empty())
        zk::CurrentAppServices().LogError(loaded.warningText_);
    WriteJob job;
    // The job holds a plain pointer into loaded, which owns the vector. loaded must therefore stay
    // alive until the write dialog has returned.
    job.vector = loaded.vector_.get();
    job.ids = loaded.plan_.ids_;
    job.accessLevel = static_cast<std::uint8_t>(level);
    RunWriteParametersDialog(&document->Core(), &frame, job);
}

// Factory settings kept by the drive: it resets its default set, which is read back.
void ResetFactorySettingsOnDevice(MainFrame& frame)
{
    InverterDocument* document = frame.GetInverterDocument();
    if (!document || !document->Core().Connection().HasDevicePort())
        return;
    // The reset has to come before the read, or the document would be filled with the values from
    // before the reset.
    RunResetParameterSetDialog(&frame, &document->Core());
    RunReadParametersDialog(&frame, &document->Core());
}

// Runs the steps of the factory settings flow: the model picks the next step from each answer,
// while this function shows the dialogs, saves and, at kReset, starts the work. The first step
// depends on whether the document is modified.
void ResetFactorySettings(MainFrame& frame)
{
    InverterDocument* document = frame.GetInverterDocument();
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
            // Save is given wxID_OK in this dialog, whereas in the confirm question wxID_OK starts
            // the reset. Each question therefore needs its own translation of the answer, and the
            // two must not be swapped.
            const int answer = zkx::ShowSaveQuestionDialog(&frame, text, caption, kSaveQuestionStyle,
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
            const int answer = zkx::ShowOkAbortDialog(&frame, device_texts::FactorySettingsQuestion.GetText(), caption,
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
    document = frame.GetInverterDocument();
    if (!document)
        return;
    if (document->Core().Family().Capabilities().resetsFactorySettingsFromFile)
        ResetFactorySettingsFromFile(frame);
    else
        ResetFactorySettingsOnDevice(frame);
}

// Needs a document, a device port and the option, tested in that order so that a missing document
// is never followed. A file document with the option set stays disabled for want of a port.
bool FactorySettingsEnabled(const MainFrame& frame)
{
    const InverterDocument* document = frame.GetInverterDocument();
    return document && document->Core().Connection().HasDevicePort() && document->Core().Values().GetOption(kFactorySettingsOption);
}

bool HasDeviceDocument(const MainFrame& frame)
{
    const InverterDocument* document = frame.GetInverterDocument();
    return document && document->Core().Connection().HasDevicePort();
}

FrameCommand::Handler ToolWindow(const wxString& viewName, int32_t frameType)
{
    return [viewName, frameType](MainFrame& frame, wxCommandEvent&) { OpenToolWindow(frame, viewName, frameType); };
}

FrameCommand::Handler ParameterWindow(const wxString& viewName, int32_t frameType)
{
    return [viewName, frameType](MainFrame& frame, wxCommandEvent&) {
        OpenParameterWindow(frame, viewName, frameType);
    };
}

// The text is captured by reference, so it must live as long as the command table; the callers
// pass texts from the device_commands namespace. GetText is called when the dialog opens, not when
// the command is registered.
FrameCommand::Handler DocumentDialog(WindowKey key, const zkx::ResText& name)
{
    return [key, &name](MainFrame& frame, wxCommandEvent&) {
        ShowDocumentDialog(key, frame.GetInverterDocument(), &frame, name);
    };
}

} // namespace

// Three commands carry a third argument, the enable test: checking device texts, reset and factory
// settings. Their handlers still test the document themselves, since a command event can reach
// them without the menu.
void AddDeviceCommands(FrameCommands& commands)
{
    namespace id = app::menu_id;
    commands.Add(id::kActualValues, ToolWindow("actValues", InverterView::ActualValues));
    commands.Add(id::kControl, ToolWindow("control", InverterView::Control));
    commands.Add(id::kParameter, ParameterWindow("para", InverterViewParameter::Parameters));
    commands.Add(id::kDeviceInfo, ToolWindow("deviceInfo", InverterView::DeviceInfo));
    commands.Add(id::kErrorState, ToolWindow("errState", InverterView::ErrorState));
    commands.Add(id::kOscilloscope, OpenOscilloscope);
    commands.Add(id::kInternalOscilloscope, OpenInternalOscilloscope);
    commands.Add(id::kDeveloper, ToolWindow("Developer", InverterView::Developer));
    commands.Add(id::kDeviceUtilization, ToolWindow("DeviceUtilization", InverterView::DeviceUtilization));
    commands.Add(id::kMultiPump, ToolWindow("multipump", InverterView::MultiPump));
    commands.Add(id::kParaAdmin, ParameterWindow("paraAdmin", InverterViewParameter::ParametersAdmin));
    commands.Add(id::kMmiAdmin, ParameterWindow("MMIAdmin", InverterViewParameter::MmiAdmin));
    commands.Add(id::kCheckDeviceTexts, CheckDeviceTexts, HasInverterDocument);
    commands.Add(id::kFirmwareUpdate, UpdateFirmwareFromFile);
    commands.Add(id::kTftpFirmwareUpdate,
                 DocumentDialog(WindowKey::TFTPFirmwareUpdateDialog, device_texts::TftpFirmwareUpdateName));
    commands.Add(id::kLanguageDownload, DownloadLanguage);
    commands.Add(id::kReset, ResetDrive, HasDeviceDocument);
    commands.Add(id::kAccessLevel, ChooseAccessLevel);
    commands.Add(id::kProfinetName, DocumentDialog(WindowKey::ProfinetNameDialog, device_texts::ProfinetName));
    commands.Add(id::kBluetoothName, DocumentDialog(WindowKey::BluetoothNameDialog, device_texts::BluetoothName));
    commands.Add(id::kDeleteErrorHistory,
                 DocumentDialog(WindowKey::DeleteErrorHistoryDialog, device_texts::DeleteErrorHistoryName));
    commands.Add(id::kResetEthernetIp,
                 DocumentDialog(WindowKey::EthernetipParameterResetDialog, device_texts::EthernetIpResetName));
    commands.Add(id::kFactorySettings, ResetFactorySettings, FactorySettingsEnabled);
}
