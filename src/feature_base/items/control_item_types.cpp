/*
 * Registers one factory for each control item type, each pairing a type name with the class built
 * for it. RegisterControlItemTypes lists the pairs and the AddType template turns each into a
 * factory object that it hands to the one registry returned by ControlItemRegistry::Get(). The
 * names come from the panels model, so this list is where the model's names meet the window
 * classes.
 */
#include "feature_base/items/control_item_types.h"

#include "feature_base/items/control_item_bar_graph.h"
#include "feature_base/items/control_item_clickable.h"
#include "feature_base/items/control_item_error.h"
#include "feature_base/items/control_item_gauge.h"
#include "feature_base/items/control_item_image.h"
#include "feature_base/items/control_item_pc_on_off.h"
#include "feature_base/items/control_item_placeholders.h"
#include "feature_base/items/control_item_push_button.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/control_item_setpoint.h"
#include "feature_base/items/control_item_status.h"
#include "feature_base/items/control_item_text.h"
#include "feature_base/items/control_item_time_graph.h"
#include "feature_base/items/control_item_timer.h"
#include "feature_base/items/control_item_tool.h"
#include "feature_base/items/control_item_with_choice.h"
#include "feature_base/items/control_item_with_edit.h"
#include "feature_base/items/control_item_with_led.h"
#include "feature_base/items/control_item_xy_graph.h"
#include "feature_base/items/control_item_xy_time_graph.h"
#include "panels/model/items/control_item_type_names.h"

#include <memory>

namespace {

namespace kinds = panels::control_item_type;

// The item class and its extra window style are template arguments, so each pair becomes a factory
// type of its own. A type that needs no extra style leaves the default 0.
template <typename Item, long kExtraStyle = 0>
void AddType(std::wstring_view typeName)
{
    // The name is copied into a std::wstring because a view doesn't own its characters, and the
    // unique_ptr passes ownership of the factory to the registry.
    ControlItemRegistry::Get().Add(std::make_unique<ControlItemFactoryOf<Item, kExtraStyle>>(std::wstring(typeName)));
}

} // namespace

// A new item type needs its header above, a name constant and a line here. Where the line goes
// matters, since the registry receives the factories in this order.
void RegisterControlItemTypes()
{
    AddType<ControlItemBarGraph>(kinds::kBarGraph);
    AddType<ControlItemGauge>(kinds::kGauge);
    AddType<ControlItemWithChoice>(kinds::kChoiceWithLabel);
    AddType<ControlItemWithEdit>(kinds::kEditwithLabel);
    AddType<ControlItemWithLed>(kinds::kItemWithLed);
    AddType<ControlItemPushButton>(kinds::kControlItemPushButton);
    AddType<ControlItemPCOnOff>(kinds::kItemPCOnOff);
    AddType<ControlItemTimer>(kinds::kTimer);
    AddType<ControlItemPCSetpoint>(kinds::kCtrlItemPCSetpoint);
    AddType<ControlItemSetpointController>(kinds::kItemSetpointController);
    AddType<ControlItemError>(kinds::kListCtrlError);
    AddType<ControlItemTimeGraph>(kinds::kTimeGraph);
    AddType<ControlItemXYGraph>(kinds::kXYGraph);
    AddType<ControlItemXYTimeGraph>(kinds::kXYTimeGraph);
    AddType<ControlItemDummy>(kinds::kDummy);
    AddType<ControlItemSpacer>(kinds::kSpacer);
    // A clickable area takes Return and keypad Enter itself.
    AddType<ControlItemRect, wxWANTS_CHARS>(kinds::kRect);
    AddType<ControlItemImage>(kinds::kImage);
    AddType<ControlItemText>(kinds::kText);
    AddType<ControlItemStatus>(kinds::kStatus);
    AddType<ControlItemTool>(kinds::kTool);
}
