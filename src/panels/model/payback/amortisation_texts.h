#pragma once

#include "zk/restext/res_text.h"

// The payback dialog's title and labels, and the loads its choices name by
// reference ("resource:Text|AOpenDlg|pump").
namespace zkx::texts::amortisation {
inline constexpr wchar_t kDomain[] = L"AOpenDlg";
extern ResText Title;
extern ResText Load;
extern ResText Machine;
extern ResText Power;
extern ResText Pump;
extern ResText Fan;
extern ResText Compressor;
// The Help button of the Application section.
extern ResTextButton HelpButton;
} // namespace zkx::texts::amortisation
