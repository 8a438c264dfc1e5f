/*
 * Defines the text objects of the connecting, console and schematic panes from a domain, a key and
 * an English wording, where $1 and $2 mark the places that the arguments of a format call fill.
 */
#include "app/panes/pane_texts.h"

namespace zkx::texts {

namespace connect_panel {
constexpr wchar_t kDomain[] = L"ConnectPanel";
ResText Title(kDomain, L"Title", L"Connecting Device");
ResText TextTCP(kDomain, L"TextTCP", L"Trying to connect to '$1' device with IP address '$2' ...");
ResText TextCom(kDomain, L"TextCom", L"Trying to connect to '$1' device on port '$2' ...");
} // namespace connect_panel

namespace console {
ResText Title(L"Console", L"Title", L"Batch Log");
} // namespace console

namespace schematic_pane {
ResText IgnoredCommand(L"SchematicPane", L"IgnoredCommand",
                       L"Schematic '$1': '$2' ignored: a layout opens only files of the schematics folder");
} // namespace schematic_pane

} // namespace zkx::texts
