/*
 * Looks up factories by type name and makes control items through them. A caller that knows the
 * type uses CreateControlItem; one that has only a parameter id goes through
 * ChooseControlItemType, and the choice is written into the attributes before the same lookup. The
 * factories must be added first, as an empty registry finds nothing.
 */
#include "feature_base/items/control_item_registry.h"

#include "shell/inverter_document.h"
#include "feature_base/items/control_item_placeholders.h"
#include "panels/model/items/control_item_attribute_names.h"
#include "panels/model/items/control_item_type_choice.h"

ControlItemRegistry& ControlItemRegistry::Get()
{
    // Constructed on the first call and then shared by all callers.
    static ControlItemRegistry registry;
    return registry;
}

void ControlItemRegistry::Add(std::unique_ptr<ControlItemFactory> factory)
{
    // The null test must come first, since the second one reads the factory's name. A rejected
    // factory is destroyed together with the parameter.
    if (factory == nullptr || Find(factory->GetTypeName()) != nullptr)
        return;
    factories_.push_back(std::move(factory));
}

const ControlItemFactory* ControlItemRegistry::Find(const wxString& typeName) const
{
    for (const auto& factory : factories_) {
        if (factory->GetTypeName() == typeName)
            return factory.get();
    }
    return nullptr;
}

ControlItem* CreateControlItem(const wxString& type, const zk::PropertyMap& attributes, InverterDocument* document,
                               wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
{
    const ControlItemFactory* factory = ControlItemRegistry::Get().Find(type);
    return factory != nullptr ? factory->Create(attributes, document, parent, id, pos, size, style, name) : nullptr;
}

ControlItem* CreateControlItemForParameter(zkx::NativeID id, InverterDocument* document, zk::PropertyMap attributes,
                                           wxWindow* parent, wxWindowID windowId, const wxPoint& pos,
                                           const wxSize& size, long style, const wxString& name)
{
    if (document == nullptr)
        return nullptr;
    const auto choice = panels::ChooseControlItemType(document->Core(), id);
    if (!choice)
        return nullptr;
    // The attributes were taken by value, so the binding written here does not reach the caller's
    // map.
    panels::WriteTypeChoice(*choice, attributes);
    // A chosen type without a factory also gives null, and the function below then falls back to
    // its placeholder.
    return CreateControlItem(choice->type, attributes, document, parent, windowId, pos, size, style, name);
}

ControlItem* CreateControlItemForParameterOrDummy(zkx::NativeID id, InverterDocument* document,
                                                  const zk::PropertyMap& attributes, wxWindow* parent,
                                                  wxWindowID windowId, const wxPoint& pos, const wxSize& size,
                                                  long style, const wxString& name)
{
    if (ControlItem* item =
            CreateControlItemForParameter(id, document, attributes, parent, windowId, pos, size, style, name))
        return item;
    // Works on a copy and drops an id the caller may have set, so that the entry holds just this
    // parameter.
    zk::PropertyMap bound(attributes);
    bound.Remove(panels::ControlItemAttributeNames::kValueId);
    bound.SetULong(panels::ControlItemAttributeNames::kValueId, id);
    return new ControlItemDummy(bound, document, parent, windowId, pos, size, style, name);
}
