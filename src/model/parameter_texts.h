#pragma once

#include "model/native_id.h"
#include "model/parameter_object_rpn_calc_var.h"

#include <string>
#include <string_view>
#include <vector>

namespace zkx {

class InverterParameterObjectVector;
class InverterParameterTemplates;
class ParameterObjectObserver;
class ParameterObjectVector;

// The texts a family derives for its objects; a vector of no family has
// none, so each does nothing here.
class ParameterTextRules {
public:
    virtual ~ParameterTextRules() = default;

    // Recomputes texts that summarise other parameters.
    virtual void UpdateInfoTexts(ParameterObjectObserver* /*observer*/) {}
    // Recomputes the properties derived from one object.
    virtual void UpdateDerivedProperties(NativeID /*id*/) {}
    // Appends an E541 line for each checked parameter without a label.
    virtual void CheckLabels(std::vector<std::wstring>& /*lines*/) {}
    // Copies labels and value tables from the templates into every object.
    virtual void ApplyTemplateTexts() {}
};

// The family templates a vector's objects start from, the texts taken from
// them or derived by the family's rules, and the formula variables bound to
// the vector's objects.
class ParameterTexts {
public:
    // No rules: those of a vector of no family.
    ParameterTexts(InverterParameterObjectVector& vector, ParameterTextRules* rules);

    // Not owned; set by the document before the first Create.
    void SetTemplates(InverterParameterTemplates* templates) { templates_ = templates; }
    InverterParameterTemplates* GetTemplates() const { return templates_; }
    ParameterObjectRPNCalcVar& GetCalcVariables() { return calcVariables_; }

    void UpdateInfoTexts(ParameterObjectObserver* observer) { rules_.UpdateInfoTexts(observer); }
    void UpdateDerivedProperties(NativeID id) { rules_.UpdateDerivedProperties(id); }
    void CheckLabels(std::vector<std::wstring>& lines) { rules_.CheckLabels(lines); }
    void ApplyTemplateTexts() { rules_.ApplyTemplateTexts(); }

    // For each object in vector order: "label" and "value_table" from its
    // template when there is one ("value_table" marked), then its derived
    // properties, then "label" marked. The families' ApplyTemplateTexts.
    void CopyTemplateTextsAndDerive();

private:
    InverterParameterObjectVector& vector_;
    ParameterTextRules plainRules_;
    ParameterTextRules& rules_;
    InverterParameterTemplates* templates_ = nullptr;
    ParameterObjectRPNCalcVar calcVariables_;
};

// The value table's text for the key's value, else the default.
std::wstring GetValueText(const ParameterObjectVector& vector, NativeID id, std::wstring_view key,
                          const std::wstring& defaultText);
// How messages about one object name it.
std::wstring GetParameterCaption(const ParameterObjectVector& vector, NativeID id);

} // namespace zkx
