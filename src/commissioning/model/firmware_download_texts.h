#pragma once

#include "commissioning/model/firmware_download_model.h"
#include "zk/restext/res_text.h"

namespace commissioning::texts {

// The firmware download dialog.
extern zkx::ResText FirmwareTitle;
extern zkx::ResText ConnectStatus;
extern zkx::ResText ResettingStatus;
extern zkx::ResText StartProgrammingStatus;
extern zkx::ResText ProgrammingStatus;
extern zkx::ResText NormalModeStatus;
extern zkx::ResText DisconnectStatus;
extern zkx::ResText AbortingStatus;
// $1 the address as eight upper-case hexadecimal digits.
extern zkx::ResText WriteFailed;
extern zkx::ResText CommandFailed;
extern zkx::ResText FileFormatError;
extern zkx::ResText NoThreadMessage;
extern zkx::ResText NoThreadTitle;
extern zkx::ResText WriteErrorTitle;
// The detail line of a failure once the drive's flash was erased: a new
// run mends it, or only another file does.
extern zkx::ResText Incomplete;
extern zkx::ResText IncompleteNeedsOtherFile;
// Why a flash write failed; $1 and $2 the flash's first and last address.
extern zkx::ResText OutsideFlashRangeCause;
extern zkx::ResText OutsideFlashCause;
extern zkx::ResText PageNotWrittenCause;
extern zkx::ResText StillErasingCause;
extern zkx::ResText CompletedStatus;
// $1 the firmware file.
extern zkx::ResText CompletedLog;

// The status line's text of a download status.
const zkx::ResText& StatusText(DownloadStatus status);

} // namespace commissioning::texts
