// The firmware update: the file's check, the optional version check on a
// temporary document, the firmware dialog, and in a batch run the download
// file that belongs to the firmware.

#include "app/batch_jobs.h"

#include "app/main_frame.h"

#include "app/batch_job_texts.h"
#include "app/model/batch_texts.h"
#include "app/model/brand_file_texts.h"
#include "app/model/firmware_version_check.h"
#include "app/temporary_device_document.h"
#include "documents/choose_device_port.h"
#include "documents/port_choice_rules.h"
#include "shell/dravik_device_document.h"
#include "drives/dravik/commands/srecord_file_check.h"
#include "drives/dravik/commands/srecord_refusal_text.h"
#include "model/document_offline_guard.h"
#include "zk/app/app_services.h"
#include "zk/log/run_log.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/message_texts.h"
#include "zkx/message/message_box.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <string>
#include <vector>

namespace {

namespace main_frame_texts = zkx::texts::main_frame;

constexpr unsigned kDownloadDelayMs = 1000;
// The focus starts on No, so confirming without choosing keeps the firmware that is in the drive.
constexpr zk::MessageStyle kOverwriteQuestionStyle =
    zk::message_style::kYesNo | zk::message_style::kIconQuestion | zk::message_style::kFocusNo;

} // namespace

int BatchJobs::UpdateFirmware(const wxString& file, const wxString& version, wxString portString)
{
    // The file is checked before a port is chosen or a drive contacted, so a refused file ends the
    // job with only a message. The line count and device kind found here are handed to the
    // firmware dialog later.
    const dravik::SRecordFileCheck check =
        dravik::CheckSRecordFile(file.ToStdWstring(), zk::CurrentAppServices().GetAccessLevel());
    if (!check.valid_) {
        const std::vector<std::wstring> rule{dravik::DescribeSRecordRefusal(check)};
        zk::ShowMessageBox(&frame_, zkx::texts::application::E121.Format1(file.ToStdWstring()), &rule,
                           zk::message_style::kError);
        return wxID_CANCEL;
    }
    InverterDocument* active = GetActiveDocument();
    // Lives until the function returns, so its scope spans the version check, the flashing and the
    // download that may follow.
    zkx::DocumentOfflineGuard guard(active ? &active->Core() : nullptr);
    if (portString.empty()) {
        zkx::WindowPortChooser chooser;
        // Asked only when the caller named no port. A string that is still empty afterwards means
        // that no port was chosen, and the update is cancelled.
        portString = guard.GetPortString(chooser, &frame_, zkx::texts::application::ConnectDlgTitle.GetText(),
                                         zkx::texts::application::ConnectDlgComPort.GetText(), zkx::kDravikPortFilter,
                                         false);
        if (portString.empty())
            return wxID_CANCEL;
    }
    if (!version.empty()) {
        const int checked = CheckFirmwareVersion(version, portString);
        // Anything but wxID_YES is already the job's final answer. Equal versions give wxID_OK, so
        // the job succeeds without flashing, and the download file that belongs to the firmware is
        // not sent either.
        if (checked != wxID_YES)
            return checked;
    }

    WindowRequest request;
    // Looked up again instead of reusing the earlier pointer, since the port choice and the
    // version check may have run dialogs in between.
    request.document = GetActiveDocument();
    request.parent = &frame_;
    request.portString = portString;
    request.path = file.ToStdWstring();
    request.lineCount = check.lineCount_;
    request.deviceKind = check.deviceKind_;
    // The main window takes no input while the dialog runs, and is enabled again before the result
    // is looked at.
    frame_.Disable();
    const int result = CurrentWindowMakers().RunDialog(WindowKey::FirmwareUpdateDialog, request);
    frame_.Enable();
    // A flashed drive starts without the window's manual control values.
    if (InverterDocument* shown = GetActiveDocument())
        shown->Core().Drive().ClearManualOverrides(nullptr, -1);
    // Only a batch run goes on to the download file; started from a menu, the update ends with the
    // dialog's own answer.
    if (result == wxID_OK && runner_.IsRunning())
        return DownloadAfterFirmware(file, portString);
    return result;
}

int BatchJobs::CheckFirmwareVersion(const wxString& version, const wxString& portString)
{
    // A check that was asked for and cannot be made must not flash unchecked.
    const std::optional<uint32_t> fileVersion = app::ParseFirmwareVersion(version.ToStdWstring());
    if (!fileVersion) {
        zk::ReportError(&frame_, zkx::texts::application::E133.Format1(version.ToStdWstring()));
        RefreshNow();
        return wxID_CANCEL;
    }
    // Deleted when this check returns, so the document no longer exists when the firmware dialog
    // is given the same port.
    TemporaryDeviceDocument temporary;
    // A copy to connect with, so the port the caller flashes on stays as it was.
    wxString port = portString;
    if (!temporary.Connect(&frame_, port))
        return wxID_CANCEL;
    const uint32_t deviceVersion = temporary.Get().Core().Device().GetFirmwareVersion();
    const std::wstring deviceText = app::FormatFirmwareVersion(deviceVersion);
    LogAndRefresh(main_frame_texts::CmdFirmwareUpdateVersion.Format1(deviceText));

    // Decides whether a question may be asked: the quiet state goes into the rule, which picks
    // between asking and refusing.
    const bool unattended = zk::CurrentAppServices().IsQuiet();
    switch (app::DecideFirmwareUpdate(*fileVersion, deviceVersion, unattended)) {
    case app::FirmwareVersionDecision::kSkipEqual:
        LogAndRefresh(main_frame_texts::CmdFirmwareUpdateSkipped.GetText());
        return wxID_OK;
    case app::FirmwareVersionDecision::kAskOverwrite: {
        const int answer = zkx::ShowMessageDialog(
            &frame_, main_frame_texts::CmdFirmwareUpdateQuestion.Format2(deviceText, version.ToStdWstring()),
            zk::CurrentAppServices().GetDisplayName(), kOverwriteQuestionStyle);
        // Declining is a valid outcome, not a failure: No turns into wxID_OK, which ends the
        // update as done without flashing.
        return answer == wxID_YES ? wxID_YES : wxID_OK;
    }
    case app::FirmwareVersionDecision::kRefuseNewer:
        zk::CurrentAppServices().LogError(
            zkx::texts::batch_jobs::FirmwareNewerKept.Format2(deviceText, version.ToStdWstring()));
        // Unlike a declined question, this refusal ends the job as cancelled, so a batch step
        // counts as failed.
        return wxID_CANCEL;
    case app::FirmwareVersionDecision::kFlash:
        break;
    }
    return wxID_YES;
}

int BatchJobs::DownloadAfterFirmware(const wxString& file, const wxString& portString)
{
    wxFileName download(file);
    // The download file is found by name alone: same folder and base name as the firmware, with
    // the brand's extension. For fw.rec that is fw with the other extension.
    download.SetExt(app::BrandFileTexts::FromCurrentTexts().downloadFileExtension_);
    // The download file is optional; without one, the successful flashing is the job's result.
    if (!download.FileExists())
        return wxID_OK;
    download.MakeAbsolute();
    LogAndRefresh(main_frame_texts::CmdFileDownload.Format1(download.GetFullPath().ToStdWstring()));
    // Leaves one second between the end of the flashing and the next connection to the drive.
    wxMilliSleep(kDownloadDelayMs);
    return DownloadFile(download.GetFullPath(), portString);
}
