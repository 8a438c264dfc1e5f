#pragma once

#include "zk/restext/res_text.h"

// The texts of the main window's panes. Each object is named after its key.
namespace zkx::texts {

namespace connect_panel {
extern ResText Title;
extern ResText TextTCP;
extern ResText TextCom;
} // namespace connect_panel

namespace console {
extern ResText Title;
} // namespace console

// The schematic pages.
namespace schematic_pane {
extern ResText IgnoredCommand;
} // namespace schematic_pane

} // namespace zkx::texts
