#pragma once

#include "zk/restext/res_text.h"

// The parameter frame's menu titles, window titles, new-entry items and the
// question for a new entry's number.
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
} // namespace zkx::texts::parameter_frame

namespace zkx::texts::text_entry_dlg {
extern ResText Title;
extern ResText Message;
} // namespace zkx::texts::text_entry_dlg
