/*
 * Defines the global text objects behind the brand names, the main window's menus and tool bar,
 * and one context-menu entry. Each object is built from a domain, a key and an English text, and
 * the rest of the program reaches it through the extern declaration in the header. The C++ rules
 * do not order the construction of these globals against globals in other source files, so another
 * file's static initialisation cannot count on them. The link function at the end does no work
 * itself; it gives other code a symbol to refer to, so that a linker takes this object file out of
 * a static library.
 */
#include "zk/restext/brand_and_menu_texts.h"

#include "zk/restext/text_catalogues.h"

namespace zkx::texts {

namespace brand {

// As a constexpr array this is initialised at compile time, so it is ready before any text object
// below is constructed with it. It belongs to the brand namespace alone; the application block
// further down picks up a different kDomain.
constexpr wchar_t kDomain[] = L"Brand";

// The brand table sets the vendor; these defaults only name the settings
// store of a build without one.
ResText Vendor(kDomain, L"Vendor", L"example.com");
ResText VendorLong(kDomain, L"VendorLong", L"");
ResText Name(kDomain, L"Name", L"Inverter");
ResText Product(kDomain, L"Product", L"Inverter");
ResText Device(kDomain, L"Device", L"");
// The extension is stored without a dot, as are the motor, download and scope extensions below.
// Code that needs a pattern such as "*.inv" has to add the star and the dot itself.
ResText FileExtension(kDomain, L"FileExtension", L"inv");
// The key is written in lower case, as is "motorfiles" below, while Files2 and Files3 have
// capitals in theirs. Take the key from this line and not from the object's name when looking up
// an entry. The text repeats the extension from the line above, so a changed extension needs both
// texts changed.
ResText Files(kDomain, L"files", L"inv files");
ResText MotorFileExtension(kDomain, L"MotorFileExtension", L"invmot");
ResText Motorfiles(kDomain, L"motorfiles", L"invmot files");
ResText DownloadFiles(kDomain, L"DownloadFiles", L"parameter download files");
ResText DownloadFileExtension(kDomain, L"DownloadFileExtension", L"invdownload");
ResText ScopeFiles(kDomain, L"ScopeFiles", L"oscilloscope files");
ResText ScopeFileExtension(kDomain, L"ScopeFileExtension", L"invscope");
// The second and third device each come with their own extension and file-kind name, matched by
// the digit: Device2 goes with FileExtension2 and Files2, Device3 with FileExtension3 and Files3.
// The first set has no digit.
ResText Device2(kDomain, L"Device2", L"");
ResText Device3(kDomain, L"Device3", L"");
ResText FileExtension2(kDomain, L"FileExtension2", L"");
ResText FileExtension3(kDomain, L"FileExtension3", L"");
ResText Files2(kDomain, L"Files2", L"");
ResText Files3(kDomain, L"Files3", L"");
// The three web address keys are lower-case words with spaces, unlike the joined words of most
// keys above, and the space is part of the key.
ResText VendorUrl(kDomain, L"vendor url", L"");
ResText ProductUrl(kDomain, L"product url", L"");
ResText UpdateUrl(kDomain, L"update url", L"");

} // namespace brand

namespace application {

// This kDomain is not defined in this source file; it comes from an included header and is shared
// with the application texts of other source files. A key added here must therefore be distinct
// from the application keys in those files too.
ResText NewFile(kDomain, L"new file", L"new file");
// $1 is a placeholder to be filled in before display: with "inv" it reads "all inv files". A
// translation may move $1 within the sentence but has to keep it.
ResText AllFiles(kDomain, L"all files", L"all $1 files");
// Keys that begin with "tool." belong to the tool bar. Their labels carry no ampersand, unlike
// most of the menu labels below.
ResTextMenu ToolRefresh(kDomain, L"tool.refresh", L"Refresh");
ResTextMenu HelpToolRefresh(kDomain, L"help tool.refresh", L"Refresh values periodically");
// The ampersand marks the letter that selects the entry from the keyboard, here D, and is not
// itself shown in the menu. A translation chooses its own letter by moving the ampersand.
ResTextMenu Device(kDomain, L"device", L"&Device");
ResTextMenu DeviceAutowrite(kDomain, L"device.autowrite", L"&Auto write values");
ResTextMenu HelpDeviceAutowrite(kDomain, L"help device.autowrite", L"Automatically write changed parameter values to device");
ResTextMenu ToolAutowrite(kDomain, L"tool.autowrite", L"AutoWrite");
ResTextMenu HelpToolAutowrite(kDomain, L"help tool.autowrite", L"Automatically write changed parameter values to device");
ResTextMenu DeviceRead(kDomain, L"device.read", L"&Read everything");
// This label and the next are both "&Read", so the label alone does not tell them apart. The key
// does, and so do the help lines, which speak of parameters in one case and of MMI data in the
// other.
ResTextMenu DeviceReadParaeter(kDomain, L"device.readParaeter", L"&Read");
ResTextMenu DeviceReadMMI(kDomain, L"device.readMMI", L"&Read");
ResTextMenu HelpDeviceRead(kDomain, L"help device.read", L"Read everything from device");
ResTextMenu HelpDeviceReadParameter(kDomain, L"help device.readParameter", L"Read parameters from device");
ResTextMenu HelpDeviceReadMMI(kDomain, L"help device.readMMI", L"Read MMI data from device");
ResTextMenu ToolRead(kDomain, L"tool.read", L"Read");
ResTextMenu HelpToolRead(kDomain, L"help tool.read", L"Read everything from device");
ResTextMenu HelpToolReadParameter(kDomain, L"help tool.readParameter", L"Read parameters from device");
ResTextMenu HelpToolReadMMI(kDomain, L"help tool.readMMI", L"Read MMI data from device");
ResTextMenu DeviceWrite(kDomain, L"device.write", L"&Write");
// "device.write" and "device.writeValues" are separate entries with separate labels, but this
// table has no help line under "help device.writeValues". The one under "help device.write"
// already speaks of parameter values.
ResTextMenu DeviceWriteValues(kDomain, L"device.writeValues", L"&Write values");
ResTextMenu HelpDeviceWrite(kDomain, L"help device.write", L"Write parameter values to device");
ResTextMenu HelpDeviceWriteParameter(kDomain, L"help device.writeParameter", L"Write parameter to device");
ResTextMenu HelpDeviceWriteMMI(kDomain, L"help device.writeMMI", L"Write MMI data to device");
ResTextMenu ToolWrite(kDomain, L"tool.write", L"Write");
ResTextMenu HelpToolWrite(kDomain, L"help tool.write", L"Write parametervalues to device");
ResTextMenu HelpToolWriteParameter(kDomain, L"help tool.writeParameter", L"Write parameter to device");
ResTextMenu HelpToolWriteMMI(kDomain, L"help tool.writeMMI", L"Write MMI data to device");
ResTextMenu DeviceDownload(kDomain, L"device.download", L"&Download data");
ResTextMenu HelpDeviceDownload(kDomain, L"help device.download", L"Write all data to device");
ResTextMenu ToolDownload(kDomain, L"tool.download", L"Download");
ResTextMenu HelpToolDownload(kDomain, L"help tool.download", L"Write all data to device");
// The plain download and the download from a file have separate keys, and the key holds a space
// before "file". On the tool bar both labels read "Download", so there only the help line shows
// which one takes its data from a file.
ResTextMenu DeviceDownloadFile(kDomain, L"device.download file", L"&File Download");
ResTextMenu HelpDeviceDownloadFile(kDomain, L"help device.download file", L"Write all data from file to device");
ResTextMenu ToolDownloadFile(kDomain, L"tool.download file", L"Download");
ResTextMenu HelpToolDownloadFile(kDomain, L"help tool.download file", L"Write all data from file to device");
// The marked letter need not be the first one: here it is M, and in "C&onnect" below it is O, so
// the two entries do not compete for C.
ResTextMenu DeviceComm(kDomain, L"device.comm", L"Co&mmissioning");
ResTextMenu HelpDeviceComm(kDomain, L"help device.comm", L"Self commissioning");
ResTextMenu FileImport(kDomain, L"file.import", L"&Import");
ResTextMenu HelpFileImport(kDomain, L"help file.import", L"Import parameters from file");
ResTextMenu ToolImport(kDomain, L"tool.import", L"Import");
ResTextMenu HelpToolImport(kDomain, L"help tool.import", L"Import parameters from file");
ResTextMenu FileExport(kDomain, L"file.export", L"&Export");
ResTextMenu HelpFileExport(kDomain, L"help file.export", L"Export current table to file");
ResTextMenu ToolExport(kDomain, L"tool.export", L"Export");
ResTextMenu HelpToolExport(kDomain, L"help tool.export", L"Export current table to file");
ResTextMenu DeviceConnect(kDomain, L"device.connect", L"C&onnect");
ResTextMenu HelpDeviceConnect(kDomain, L"help device.connect", L"Connect to device");
ResTextMenu ToolConnect(kDomain, L"tool.connect", L"Connect");
ResTextMenu HelpToolConnect(kDomain, L"help tool.connect", L"Connect to device");
ResTextMenu DeviceDisconnect(kDomain, L"device.disconnect", L"&Disconnect");
ResTextMenu HelpDeviceDisconnect(kDomain, L"help device.disconnect", L"Disconnect from device");
ResTextMenu ToolDisconnect(kDomain, L"tool.disconnect", L"Disconnect");
ResTextMenu HelpToolDisconnect(kDomain, L"help tool.disconnect", L"Disconnect from device");
// Reconnect is keyed under "file.", while connect and disconnect are keyed under "device.". Its
// help key follows the same prefix, "help file.reconnect", and the object names do too.
ResTextMenu FileReconnect(kDomain, L"file.reconnect", L"&Reconnect");
ResTextMenu HelpFileReconnect(kDomain, L"help file.reconnect", L"Reconnect to device");
ResTextMenu ToolReconnect(kDomain, L"tool.reconnect", L"Reconnect");
ResTextMenu HelpToolReconnect(kDomain, L"help tool.reconnect", L"Reconnect to device");
// Keys that begin with "tasks." are the menu side of a panel and the matching "tool." keys its
// tool-bar side. Each side has its own label and help line, so rewording a panel usually means
// changing four texts.
ResTextMenu TasksActualValues(kDomain, L"tasks.actual values", L"Actual &Values");
ResTextMenu HelpTasksActualValues(kDomain, L"help tasks.actual values", L"Show actual values");
ResTextMenu ToolActualValues(kDomain, L"tool.actual values", L"Actual Values");
ResTextMenu HelpToolActualValues(kDomain, L"help tool.actual values", L"Show actual values");
ResTextMenu TasksParameter(kDomain, L"tasks.parameter", L"&Parameter");
ResTextMenu HelpTasksParameter(kDomain, L"help tasks.parameter", L"Edit parameters");
ResTextMenu ToolParameter(kDomain, L"tool.parameter", L"Parameter");
ResTextMenu HelpToolParameter(kDomain, L"help tool.parameter", L"Edit parameters");
ResTextMenu TasksErrorState(kDomain, L"tasks.error state", L"&Error");
ResTextMenu HelpTasksErrorState(kDomain, L"help tasks.error state", L"Show error");
// The tool-bar label is longer than the menu's "&Error" although both share the key ending "error
// state". Labels of the two sides are independent and need not match.
ResTextMenu ToolErrorState(kDomain, L"tool.error state", L"Error / Warning");
ResTextMenu HelpToolErrorState(kDomain, L"help tool.error state", L"Show error");
ResTextMenu TasksControl(kDomain, L"tasks.control", L"&Control");
ResTextMenu HelpTasksControl(kDomain, L"help tasks.control", L"Control device");
ResTextMenu ToolControl(kDomain, L"tool.control", L"Control");
ResTextMenu HelpToolControl(kDomain, L"help tool.control", L"Control device");
ResTextMenu TasksOscilloscope(kDomain, L"tasks.oscilloscope", L"&Oscilloscope");
ResTextMenu HelpTasksOscilloscope(kDomain, L"help tasks.oscilloscope", L"Oscilloscope function");
ResTextMenu ToolOscilloscope(kDomain, L"tool.oscilloscope", L"Oscilloscope");
ResTextMenu HelpToolOscilloscope(kDomain, L"help tool.oscilloscope", L"Oscilloscope function");
ResTextMenu TasksInternalOscilloscope(kDomain, L"tasks.internal oscilloscope", L"&Internal Oscilloscope");
ResTextMenu HelpTasksInternalOscilloscope(kDomain, L"help tasks.internal oscilloscope", L"Internal Oscilloscope function");
ResTextMenu ToolInternalOscilloscope(kDomain, L"tool.internal oscilloscope", L"Internal Oscilloscope");
ResTextMenu HelpToolInternalOscilloscope(kDomain, L"help tool.internal oscilloscope", L"Internal Oscilloscope function");
ResTextMenu TasksDeveloper(kDomain, L"tasks.developer", L"&Developer");
ResTextMenu HelpTasksDeveloper(kDomain, L"help tasks.developer", L"Show Developer Panel");
ResTextMenu ToolDeveloper(kDomain, L"tool.developer", L"Developer");
ResTextMenu HelpToolDeveloper(kDomain, L"help tool.developer", L"Show Developer Panel");
// Simulation has a tool-bar label and help line but no "tasks." pair in this table, unlike the
// panels around it.
ResTextMenu ToolSimulation(kDomain, L"tool.simulation", L"Simulation");
ResTextMenu HelpToolSimulation(kDomain, L"help tool.simulation", L"Show Simulation Panel");
ResTextMenu TasksDeviceutilization(kDomain, L"tasks.deviceutilization", L"&Device Utilization");
ResTextMenu HelpTasksDeviceutilization(kDomain, L"help tasks.deviceutilization", L"Show Device Utilization Panel");
ResTextMenu ToolDeviceutilization(kDomain, L"tool.deviceutilization", L"Device Utilization");
ResTextMenu HelpToolDeviceutilization(kDomain, L"help tool.deviceutilization", L"Show Device Utilization Panel");
ResTextMenu TasksMultipump(kDomain, L"tasks.multipump", L"&Multipump");
ResTextMenu HelpTasksMultipump(kDomain, L"help tasks.multipump", L"Show Multipump Panel");
ResTextMenu ToolMultipump(kDomain, L"tool.multipump", L"Multipump");
ResTextMenu HelpToolMultipump(kDomain, L"help tool.multipump", L"Show Multipump Panel");
ResTextMenu ParaDatasets(kDomain, L"para.datasets", L"&Data sets");
ResTextMenu HelpParaDatasets(kDomain, L"help para.datasets", L"Data sets");
// $1 is the source of the copy and $2 its target, so "set 1" and "set 2" give "Copy 'set 1' to
// 'set 2'". Swapping the two in a translation would state the opposite direction. The three copy
// commands differ in scope: the selected parameter, the displayed ones, or all of them.
ResTextMenu ParaCopyValue1To2(kDomain, L"para.CopyValue1To2", L"Copy '$1' to '$2'");
ResTextMenu HelpParaCopyValue1To2(kDomain, L"help para.CopyValue1To2", L"Copy '$1' to '$2' for the selected parameter");
ResTextMenu ParaCopyAllDisplValues1To2(kDomain, L"para.CopyAllDisplValues1To2", L"Copy all &displayed '$1' to '$2'");
ResTextMenu HelpParaCopyAllDisplValues1To2(kDomain, L"help para.CopyAllDisplValues1To2", L"Copy '$1' to '$2' for all displayed parameters");
ResTextMenu ParaCopyAllValues1To2(kDomain, L"para.CopyAllValues1To2", L"Copy &all parameter '$1' to '$2'");
ResTextMenu HelpParaCopyAllValues1To2(kDomain, L"help para.CopyAllValues1To2", L"Copy '$1' to '$2' for all parameters");
ResTextMenu ParaShowDataSet2(kDomain, L"para.ShowDataSet2", L"Display data &sets");
ResTextMenu HelpParaShowDataSet2(kDomain, L"help para.ShowDataSet2", L"Show data set 2");
// Heads the group of the next three labels, which only make sense after it: compare "With File",
// "With Factory Settings" or "Off". It has no help line in this table, while those three do.
ResTextMenu ParaCompare(kDomain, L"para.Compare", L"&Compare");
ResTextMenu ParaWithFile(kDomain, L"para.WithFile", L"With &File");
ResTextMenu HelpParaWithFile(kDomain, L"help para.WithFile", L"Compare with File");
ResTextMenu ParaWithFactSettings(kDomain, L"para.WithFactSettings", L"With Factory &Settings");
ResTextMenu HelpParaWithFactSettings(kDomain, L"help para.WithFactSettings", L"Compare with Factory Settings");
ResTextMenu ParaOff(kDomain, L"para.Off", L"&Off");
ResTextMenu HelpParaOff(kDomain, L"help para.Off", L"Switch Compare off");
// Each custom slot takes three texts: a tool-bar label, the tool-bar help, and a help line keyed
// without "tool.". The number is part of the key and of the object's name, so a fifth slot would
// need three more objects here and three more declarations in the header.
ResTextMenu ToolCustom1(kDomain, L"tool.custom1", L"");
ResTextMenu HelpToolCustom1(kDomain, L"help tool.custom1", L"");
ResTextMenu HelpCustom1(kDomain, L"help custom1", L"");
ResTextMenu ToolCustom2(kDomain, L"tool.custom2", L"");
ResTextMenu HelpToolCustom2(kDomain, L"help tool.custom2", L"");
ResTextMenu HelpCustom2(kDomain, L"help custom2", L"");
ResTextMenu ToolCustom3(kDomain, L"tool.custom3", L"");
ResTextMenu HelpToolCustom3(kDomain, L"help tool.custom3", L"");
ResTextMenu HelpCustom3(kDomain, L"help custom3", L"");
ResTextMenu ToolCustom4(kDomain, L"tool.custom4", L"");
ResTextMenu HelpToolCustom4(kDomain, L"help tool.custom4", L"");
ResTextMenu HelpCustom4(kDomain, L"help custom4", L"");
// Only the help line exists in this table; there is no "tool.man override" label beside it.
ResTextMenu HelpToolManOverride(kDomain, L"help tool.man override", L"Enable");

} // namespace application

namespace context_menu {

constexpr wchar_t kDomain[] = L"ContextMenu";

ResTextMenu Add2Sidebar(kDomain, L"Add2Sidebar", L"&Add to sidebar");
// In this domain the help line is marked by the suffix ".help" after the entry's key, not by the
// "help " prefix that the application keys use. Code that derives a help key from an entry's key
// has to treat the two domains differently.
ResTextMenu Add2SidebarHelp(kDomain, L"Add2Sidebar.help", L"Copy this item to the sidebar");

} // namespace context_menu

} // namespace zkx::texts

// The body is empty because the call itself is the point: a reference to this function makes the
// linker keep this object file, and with it the objects above. The qualified name only compiles
// because an included header already declares the function inside zkx.
void zkx::LinkBrandAndMenuTexts() {}
