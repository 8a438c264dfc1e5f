#pragma once

#include "zk/restext/res_text.h"

// The titles and filters of the main window's file dialogs (section
// "MainFrame"), named after their keys.
namespace app::texts::file_commands {
extern zkx::ResText TitleMotorParaDlg;
extern zkx::ResText TitleParaUpdateDlg;
extern zkx::ResText TitleDownloadDlg;
extern zkx::ResText TitleEtherCatDlg;
extern zkx::ResText TitleImportParaDlg;
extern zkx::ResText AllDownloadFileType;
extern zkx::ResText AllParamFileType;
} // namespace app::texts::file_commands
