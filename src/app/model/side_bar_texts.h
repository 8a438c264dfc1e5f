#pragma once

#include "zk/restext/res_text.h"

// The side bar's texts: its context menu, the value log's header words and
// button, its tool tip and the pane caption the main window gives it.
namespace zkx::texts::side_bar {
extern ResTextMenu Up;
extern ResTextMenu UpHelp;
extern ResTextMenu Down;
extern ResTextMenu DownHelp;
extern ResTextMenu Top;
extern ResTextMenu TopHelp;
extern ResTextMenu Bottom;
extern ResTextMenu BottomHelp;
extern ResTextMenu Remove;
extern ResTextMenu RemoveHelp;
extern ResText LogLabelValue1;
extern ResText LogLabelValue2;
extern ResText Help;
extern ResText OpenCsvFile;
extern ResText Timestamp;
extern ResText Title;
extern ResTextButton StartLog;
extern ResTextButton StopLog;
} // namespace zkx::texts::side_bar
