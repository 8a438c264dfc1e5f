/*
 * Holds the wording of the firmware download dialog and picks the status line for a download
 * status. Each text joins the shared dialog name with a key of its own and an English wording.
 * StatusText maps a status to one of these objects.
 */
#include "commissioning/model/firmware_download_texts.h"

namespace commissioning::texts {

namespace {
// Shared by all the texts below, so the keys need to be unique only among themselves.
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
// With address 0x1A000 passed as 0001A000 this reads "Programming at #0001A000 failed."
zkx::ResText WriteFailed(kFirmwareDialog, L"errormsg", L"Programming at #$1 failed.");
zkx::ResText CommandFailed(kFirmwareDialog, L"errorcmd", L"Programming failed.");
zkx::ResText FileFormatError(kFirmwareDialog, L"error.fileformat", L"Syntax error in file.");
zkx::ResText NoThreadMessage(kFirmwareDialog, L"NoThread.msg", L"Unable to start communication thread");
zkx::ResText NoThreadTitle(kFirmwareDialog, L"NoThread.title", L"Error");
zkx::ResText WriteErrorTitle(kFirmwareDialog, L"error.title", L"Write error");
zkx::ResText Incomplete(kFirmwareDialog, L"incomplete",
                        L"The firmware in the device is incomplete: run the update again.");
zkx::ResText IncompleteNeedsOtherFile(kFirmwareDialog, L"incomplete.otherfile",
                                      L"The firmware in the device is incomplete: use a file made for it.");
// Needs both ends of the range; the next text takes no arguments and so suits a failure where the
// range is not known.
zkx::ResText OutsideFlashRangeCause(kFirmwareDialog, L"cause.outsideflash.range",
                                    L"The record lies outside the device's flash, #$1 to #$2.");
zkx::ResText OutsideFlashCause(kFirmwareDialog, L"cause.outsideflash", L"The record lies outside the device's flash.");
zkx::ResText PageNotWrittenCause(kFirmwareDialog, L"cause.pagenotwritten",
                                 L"The device could not write its flash at this address.");
zkx::ResText StillErasingCause(kFirmwareDialog, L"cause.erasing", L"The device was still erasing its flash.");
zkx::ResText CompletedStatus(kFirmwareDialog, L"completed", L"Firmware update completed");
// Unlike the status line above, this one names the file: for drive.s19 it ends in 'drive.s19',
// quotes included.
zkx::ResText CompletedLog(kFirmwareDialog, L"completed.log", L"Firmware update completed: '$1'");

// Returns a reference to a namespace-scope object, so callers may keep it without copying. The
// switch has no default, which lets a compiler warn when a new status has no case.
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
    case DownloadStatus::kCompleted:
        return CompletedStatus;
    }
    // Reached only by a value outside the cases above; it gets the connect text, so the function
    // returns a valid reference for any input.
    return ConnectStatus;
}

} // namespace commissioning::texts
