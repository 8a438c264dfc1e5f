#pragma once

#include "zk/restext/res_text.h"

// The parameter frame's menu titles, window titles, new-entry items and the
// question for a new entry's number, and the file choice of an import.
namespace zkx::texts::parameter_frame {
extern ResTextMenu FileNormal;
extern ResTextMenu FileAdmin;
extern ResTextMenu FileMmiAdmin;
extern ResText NameNormal;
extern ResText NameAdmin;
extern ResText NameMmiAdmin;
extern ResTextMenu FileNew;
extern ResTextMenu HelpFileNew;
extern ResTextMenu FileNewMmi;
extern ResTextMenu HelpFileNewMmi;
extern ResTextMenu FileImportPara;
extern ResTextMenu HelpFileImportPara;
extern ResTextMenu FileImportMmi;
extern ResTextMenu HelpFileImportMmi;
extern ResText ParaCsvFilter;
extern ResText ImportParaTitle;
extern ResText MmiCsvFilter;
extern ResText ImportMmiTitle;
} // namespace zkx::texts::parameter_frame

namespace zkx::texts::text_entry_dlg {
extern ResText Title;
extern ResText Message;
} // namespace zkx::texts::text_entry_dlg

namespace zkx::texts::different_values_dialog {
extern ResText Title;
extern ResText Message;
} // namespace zkx::texts::different_values_dialog
