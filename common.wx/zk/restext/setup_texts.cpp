#include "zk/restext/res_text.h"
#include "zk/restext/text_catalogues.h"

// The installer's texts stand in the language tables so that one translation
// covers the program and its installer; the program registers them and never
// shows them. "{#extension}" is the installer's own placeholder.
namespace {

constexpr wchar_t kDomain[] = L"CustomMessages";

ResTextSetup Name(kDomain, L"name", L"english");
ResTextSetup Key(kDomain, L"key", L"en");
ResTextSetup TasksGroupIcons(kDomain, L"tasks_group_icons", L"Icons");
ResTextSetup TasksStartMenu(kDomain, L"tasks_startMenu", L"Create start menu");
ResTextSetup TasksDesktop(kDomain, L"tasks_desktop", L"Create a desktop icon");
ResTextSetup TasksGroupAssoc(kDomain, L"tasks_group_assoc", L"Associations");
ResTextSetup TasksAssoc(kDomain, L"tasks_assoc", L"Associate .{#extension}* files");
ResTextSetup TasksGroupFiles(kDomain, L"tasks_group_files", L"Files");
ResTextSetup TasksSampleFiles(kDomain, L"tasks_sampleFiles", L"Copy sample files");
ResTextSetup TasksGroupDriver(kDomain, L"tasks_group_driver", L"Driver");
ResTextSetup TasksDriver(kDomain, L"tasks_driver", L"Install driver for USB-RS485 converter");
ResTextSetup FileName(kDomain, L"fileName", L"file");
ResTextSetup FileNameMotor(kDomain, L"fileName_motor", L"motor file");
ResTextSetup FileNameDownload(kDomain, L"fileName_download", L"parameter download file");
ResTextSetup FileNameScope(kDomain, L"fileName_scope", L"oscilloscope file");

} // namespace

void zkx::LinkSetupTexts() {}
