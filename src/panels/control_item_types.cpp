#include "panels/control_item_types.h"

#include "panels/control_item_clickable.h"
#include "panels/control_item_image.h"
#include "panels/control_item_placeholders.h"
#include "panels/control_item_plain_value.h"
#include "panels/control_item_registry.h"

#include <memory>

namespace {

template <typename Item, long kExtraStyle = 0>
void AddType(const wxString& typeName)
{
    ControlItemRegistry::Get().Add(std::make_unique<ControlItemFactoryOf<Item, kExtraStyle>>(typeName));
}

} // namespace

void RegisterControlItemTypes()
{
    // The value types show their value as plain text until each lands.
    for (const char* standIn : {"ChoiceWithLabel", "EditwithLabel", "ItemWithLed", "ControlItemPushButton",
                                "ItemPCOnOff", "CtrlItemPCSetpoint", "ItemSetpointController"})
        AddType<ControlItemPlainValue>(standIn);
    AddType<ControlItemError>("ListCtrlError");
    AddType<ControlItemDummy>("Dummy");
    AddType<ControlItemSpacer>("Spacer");
    // A clickable area takes Return and keypad Enter itself.
    AddType<ControlItemRect, wxWANTS_CHARS>("Rect");
    AddType<ControlItemImage>("Image");
}
