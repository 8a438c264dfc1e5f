#pragma once

#include "zk/restext/res_text.h"

// The log lines of the batch runner and its device jobs, in the program
// language. The runner writes the step's text before each job; the firmware
// job writes the version lines and asks the question.
namespace zkx::texts::main_frame {
extern ResText CmdLangTextDownload;          // "Language text download: '$1'"
extern ResText CmdFileDownload;              // "File download: '$1'"
extern ResText CmdFirmwareUpdate;            // "Firmware update: '$1'"
extern ResText CmdFileSave;                  // "Save file: '$1'"
extern ResText CmdEolFileSave;               // "Save EOL file: '$1'"
extern ResText CmdResetError;                // "Reset error"
extern ResText CmdFirmwareUpdateVersion;     // "Firmware in device: '$1'"
extern ResText CmdFirmwareUpdateSkipped;     // "Firmware update not necessary."
extern ResText CmdFirmwareUpdateQuestion;    // $1 device version, $2 the file's version text
} // namespace zkx::texts::main_frame

namespace zkx::texts::command_line {
extern ResText BatchMode;  // "Switch to batch mode"
} // namespace zkx::texts::command_line
