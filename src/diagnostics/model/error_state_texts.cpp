/*
 * Defines the texts of the error state panel, the delete question and the frame's menu, each from
 * a group name, a key and an English wording. The panel and frame texts share their group names
 * through two constants, while the delete question has a group of its own.
 */
#include "diagnostics/model/error_state_texts.h"

namespace diagnostics::texts {

namespace {
constexpr wchar_t kPanel[] = L"ErrorStatePanel";
constexpr wchar_t kFrame[] = L"ErrorStateFrame";
} // namespace

zkx::ResText HistoryTitle(kPanel, L"Error History Frame Text", L"Error History:");
zkx::ResText TimeHeading(kPanel, L"error time", L"Time");
zkx::ResText ActiveTimeHeading(kPanel, L"active time", L"Active Time");
zkx::ResText NumberHeading(kPanel, L"error number", L"Number");
zkx::ResText MessageHeading(kPanel, L"error message", L"Message");
zkx::ResText CountHeading(kPanel, L"error count", L"Count");
zkx::ResText ChronologyPage(kPanel, L"tab chronology", L"Chronology");
zkx::ResText CountersPage(kPanel, L"tab counters", L"Counters");
zkx::ResText ClearHistoryButton(kPanel, L"delete button", L"Clear error history");
zkx::ResText DeleteHistoryWarning(L"DeleteErrorHistoryDialog", L"warning",
                                  L"This deletes the entire error history.\nThis process cannot be undone.");

// The ampersand precedes the menu's access letter, as is usual in menu texts; the help text has
// none.
zkx::ResTextMenu ErrorMenu(kFrame, L"File", L"&Error");
zkx::ResTextMenu HistoryItem(kFrame, L"error history", L"&History");
zkx::ResTextMenu HistoryItemHelp(kFrame, L"help error history", L"Show error history");

} // namespace diagnostics::texts
