/*
 * Defines the text objects, each from two key strings and its English wording.
 */
#include "feature_base/items/watch_item_texts.h"

namespace panels::texts {

zkx::ResTextMenu ErrorNumberHeading(L"ControlItemError", L"error number", L"Number");
zkx::ResTextMenu ErrorMessageHeading(L"ControlItemError", L"error message", L"Message");
zkx::ResTextMenu ErrorResetButton(L"ControlItemError", L"reset button", L"Reset");
// The $1 is the place for an argument, so a changed wording must keep it.
zkx::ResText ErrorCount(L"ControlItemError", L"errorNo", L"Number of errors: $1");
zkx::ResText ErrorWarningSuffix(L"ControlItemError", L"warning", L" (Warning)");
// The ampersand makes P the access key.
zkx::ResTextMenu GraphPause(L"TimeGraph", L"Pause", L"&Pause");
zkx::ResTextMenu GraphPauseHelp(L"TimeGraph", L"Pause.help", L"Pause sampling");
zkx::ResTextMenu ActualValuesMenu(L"ActualValuesFrame", L"File", L"&Actual Values");

} // namespace panels::texts
