#pragma once

#include "zk/restext/res_text.h"

// The texts of the parameter transfers and of their progress window. Each
// object is named after its key.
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
extern ResText ErrorMsg;
} // namespace read_parameters_dlg

namespace read_mmi_data_dlg {
extern ResText Reading;
extern ResText ErrorMsg;
} // namespace read_mmi_data_dlg

namespace write_parameters_dlg {
extern ResText Writing;
extern ResText ErrorMsg;
} // namespace write_parameters_dlg

namespace write_language_text_dlg {
extern ResText Writing;
extern ResText ErrorMsg;
} // namespace write_language_text_dlg

// Lines of the log: a transfer that needs a family this program does not
// have, an entry that could not be sent, an entry the user ignored.
namespace parameter_transfer {
extern ResText FamilyMissing;
extern ResText NotSent;
extern ResText Ignored;
extern ResText OtherDrive;
} // namespace parameter_transfer

} // namespace zkx::texts
