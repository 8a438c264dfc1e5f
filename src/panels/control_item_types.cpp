/*
 * Fills the shared item registry with one factory for each type name. The name is the key and the
 * class is fixed at compile time through a template argument, so a new type needs its header and
 * one more line. These names are unknown to the registry until RegisterControlItemTypes has run,
 * so it must come before the first lookup.
 */
#include "panels/control_item_types.h"

#include "panels/control_item_bar_graph.h"
#include "panels/control_item_clickable.h"
#include "panels/control_item_error.h"
#include "panels/control_item_gauge.h"
#include "panels/control_item_image.h"
#include "panels/control_item_pc_on_off.h"
#include "panels/control_item_placeholders.h"
#include "panels/control_item_push_button.h"
#include "panels/control_item_registry.h"
#include "panels/control_item_setpoint.h"
#include "panels/control_item_status.h"
#include "panels/control_item_text.h"
#include "panels/control_item_time_graph.h"
#include "panels/control_item_timer.h"
#include "panels/control_item_tool.h"
#include "panels/control_item_with_choice.h"
#include "panels/control_item_with_edit.h"
#include "panels/control_item_with_led.h"
#include "panels/control_item_xy_graph.h"
#include "panels/control_item_xy_time_graph.h"

#include <memory>

namespace {

// The extra window style is part of the factory's type; it is 0 unless a registration names one,
// as "Rect" does.
template <typename Item, long kExtraStyle = 0>
void AddType(const wxString& typeName)
{
    ControlItemRegistry::Get().Add(std::make_unique<ControlItemFactoryOf<Item, kExtraStyle>>(typeName));
}

} // namespace

void RegisterControlItemTypes()
{
    // The strings are keys and need not match the class names: "EditwithLabel" has a small "w",
    // and "ItemPCOnOff" drops the "Control". Changing one breaks whatever asks for the old
    // spelling.
    AddType<ControlItemBarGraph>("BarGraph");
    AddType<ControlItemGauge>("Gauge");
    AddType<ControlItemWithChoice>("ChoiceWithLabel");
    AddType<ControlItemWithEdit>("EditwithLabel");
    AddType<ControlItemWithLed>("ItemWithLed");
    AddType<ControlItemPushButton>("ControlItemPushButton");
    AddType<ControlItemPCOnOff>("ItemPCOnOff");
    AddType<ControlItemTimer>("Timer");
    AddType<ControlItemPCSetpoint>("CtrlItemPCSetpoint");
    AddType<ControlItemSetpointController>("ItemSetpointController");
    // CreateControlItem compares against this same string and "Spacer" without using the registry,
    // so the spellings must stay equal in both places.
    AddType<ControlItemError>("ListCtrlError");
    AddType<ControlItemTimeGraph>("TimeGraph");
    AddType<ControlItemXYGraph>("XYGraph");
    AddType<ControlItemXYTimeGraph>("XYTimeGraph");
    AddType<ControlItemDummy>("Dummy");
    AddType<ControlItemSpacer>("Spacer");
    // A clickable area takes Return and keypad Enter itself.
    AddType<ControlItemRect, wxWANTS_CHARS>("Rect");
    AddType<ControlItemImage>("Image");
    AddType<ControlItemText>("Text");
    AddType<ControlItemStatus>("Status");
    AddType<ControlItemTool>("Tool");
}
