#pragma once

// The texts of the error list, the graph items and the actual-values frame.

#include "zk/restext/res_text.h"

namespace panels::texts {

extern zkx::ResTextMenu ErrorNumberHeading;
extern zkx::ResTextMenu ErrorMessageHeading;
extern zkx::ResTextMenu ErrorResetButton;
extern zkx::ResText ErrorCount;
extern zkx::ResText ErrorWarningSuffix;
extern zkx::ResTextMenu GraphPause;
extern zkx::ResTextMenu GraphPauseHelp;
extern zkx::ResTextMenu ActualValuesMenu;

} // namespace panels::texts
