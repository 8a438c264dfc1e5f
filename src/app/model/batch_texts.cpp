/*
 * Defines the texts that batch runs write to the log or ask the user, each with a domain, a key
 * and a default text in which $1 and $2 are filled in when it is used. The batch tests compare log
 * lines with the English wording, so changing a text here means changing them as well.
 */
#include "app/model/batch_texts.h"

namespace zkx::texts::main_frame {

constexpr wchar_t kDomain[] = L"MainFrame";

ResText CmdLangTextDownload(kDomain, L"cmd.LangTextDownload", L"Language text download: '$1'");
ResText CmdFileDownload(kDomain, L"cmd.FileDownload", L"File download: '$1'");
ResText CmdFirmwareUpdate(kDomain, L"cmd.FirmwareUpdate", L"Firmware update: '$1'");
// The conversion uses this text for both files it writes.
ResText CmdFileSave(kDomain, L"cmd.FileSave", L"Save file: '$1'");
ResText CmdEolFileSave(kDomain, L"cmd.EOLFileSave", L"Save EOL file: '$1'");
ResText CmdResetError(kDomain, L"cmd.ResetError", L"Reset error");
ResText CmdFirmwareUpdateVersion(kDomain, L"cmd.FirmwareUpdate.version", L"Firmware in device: '$1'");
ResText CmdFirmwareUpdateSkipped(kDomain, L"cmd.FirmwareUpdate.skipped", L"Firmware update not necessary.");
// The order of the arguments matters: the device's version comes first, then the file's.
ResText CmdFirmwareUpdateQuestion(kDomain, L"cmd.FirmwareUpdate.question",
                                  L"Firmware in device ('$1') is newer than firmware file ('$2')!\n"
                                  L"Are you sure you want to overwrite the firmware?");

} // namespace zkx::texts::main_frame

namespace zkx::texts::command_line {

ResText BatchMode(L"CommandLine", L"BatchMode", L"Switch to batch mode");

} // namespace zkx::texts::command_line
