#include "app/model/command_line_texts.h"

namespace zkx::texts::command_line {

constexpr wchar_t kDomain[] = L"CommandLine";

ResText SwitchBatch(kDomain, L"SwitchBatch", L"Start batch");
ResText OptionDownload(kDomain, L"OptionDownload", L"Switch to download mode");
ResText OptionInterface(kDomain, L"OptionInterface", L"Set interface for downloads");
ResText OptionLanguage(kDomain, L"OptionLanguage", L"Set program language");
ResText OptionMMILanguage(kDomain, L"OptionMMILanguage", L"Download MMI language to device");
ResText SwitchQuiet(kDomain, L"SwitchQuiet", L"No message boxes");
ResText SwitchWarnings(kDomain, L"SwitchWarnings", L"Output errors only");
ResText SwitchReset(kDomain, L"SwitchReset", L"Reset error");
ResText OptionExport(kDomain, L"OptionExport", L"Export file with device data");
ResText OptionImport(kDomain, L"OptionImport", L"Import from csv");
ResText OptionUpdate(kDomain, L"OptionUpdate", L"Download firmware update");
ResText OptionEOL(kDomain, L"OptionEOL", L"Write EOL data to file");
ResText SwitchHelp(kDomain, L"SwitchHelp", L"Show the command line parameter");
ResText SwitchText(kDomain, L"SwitchText", L"Write default texts to file");

} // namespace zkx::texts::command_line
