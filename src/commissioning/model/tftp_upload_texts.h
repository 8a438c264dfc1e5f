#pragma once

#include "zk/restext/res_text.h"

namespace commissioning::texts {

// The TFTP firmware upload dialog.
extern zkx::ResTextButton TftpUpdate;
// Followed by a blank and the file's name on the wire.
extern zkx::ResText TftpSending;
extern zkx::ResText TftpChooseFile;
extern zkx::ResText TftpNoConnection;
extern zkx::ResText TftpNotSupportedFile;
extern zkx::ResText TftpNoPlcFile;
extern zkx::ResText TftpFileTooLarge;
extern zkx::ResText TftpError;
extern zkx::ResText TftpMd5Error;
extern zkx::ResText TftpWaitForRestart;

} // namespace commissioning::texts
