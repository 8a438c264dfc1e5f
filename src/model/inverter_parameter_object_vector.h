#pragma once

#include "model/parameter_object_io.h"
#include "model/parameter_object_rpn_calc_var.h"
#include "model/drive_naming.h"
#include "model/parameter_groups.h"
#include "model/parameter_object_vector.h"
#include "model/parameter_value_setters.h"
#include "zk/xml/xml_tree_node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zkx {

class InverterParameterTemplates;

// The parameters of one document: every new object starts as a copy of its
// family template, and the vector adds the document's formula variables, the
// drive's text language and filter-group names, parameter-list reading with
// a hook for the family's repairs; its typed setters and what it holds by
// group are parts of their own. The families derive from it. GUI thread only.
class InverterParameterObjectVector : public ParameterObjectVector {
public:
    InverterParameterObjectVector();
    ~InverterParameterObjectVector() override;

    // A new object gets every property of its template, clean (mode 3, no
    // observer). Without templates the object starts empty.
    bool Create(NativeID id, ParameterObjectObserver* observer) override;

    // Recomputes texts that summarise other parameters.
    virtual void UpdateInfoTexts(ParameterObjectObserver* observer);
    // Recomputes the properties derived from one object.
    virtual void UpdateDerivedProperties(NativeID id);
    // The id of a device table's record of that group and index; 0 when the
    // family keeps no such record.
    virtual NativeID TableRecordId(uint16_t /*group*/, uint32_t /*index*/) const { return 0; }
    // Creates one empty parameter of a group from a device table index.
    virtual bool CreateFromTable(uint16_t group, uint32_t index, bool markModified);
    // Appends an E541 line for each checked parameter without a label.
    virtual void CheckLabels(std::vector<std::wstring>& lines);
    // Copies labels and value tables from the templates into every object.
    virtual void ApplyTemplateTexts();
    virtual bool IsDriveSupportVector() const { return false; }
    virtual bool IsZivVector() const { return false; }
    virtual bool IsSolvaneStandardVector() const { return false; }
    virtual bool IsSolvaneEVector() const { return false; }

    // Not owned; set by the document before the first Create.
    void SetTemplates(InverterParameterTemplates* templates) { templates_ = templates; }
    InverterParameterTemplates* GetTemplates() const { return templates_; }
    ParameterObjectRPNCalcVar& GetCalcVariables() { return calcVariables_; }

    // The drive's name, text language and filter-group names.
    DriveNaming& Naming() { return naming_; }
    const DriveNaming& Naming() const { return naming_; }

    // The typed setters of "value".
    ParameterValueSetters& Setters() { return setters_; }
    // What it holds by group, and the parameter lists' order.
    const ParameterGroups& Groups() const { return groups_; }

    // Reads the node's parameter list, lets the family repair what older
    // lists stored, takes the drive language from kTextLanguageId and applies the
    // template texts. A false answer leaves what was read, unrepaired. The
    // status, when asked for, says what the read found.
    bool ReadParameterList(const zk::XmlTreeNode& node, ParameterListReadStatus* status = nullptr);

    // The value table's text for the key's value, else the default.
    std::wstring GetValueText(NativeID id, std::wstring_view key, const std::wstring& defaultText) const;
    // How messages about one object name it.
    std::wstring GetParameterCaption(NativeID id) const;

protected:
    // What the family repairs in a list that was just read; nothing here.
    virtual void RepairReadList() {}
    // For each object in vector order: "label" and "value_table" from its
    // template when there is one ("value_table" marked), then its derived
    // properties, then "label" marked. The families' ApplyTemplateTexts.
    void CopyTemplateTextsAndDerive();

private:
    ParameterObjectRPNCalcVar calcVariables_;
    InverterParameterTemplates* templates_ = nullptr;
    DriveNaming naming_{*this};
    ParameterValueSetters setters_{*this};
    ParameterGroups groups_{*this};
};

} // namespace zkx
