/*
 * Defines the texts of the firmware upload dialog as namespace-level objects, each built from one
 * shared dialog name and its English wording. They are constructed here once, and other code
 * reaches them through the header's extern declarations.
 */
#include "commissioning/model/tftp_upload_texts.h"

namespace commissioning::texts {

namespace {
// All the definitions below pass this string; being constexpr, it is ready before they are
// constructed at start-up.
constexpr wchar_t kTftpDialog[] = L"TFTPFirmwareUpdateDialog";
} // namespace

zkx::ResTextButton TftpUpdate(kTftpDialog, L"&update");
zkx::ResText TftpSending(kTftpDialog, L"sending file", L"Sending");
zkx::ResText TftpChooseFile(kTftpDialog, L"choose file", L"Choose file");
zkx::ResText TftpNoConnection(kTftpDialog, L"no connection", L"No connection to device!");
zkx::ResText TftpNotSupportedFile(kTftpDialog, L"not supported file", L"Not supported file!");
zkx::ResText TftpNoPlcFile(kTftpDialog, L"no PLC file", L"Corresponding PLC file does not exist!");
zkx::ResText TftpFileTooLarge(kTftpDialog, L"file size too large", L"File size too large!");
zkx::ResText TftpError(kTftpDialog, L"TFTP error", L"TFTP Error, please try again!");
zkx::ResText TftpMd5Error(kTftpDialog, L"MD5 error", L"MD5 checksum not OK, please try again!");
zkx::ResText TftpWaitForRestart(kTftpDialog, L"wait for restart",
                                L"Waiting for restart. Do not disconnect device from power!");

} // namespace commissioning::texts
