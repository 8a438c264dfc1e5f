/*
 * Defines the texts that RegisterCommandLineOptions hands to the parser, as global objects built
 * from a domain, a key and an English default. The default is shown as long as no translation is
 * set. Some defaults are searched for word by word in the command line tests, so rewording one can
 * break them.
 */
#include "app/model/command_line_texts.h"

namespace zkx::texts::command_line {

// Shared by every text here; together with the key it identifies a row of the language tables, so
// changing either loses the existing translations.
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
ResText SwitchVersion(kDomain, L"SwitchVersion", L"Show the program's version");
// One text with its own line breaks and columns made of blanks, which a translation has to
// reproduce. The last form is too long for its column, so its description moves to the next line.
ResText PortForms(kDomain, L"PortForms",
                  L"Ports, for -i and as files to open:\n"
                  L"  COM3                   a serial port, mapped in [Ports] of the settings (COM3=/dev/ttyUSB0)\n"
                  L"  tcp.ziv:NAME?HOST      a drive on TCP at HOST, port 80 or [DriveLink] TcpServicePort\n"
                  L"  serial.drivesupport:COM4\n"
                  L"                         Solvane drives on a serial port mapped in [Ports]");
ResText SwitchText(kDomain, L"SwitchText", L"Write default texts to file");

} // namespace zkx::texts::command_line
