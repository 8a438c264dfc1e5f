#pragma once

#include "zk/restext/res_text.h"

// Name prefixes of parameters in messages, the questions before writing to a
// drive, the access levels, the manual-override state, the two data sets and
// the connect dialog.
// Each object is named after its key, words joined in PascalCase.
namespace zkx::texts {

namespace application {
extern ResText Parameter;
extern ResText MMIData;
extern ResText TitleWriteParameterQuestion;
extern ResText WriteParameterQuestion;
extern ResText TitleWriteValuesQuestion;
extern ResText WriteValuesQuestion;
extern ResText TitleWriteMMIQuestion;
extern ResText WriteMMIQuestion;
extern ResText DataSet1;
extern ResText DataSet2;
extern ResText NoErr;
extern ResText ConnectDlgTitle;
extern ResText ConnectDlgComPort;
extern ResText ActualValuesTip;
} // namespace application

namespace remote_control_state {
extern ResText Manual;
} // namespace remote_control_state

namespace access_level {
extern ResText Current;
extern ResText MMI;
extern ResText User;
extern ResText Oem;
extern ResText Application;
extern ResText Developer;
} // namespace access_level

} // namespace zkx::texts
