/*
 * Defines the file dialogs' texts as static objects, each built from the shared domain, a key and
 * an English wording. Domain and key together identify a text, so changing either is more than a
 * change of wording.
 */
#include "app/file_command_texts.h"

namespace app::texts::file_commands {
namespace {
constexpr wchar_t kDomain[] = L"MainFrame";
} // namespace

zkx::ResText TitleMotorParaDlg(kDomain, L"title.motorparadlg", L"Select motor parameter file");
zkx::ResText TitleParaUpdateDlg(kDomain, L"title.paraupdatedlg", L"Select parameter update file");
zkx::ResText TitleDownloadDlg(kDomain, L"title.downloaddlg", L"Select download file");
zkx::ResText TitleEtherCatDlg(kDomain, L"title.ethercatdlg", L"Select EtherCAT file");
zkx::ResText TitleImportParaDlg(kDomain, L"title.importparadlg", L"Select import parameter file");
zkx::ResText AllDownloadFileType(kDomain, L"AllDownload.filetype", L"All download files");
zkx::ResText AllParamFileType(kDomain, L"AllParam.filetype", L"All parameter files");
} // namespace app::texts::file_commands
