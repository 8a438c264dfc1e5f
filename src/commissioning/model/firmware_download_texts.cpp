#include "commissioning/model/firmware_download_texts.h"

namespace commissioning::texts {

namespace {
constexpr wchar_t kFirmwareDialog[] = L"FirmwareUpdateDlg";
} // namespace

zkx::ResText FirmwareTitle(kFirmwareDialog, L"title", L"Firmware update");
zkx::ResText ConnectStatus(kFirmwareDialog, L"connect", L"Connect to Device");
zkx::ResText ResettingStatus(kFirmwareDialog, L"resetting", L"Reset in progress");
zkx::ResText StartProgrammingStatus(kFirmwareDialog, L"startprog", L"Starting firmware update");
zkx::ResText ProgrammingStatus(kFirmwareDialog, L"programming", L"Firmware update in progress");
zkx::ResText NormalModeStatus(kFirmwareDialog, L"normalmode", L"Resetting normal mode");
zkx::ResText DisconnectStatus(kFirmwareDialog, L"disconnect", L"Disconnecting");
zkx::ResText AbortingStatus(kFirmwareDialog, L"aborting", L"Aborting");
zkx::ResText WriteFailed(kFirmwareDialog, L"errormsg", L"Programming at #$1 failed.");
zkx::ResText CommandFailed(kFirmwareDialog, L"errorcmd", L"Programming failed.");
zkx::ResText FileFormatError(kFirmwareDialog, L"error.fileformat", L"Syntax error in file.");
zkx::ResText NoThreadMessage(kFirmwareDialog, L"NoThread.msg", L"Unable to start communication thread");
zkx::ResText NoThreadTitle(kFirmwareDialog, L"NoThread.title", L"Error");
zkx::ResText WriteErrorTitle(kFirmwareDialog, L"error.title", L"Write error");
zkx::ResText Incomplete(kFirmwareDialog, L"incomplete",
                        L"The firmware in the device is incomplete: run the update again.");

const zkx::ResText& StatusText(DownloadStatus status)
{
    switch (status) {
    case DownloadStatus::kConnect:
        return ConnectStatus;
    case DownloadStatus::kResetting:
        return ResettingStatus;
    case DownloadStatus::kStartingProgramming:
        return StartProgrammingStatus;
    case DownloadStatus::kProgramming:
        return ProgrammingStatus;
    case DownloadStatus::kNormalMode:
        return NormalModeStatus;
    case DownloadStatus::kDisconnecting:
        return DisconnectStatus;
    case DownloadStatus::kAborting:
        return AbortingStatus;
    }
    return ConnectStatus;
}

} // namespace commissioning::texts
