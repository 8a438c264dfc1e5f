#pragma once

#include "zk/restext/res_text.h"

// Texts of the main window's device commands: the names that make the
// dialogs' captions, the factory-settings questions, the language choice
// and the firmware file dialog.
namespace app::texts::device_commands {

using zkx::ResText;
using zkx::ResTextButton;

extern ResText ProfinetName;
extern ResText BluetoothName;
extern ResText DeleteErrorHistoryName;
extern ResText EthernetIpResetName;
extern ResText TftpFirmwareUpdateName;

extern ResText FactorySettingsName;
extern ResText FactorySettingsQuestion;
extern ResText FactorySettingsSaveFirst;
extern ResTextButton ResetFactorySettings;

extern ResText LanguageDownloadTitle;
extern ResText LanguageDownloadMessage;

extern ResText FirmwareFileDialogTitle;
extern ResText FirmwareFileFilter;

} // namespace app::texts::device_commands
