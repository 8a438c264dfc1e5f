/*
 * Defines the main frame's menu texts as global objects, each built from the shared domain, a key
 * and an English text. Most entries come in pairs: the menu item, and a second one whose key has
 * "help " in front and whose text is a longer description. The part of the key before the dot
 * groups the items by menu. The objects are built during static initialisation, in the order
 * written here, so static initialisers in other source files can't rely on them being ready.
 */
#include "app/model/main_frame_texts.h"

namespace app::texts {

namespace main_frame {

// Shared by all entries below. As a constexpr array it is ready before the first of these objects
// is constructed.
constexpr wchar_t kDomain[] = L"MainFrame";

// Has only the help half of a pair here; no "device.close" entry stands beside it.
ResTextMenu HelpDeviceClose(kDomain, L"help device.close", L"Close device and file");
// By the usual menu convention "&" marks the access key, here U. The menu texts carry it and the
// help texts don't.
ResTextMenu DeviceFirmwareUpd(kDomain, L"device.firmware upd", L"Firmware &Update");
ResTextMenu HelpDeviceFirmwareUpd(kDomain, L"help device.firmware upd", L"Download firmware update to device");
// Has the same access key U as the plain firmware update, so the two collide if both are shown in
// one menu.
ResTextMenu DeviceTftpFirmwareUpdate(kDomain, L"device.tftp frimware update", L"Firmware &Update via TFTP");
ResTextMenu HelpDeviceTftpFirmwareUpdate(kDomain, L"help device.tftp frimware update",
                                         L"Download firmware update to device via TFTP");
ResTextMenu DeviceFactorySettings(kDomain, L"device.factory settings", L"&Factory Settings");
ResTextMenu HelpDeviceFactorySettings(kDomain, L"help device.factory settings", L"reset factory settings");
ResTextMenu DeviceReset(kDomain, L"device.reset", L"&Reset");
ResTextMenu HelpDeviceReset(kDomain, L"help device.reset", L"Reset");
ResTextMenu ExtraAccessLevel(kDomain, L"extra.access level", L"&Access Level");
ResTextMenu HelpExtraAccessLevel(kDomain, L"help extra.access level", L"Change access level");
ResTextMenu ExtraTools(kDomain, L"extra.tools", L"&Tools");
ResTextMenu HelpExtraTools(kDomain, L"help extra.tools", L"Open an extern tool.");
ResTextMenu ExtraSaveEthercatFile(kDomain, L"extra.save ethercat file", L"Save &EtherCAT file");
ResTextMenu HelpExtraSaveEthercatFile(kDomain, L"help extra.save ethercat file", L"Save EtherCAT file");
// Shares the access key R with DeviceReset, but its key belongs to the "extra" group rather than
// "device".
ResTextMenu ExtraResetEthernetipParameter(kDomain, L"extra.reset ethernetip parameter",
                                          L"&Reset EtherNet/IP parameter");
ResTextMenu HelpExtraResetEthernetipParameter(kDomain, L"help extra.reset ethernetip parameter",
                                              L"Reset all EtherNet/IP parameter");
ResTextMenu ExtraDeleteErrorHistory(kDomain, L"extra.delete error history", L"&Delete error history (Developer)");
ResTextMenu HelpExtraDeleteErrorHistory(kDomain, L"help extra.delete error history",
                                        L"Delete error history for developer");
ResTextMenu ExtraProfinetName(kDomain, L"extra.profinet name", L"&PROFINET Name");
ResTextMenu HelpExtraProfinetName(kDomain, L"help extra.profinet name", L"Set PROFINET name");
ResTextMenu ExtraBluetoothName(kDomain, L"extra.bluetooth name", L"&Bluetooth Name");
ResTextMenu HelpExtraBluetoothName(kDomain, L"help extra.bluetooth name", L"Set bluetooth name");
// A key without a dot names a whole group and has no help entry; "tasks" and "admin" below are
// built the same way.
ResTextMenu Window(kDomain, L"window", L"&Window");
ResTextMenu WindowMyControls(kDomain, L"window.my controls", L"&My Controls");
ResTextMenu HelpWindowMyControls(kDomain, L"help window.my controls", L"Show/Hide sidebar");
ResTextMenu WindowTaskbar(kDomain, L"window.taskbar", L"&Taskbar");
ResTextMenu HelpWindowTaskbar(kDomain, L"help window.taskbar", L"Show/Hide taskbar");
ResTextMenu WindowCloseAll(kDomain, L"window.close all", L"&Close All");
ResTextMenu HelpWindowCloseAll(kDomain, L"help window.close all", L"Close all windows");
// The text shown is "Selection" while the key says "tasks", so a search for the visible word finds
// this line but not the entries under it.
ResTextMenu Tasks(kDomain, L"tasks", L"&Selection");
ResTextMenu TasksDeviceInfo(kDomain, L"tasks.device info", L"&Device Info");
ResTextMenu HelpTasksDeviceInfo(kDomain, L"help tasks.device info", L"Show device information");
ResTextMenu Admin(kDomain, L"admin", L"&Administration");
ResTextMenu AdminParaAdmin(kDomain, L"admin.para admin", L"&Parameter Administration");
ResTextMenu HelpAdminParaAdmin(kDomain, L"help admin.para admin", L"Administrate parameter");
ResTextMenu AdminMmiAdmin(kDomain, L"admin.mmi admin", L"&MMI Administration");
ResTextMenu HelpAdminMmiAdmin(kDomain, L"help admin.mmi admin", L"Administrate MMI data");
ResTextMenu AdminSaveMotorData(kDomain, L"admin.save motor data", L"&Save motor parameter");
ResTextMenu HelpAdminSaveMotorData(kDomain, L"help admin.save motor data", L"Write motor parameter to file");
// Has the same access key S as the motor parameter entry above. Changing the letter touches only
// the text; the key stays as it is.
ResTextMenu AdminSaveParaUpdate(kDomain, L"admin.save para update", L"&Save download file");
ResTextMenu HelpAdminSaveParaUpdate(kDomain, L"help admin.save para update", L"Write parameter data to download file");
// The only entry of the "file" group here, with its help text below it.
ResTextMenu FileImportParameter(kDomain, L"file.import parameter", L"&Import parameter");
ResTextMenu HelpFileImportParameter(kDomain, L"help file.import parameter", L"Import parameter from file");
ResTextMenu DeviceLangTextDownload(kDomain, L"device.lang text download", L"&Language text download");
ResTextMenu HelpDeviceLangTextDownload(kDomain, L"help device.lang text download", L"Download language text to device");
ResTextMenu AdminCheckDevicetext(kDomain, L"admin.check devicetext", L"&Check devicetext");
ResTextMenu HelpAdminCheckDevicetext(kDomain, L"help admin.check devicetext", L"Check devicetext");

} // namespace main_frame

} // namespace app::texts
