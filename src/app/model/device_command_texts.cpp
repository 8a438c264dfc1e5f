/*
 * Defines the text objects for the device commands, each built from a group name, an entry name
 * and the English wording. Several texts share a group, so group and entry together tell them
 * apart. The names follow no common pattern ("title.srecdlg", "EthernetipParameterResetDialog")
 * and cannot be derived from the variable's name.
 */
#include "app/model/device_command_texts.h"

namespace app::texts::device_commands {

ResText ProfinetName(L"ProfinetNameDialog", L"Name", L"PROFINET Name");
ResText BluetoothName(L"BluetoothNameDialog", L"Name", L"Bluetooth Name");
ResText DeleteErrorHistoryName(L"DeleteErrorHistoryDialog", L"Name", L"Delete error history");
ResText EthernetIpResetName(L"EthernetipParameterResetDialog", L"Name", L"Reset EtherNet/IP parameter");
ResText TftpFirmwareUpdateName(L"TFTPFirmwareUpdateDialog", L"Name", L"Firmware update via TFTP");

ResText FactorySettingsName(L"FactorySettingsDialog", L"Name", L"Factory Settings");
ResText FactorySettingsQuestion(L"FactorySettingsDialog", L"Factory Settings",
                                L"You really want the device to factory settings? \nAll settings will be deleted!");
ResText FactorySettingsSaveFirst(L"FactorySettingsDialog", L"Factory Settings Save",
                                 L"It is recommended to save the settings first!");
// Takes two strings instead of three: the group and the wording, with no entry name between them.
ResTextButton ResetFactorySettings(L"FactorySettingsDialog", L"Reset Factory Settings");

ResText LanguageDownloadTitle(L"LanguageDownloadDlg", L"Title", L"Select language");
ResText LanguageDownloadMessage(L"LanguageDownloadDlg", L"Message", L"Available languages:");

ResText FirmwareFileDialogTitle(L"MainFrame", L"title.srecdlg", L"Select firmware update file");
ResText FirmwareFileFilter(L"MainFrame", L"srecfile", L"Firmware update file");

} // namespace app::texts::device_commands
