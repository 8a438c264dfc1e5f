#pragma once

#include "zk/restext/res_text.h"

// The texts of the parameter transfer dialogs: the progress window's title,
// states and log line, and each job's activity line and failure message.
// Each object is named after its key, words joined in PascalCase.
namespace zkx::texts {

namespace access_parameters_dlg {
extern ResText Title;
extern ResText Aborting;
extern ResText Connect;
extern ResText Connected;
extern ResText Disconnect;
extern ResText NoThreadMsg;
extern ResText NoThreadTitle;
} // namespace access_parameters_dlg

namespace read_parameters_dlg {
extern ResText Reading;
extern ResText Errormsg;
} // namespace read_parameters_dlg

namespace read_mmi_data_dlg {
extern ResText Reading;
extern ResText Errormsg;
} // namespace read_mmi_data_dlg

namespace write_parameters_dlg {
extern ResText Writing;
extern ResText Errormsg;
} // namespace write_parameters_dlg

namespace write_language_text_dlg {
extern ResText Writing;
extern ResText Errormsg;
} // namespace write_language_text_dlg

} // namespace zkx::texts
