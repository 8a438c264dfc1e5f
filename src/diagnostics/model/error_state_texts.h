#pragma once

#include "zk/restext/res_text.h"

namespace diagnostics::texts {

// The error state panel.
extern zkx::ResText HistoryTitle;
extern zkx::ResText TimeHeading;
extern zkx::ResText ActiveTimeHeading;
extern zkx::ResText NumberHeading;
extern zkx::ResText MessageHeading;
extern zkx::ResText CountHeading;
extern zkx::ResText ChronologyPage;
extern zkx::ResText CountersPage;
extern zkx::ResText ClearHistoryButton;
// The question before the history goes for good.
extern zkx::ResText DeleteHistoryWarning;

// The error state frame.
extern zkx::ResTextMenu ErrorMenu;
extern zkx::ResTextMenu HistoryItem;
extern zkx::ResTextMenu HistoryItemHelp;

} // namespace diagnostics::texts
