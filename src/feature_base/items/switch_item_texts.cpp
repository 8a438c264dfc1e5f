/*
 * Defines the global button texts. Each pairs a section with its English text, which is shown when
 * no translation is loaded; equal texts in different sections, as for the two LED layouts, remain
 * separate entries.
 */
#include "feature_base/items/switch_item_texts.h"

namespace panels::texts {

zkx::ResTextButton LedOnOff(L"CtrlItemLed", L"on/off");
zkx::ResTextButton LedSidebarOnOff(L"CtrlItemLedSidebar", L"on/off");
zkx::ResTextButton PCOnOffStart(L"CtrlItemPCOnOff", L"start");
zkx::ResTextButton PCOnOffStop(L"CtrlItemPCOnOff", L"stop");
zkx::ResTextButton SetpointStart(L"CtrlItemSetpointController", L"start");
zkx::ResTextButton SetpointStop(L"CtrlItemSetpointController", L"stop");
zkx::ResTextButton TimerStart(L"CtrlItemTimer", L"start");
zkx::ResTextButton TimerStartTimer(L"CtrlItemTimer", L"start timer");
zkx::ResTextButton TimerStop(L"CtrlItemTimer", L"stop");

} // namespace panels::texts
