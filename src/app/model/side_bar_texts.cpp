/*
 * Defines the side bar's text objects, which exist once for the whole program and are shared
 * through the extern declarations. Most give a section, a key for the language tables and an
 * English default.
 */
#include "app/model/side_bar_texts.h"

namespace zkx::texts::side_bar {

constexpr wchar_t kDomain[] = L"SideBar";

// The "&" marks the letter that picks the entry from the keyboard.
ResTextMenu Up(kDomain, L"Up", L"&Up");
ResTextMenu UpHelp(kDomain, L"Up.help", L"Move this item up");
ResTextMenu Down(kDomain, L"Down", L"&Down");
ResTextMenu DownHelp(kDomain, L"Down.help", L"Move this item down");
ResTextMenu Top(kDomain, L"Top", L"Move to &Top");
ResTextMenu TopHelp(kDomain, L"Top.help", L"Move this item to the top");
ResTextMenu Bottom(kDomain, L"Bottom", L"Move to &Bottom");
ResTextMenu BottomHelp(kDomain, L"Bottom.help", L"Move this item to the bottom");
ResTextMenu Remove(kDomain, L"Remove", L"&Remove");
ResTextMenu RemoveHelp(kDomain, L"Remove.help", L"Remove this item from the sidebar");
// The leading space belongs to the text, because the header field appends it straight to the
// label: "Speed (Value 1)".
ResText LogLabelValue1(kDomain, L"log label value 1", L" (Value 1)");
ResText LogLabelValue2(kDomain, L"log label value 2", L" (Value 2)");
ResText Help(kDomain, L"help", L"Use context menu of items\nor drag and drop\nto add, sort or remove.");
ResText OpenCsvFile(kDomain, L"openCSVFile", L"Open log file");
ResText Timestamp(kDomain, L"timestamp", L"Timestamp");
ResText Title(kDomain, L"Title", L"My Controls");
ResTextButton StartLog(L"start log", L"Start log");
ResTextButton StopLog(L"stop log", L"Stop log");

} // namespace zkx::texts::side_bar
