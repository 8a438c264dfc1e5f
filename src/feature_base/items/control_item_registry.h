#pragma once

#include "model/native_id.h"
#include "zk/property/property_map.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class ControlItem;
class InverterDocument;
class wxWindow;

// Makes the control items of one type name (exact and case-sensitive).
class ControlItemFactory {
public:
    explicit ControlItemFactory(const wxString& typeName) : typeName_(typeName) {}
    virtual ~ControlItemFactory() = default;

    const wxString& GetTypeName() const { return typeName_; }
    // The new item is a child of the parent; the caller owns nothing.
    virtual ControlItem* Create(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                                int id, const wxPoint& position, const wxSize& size, long style,
                                const wxString& name) const = 0;

private:
    wxString typeName_;
};

// The factory of an item class that takes the items' common argument list,
// adding its own window style.
template <typename Item, long kExtraStyle = 0>
class ControlItemFactoryOf : public ControlItemFactory {
public:
    using ControlItemFactory::ControlItemFactory;
    ControlItem* Create(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, int id,
                        const wxPoint& position, const wxSize& size, long style,
                        const wxString& name) const override
    {
        return new Item(attributes, document, parent, id, position, size, style | kExtraStyle, name);
    }
};

// The program's factories in the order they were added. Filled on the GUI
// thread when the program's windows are set, read on the GUI thread.
class ControlItemRegistry {
public:
    static ControlItemRegistry& Get();

    // A second factory of a name already present is dropped: adding the
    // program's types twice registers each once.
    void Add(std::unique_ptr<ControlItemFactory> factory);
    const ControlItemFactory* Find(const wxString& typeName) const;
    const std::vector<std::unique_ptr<ControlItemFactory>>& GetFactories() const { return factories_; }

private:
    std::vector<std::unique_ptr<ControlItemFactory>> factories_;
};

// The item of the type with exactly this name; null when none has it.
ControlItem* CreateControlItem(const wxString& type, const zk::PropertyMap& attributes, InverterDocument* document,
                               wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name);

// The item whose type fits what the document knows of the parameter, with
// the binding set in the attributes; null without document or when no type
// fits.
ControlItem* CreateControlItemForParameter(zkx::NativeID id, InverterDocument* document, zk::PropertyMap attributes,
                                           wxWindow* parent, wxWindowID windowId, const wxPoint& pos,
                                           const wxSize& size, long style, const wxString& name);
// The same, else a placeholder holding the id in "valueid"; never null.
ControlItem* CreateControlItemForParameterOrDummy(zkx::NativeID id, InverterDocument* document,
                                                  const zk::PropertyMap& attributes, wxWindow* parent,
                                                  wxWindowID windowId, const wxPoint& pos, const wxSize& size,
                                                  long style, const wxString& name);
