/*
 * Declares the text objects so that other source files can use them without creating their own
 * copies; each one is defined once, in the source file of the same name. Type, namespace and name
 * must agree on both sides. A new text needs a line in both files: a declaration without its
 * definition compiles and fails at link time as soon as something uses it. The domain and key of
 * an entry do not appear here, so changing them leaves this header and the code that includes it
 * untouched.
 */
#pragma once

#include "zk/restext/res_text.h"

// The names a brand changes (vendor, product, devices, document file kinds
// and web addresses), the main window's menu and tool-bar entries with their
// help lines, and the context-menu entry that copies an item to the side bar.
// "help " before an entry's key names its status-bar help line.
// Each object is named after its key, words joined in PascalCase.
namespace zkx::texts {

namespace brand {
// Brand texts are plain ResText objects, while nearly all application entries below are
// ResTextMenu. The type is part of the declaration, so moving a text from one kind to the other
// means editing both files.
extern ResText Vendor;
extern ResText VendorLong;
extern ResText Name;
extern ResText Product;
// The application namespace has a Device too, which is the menu label and not the brand's device
// name. Code that opens both namespaces with using directives must qualify the name, or it is
// ambiguous.
extern ResText Device;
extern ResText FileExtension;
extern ResText Files;
extern ResText MotorFileExtension;
extern ResText Motorfiles;
extern ResText DownloadFiles;
extern ResText DownloadFileExtension;
extern ResText ScopeFiles;
extern ResText ScopeFileExtension;
// The digits tie these names together: Device2, FileExtension2 and Files2 form one set, and the
// same names with 3 form the next.
extern ResText Device2;
extern ResText Device3;
extern ResText FileExtension2;
extern ResText FileExtension3;
extern ResText Files2;
extern ResText Files3;
extern ResText VendorUrl;
extern ResText ProductUrl;
extern ResText UpdateUrl;
} // namespace brand

namespace application {
// NewFile and AllFiles are the only two ResText objects in this namespace here, as they are not
// menu or tool-bar entries. AllFiles has a $1 that must be filled in before it is shown.
extern ResText NewFile;
extern ResText AllFiles;
// Names starting with Tool are tool-bar labels, those starting with Device, File, Tasks or Para
// are menu labels, and a leading Help marks the help line of the name that follows it.
extern ResTextMenu ToolRefresh;
extern ResTextMenu HelpToolRefresh;
extern ResTextMenu Device;
extern ResTextMenu DeviceAutowrite;
extern ResTextMenu HelpDeviceAutowrite;
extern ResTextMenu ToolAutowrite;
extern ResTextMenu HelpToolAutowrite;
extern ResTextMenu DeviceRead;
extern ResTextMenu DeviceReadParaeter;
extern ResTextMenu DeviceReadMMI;
extern ResTextMenu HelpDeviceRead;
extern ResTextMenu HelpDeviceReadParameter;
extern ResTextMenu HelpDeviceReadMMI;
extern ResTextMenu ToolRead;
extern ResTextMenu HelpToolRead;
extern ResTextMenu HelpToolReadParameter;
extern ResTextMenu HelpToolReadMMI;
extern ResTextMenu DeviceWrite;
extern ResTextMenu DeviceWriteValues;
extern ResTextMenu HelpDeviceWrite;
extern ResTextMenu HelpDeviceWriteParameter;
extern ResTextMenu HelpDeviceWriteMMI;
extern ResTextMenu ToolWrite;
extern ResTextMenu HelpToolWrite;
extern ResTextMenu HelpToolWriteParameter;
extern ResTextMenu HelpToolWriteMMI;
extern ResTextMenu DeviceDownload;
extern ResTextMenu HelpDeviceDownload;
extern ResTextMenu ToolDownload;
extern ResTextMenu HelpToolDownload;
extern ResTextMenu DeviceDownloadFile;
extern ResTextMenu HelpDeviceDownloadFile;
extern ResTextMenu ToolDownloadFile;
extern ResTextMenu HelpToolDownloadFile;
extern ResTextMenu DeviceComm;
extern ResTextMenu HelpDeviceComm;
extern ResTextMenu FileImport;
extern ResTextMenu HelpFileImport;
extern ResTextMenu ToolImport;
extern ResTextMenu HelpToolImport;
extern ResTextMenu FileExport;
extern ResTextMenu HelpFileExport;
extern ResTextMenu ToolExport;
extern ResTextMenu HelpToolExport;
extern ResTextMenu DeviceConnect;
extern ResTextMenu HelpDeviceConnect;
extern ResTextMenu ToolConnect;
extern ResTextMenu HelpToolConnect;
extern ResTextMenu DeviceDisconnect;
extern ResTextMenu HelpDeviceDisconnect;
extern ResTextMenu ToolDisconnect;
extern ResTextMenu HelpToolDisconnect;
// Reconnect carries the File prefix where connect and disconnect carry Device, so a search for the
// three commands by one prefix misses one of them.
extern ResTextMenu FileReconnect;
extern ResTextMenu HelpFileReconnect;
extern ResTextMenu ToolReconnect;
extern ResTextMenu HelpToolReconnect;
extern ResTextMenu TasksActualValues;
extern ResTextMenu HelpTasksActualValues;
extern ResTextMenu ToolActualValues;
extern ResTextMenu HelpToolActualValues;
extern ResTextMenu TasksParameter;
extern ResTextMenu HelpTasksParameter;
extern ResTextMenu ToolParameter;
extern ResTextMenu HelpToolParameter;
extern ResTextMenu TasksErrorState;
extern ResTextMenu HelpTasksErrorState;
extern ResTextMenu ToolErrorState;
extern ResTextMenu HelpToolErrorState;
extern ResTextMenu TasksControl;
extern ResTextMenu HelpTasksControl;
extern ResTextMenu ToolControl;
extern ResTextMenu HelpToolControl;
extern ResTextMenu TasksOscilloscope;
extern ResTextMenu HelpTasksOscilloscope;
extern ResTextMenu ToolOscilloscope;
extern ResTextMenu HelpToolOscilloscope;
extern ResTextMenu TasksInternalOscilloscope;
extern ResTextMenu HelpTasksInternalOscilloscope;
extern ResTextMenu ToolInternalOscilloscope;
extern ResTextMenu HelpToolInternalOscilloscope;
extern ResTextMenu TasksDeveloper;
extern ResTextMenu HelpTasksDeveloper;
extern ResTextMenu ToolDeveloper;
extern ResTextMenu HelpToolDeveloper;
extern ResTextMenu ToolSimulation;
extern ResTextMenu HelpToolSimulation;
extern ResTextMenu TasksDeviceutilization;
extern ResTextMenu HelpTasksDeviceutilization;
extern ResTextMenu ToolDeviceutilization;
extern ResTextMenu HelpToolDeviceutilization;
extern ResTextMenu TasksMultipump;
extern ResTextMenu HelpTasksMultipump;
extern ResTextMenu ToolMultipump;
extern ResTextMenu HelpToolMultipump;
extern ResTextMenu ParaDatasets;
extern ResTextMenu HelpParaDatasets;
// The texts of the three copy commands hold both $1, the source, and $2, the target, in label and
// help line alike. Both values are needed before either is shown.
extern ResTextMenu ParaCopyValue1To2;
extern ResTextMenu HelpParaCopyValue1To2;
extern ResTextMenu ParaCopyAllDisplValues1To2;
extern ResTextMenu HelpParaCopyAllDisplValues1To2;
extern ResTextMenu ParaCopyAllValues1To2;
extern ResTextMenu HelpParaCopyAllValues1To2;
extern ResTextMenu ParaShowDataSet2;
extern ResTextMenu HelpParaShowDataSet2;
extern ResTextMenu ParaCompare;
extern ResTextMenu ParaWithFile;
extern ResTextMenu HelpParaWithFile;
extern ResTextMenu ParaWithFactSettings;
extern ResTextMenu HelpParaWithFactSettings;
extern ResTextMenu ParaOff;
extern ResTextMenu HelpParaOff;
// The custom slots are separate objects and not an array, so code that handles them by number
// needs its own mapping from 1 to 4 to these names.
extern ResTextMenu ToolCustom1;
extern ResTextMenu HelpToolCustom1;
extern ResTextMenu HelpCustom1;
extern ResTextMenu ToolCustom2;
extern ResTextMenu HelpToolCustom2;
extern ResTextMenu HelpCustom2;
extern ResTextMenu ToolCustom3;
extern ResTextMenu HelpToolCustom3;
extern ResTextMenu HelpCustom3;
extern ResTextMenu ToolCustom4;
extern ResTextMenu HelpToolCustom4;
extern ResTextMenu HelpCustom4;
extern ResTextMenu HelpToolManOverride;
} // namespace application

namespace context_menu {
// Here Help comes at the end of the name, following the key's ".help" ending, and not at the front
// as in the application namespace.
extern ResTextMenu Add2Sidebar;
extern ResTextMenu Add2SidebarHelp;
} // namespace context_menu

} // namespace zkx::texts
