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

namespace read_parameter_list_dlg {
extern ResText Reading;
extern ResText ErrorMsg;
} // namespace read_parameter_list_dlg

namespace reset_parameter_set_dlg {
extern ResText Reset;
extern ResText ErrorMsg;
} // namespace reset_parameter_set_dlg

// Lines of the log: a job the drive's family has not, a list of another
// family than the drive's, an entry that could not be sent, an entry the
// user ignored, what the values read before a Solvane write decided.
namespace parameter_transfer {
extern ResText NotForFamily;
extern ResText OtherFamily;
extern ResText PreReadShort;
extern ResText PreReadRemoved;
extern ResText NotSent;
extern ResText Ignored;
extern ResText OtherDrive;
} // namespace parameter_transfer

} // namespace zkx::texts
