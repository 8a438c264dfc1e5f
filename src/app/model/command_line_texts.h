#pragma once

#include "zk/restext/res_text.h"

// The option help texts of the usage text, in the program language.
namespace zkx::texts::command_line {
extern ResText SwitchBatch;
extern ResText OptionDownload;
extern ResText OptionInterface;
extern ResText OptionLanguage;
extern ResText OptionMMILanguage;
extern ResText SwitchQuiet;
extern ResText SwitchWarnings;
extern ResText SwitchReset;
extern ResText OptionExport;
extern ResText OptionImport;
extern ResText OptionUpdate;
extern ResText OptionEOL;
extern ResText SwitchHelp;
extern ResText SwitchVersion;
// The port forms a file argument and -i take, below the options.
extern ResText PortForms;
// Registered for the language tables; no option uses it.
extern ResText SwitchText;
} // namespace zkx::texts::command_line
