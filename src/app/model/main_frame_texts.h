#pragma once

#include "zk/restext/res_text.h"

// The main window's own menu texts (section "MainFrame") and the tool
// table's text for an unknown tool (section "ToolData"). Named after their
// keys, words joined in PascalCase; "Help" before a name is the status-bar
// help line of the entry.
namespace app::texts {

namespace main_frame {
using zkx::ResTextMenu;
extern ResTextMenu HelpDeviceClose;
extern ResTextMenu DeviceFirmwareUpd;
extern ResTextMenu HelpDeviceFirmwareUpd;
extern ResTextMenu DeviceTftpFirmwareUpdate;
extern ResTextMenu HelpDeviceTftpFirmwareUpdate;
extern ResTextMenu DeviceFactorySettings;
extern ResTextMenu HelpDeviceFactorySettings;
extern ResTextMenu DeviceReset;
extern ResTextMenu HelpDeviceReset;
extern ResTextMenu ExtraAccessLevel;
extern ResTextMenu HelpExtraAccessLevel;
extern ResTextMenu ExtraTools;
extern ResTextMenu HelpExtraTools;
extern ResTextMenu ExtraSaveEthercatFile;
extern ResTextMenu HelpExtraSaveEthercatFile;
extern ResTextMenu ExtraResetEthernetipParameter;
extern ResTextMenu HelpExtraResetEthernetipParameter;
extern ResTextMenu ExtraDeleteErrorHistory;
extern ResTextMenu HelpExtraDeleteErrorHistory;
extern ResTextMenu ExtraProfinetName;
extern ResTextMenu HelpExtraProfinetName;
extern ResTextMenu ExtraBluetoothName;
extern ResTextMenu HelpExtraBluetoothName;
extern ResTextMenu Window;
extern ResTextMenu WindowMyControls;
extern ResTextMenu HelpWindowMyControls;
extern ResTextMenu WindowTaskbar;
extern ResTextMenu HelpWindowTaskbar;
extern ResTextMenu WindowCloseAll;
extern ResTextMenu HelpWindowCloseAll;
extern ResTextMenu Tasks;
extern ResTextMenu TasksDeviceInfo;
extern ResTextMenu HelpTasksDeviceInfo;
extern ResTextMenu Admin;
extern ResTextMenu AdminParaAdmin;
extern ResTextMenu HelpAdminParaAdmin;
extern ResTextMenu AdminMmiAdmin;
extern ResTextMenu HelpAdminMmiAdmin;
extern ResTextMenu AdminSaveMotorData;
extern ResTextMenu HelpAdminSaveMotorData;
extern ResTextMenu AdminSaveParaUpdate;
extern ResTextMenu HelpAdminSaveParaUpdate;
// Registered for the language tables; no menu shows them.
extern ResTextMenu FileImportParameter;
extern ResTextMenu HelpFileImportParameter;
extern ResTextMenu DeviceLangTextDownload;
extern ResTextMenu HelpDeviceLangTextDownload;
extern ResTextMenu AdminCheckDevicetext;
extern ResTextMenu HelpAdminCheckDevicetext;
} // namespace main_frame

} // namespace app::texts
