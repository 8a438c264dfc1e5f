#pragma once

#include "model/parameter_object_io.h"
#include "model/parameter_object_rpn_calc_var.h"
#include "model/drive_naming.h"
#include "model/parameter_groups.h"
#include "model/parameter_lists.h"
#include "model/parameter_object_vector.h"
#include "model/parameter_texts.h"
#include "model/parameter_value_setters.h"
#include "model/parameter_vector_kind.h"
#include "zk/xml/xml_tree_node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zkx {

class InverterParameterTemplates;

// What a family adds to its vector, each owned by the family's vector and
// handed over when it is made; none: the answers of a vector of no family.
struct ParameterVectorRules {
    const ParameterVectorKind* kind = nullptr;
    ParameterTextRules* texts = nullptr;
    ParameterListRules* lists = nullptr;
};

// The parameters of one document: every new object starts as a copy of its
// family template. Its texts, lists, typed setters, naming and what it holds
// by group are parts of their own; the families derive from it and hand
// over their rules. GUI thread only.
class InverterParameterObjectVector : public ParameterObjectVector {
public:
    explicit InverterParameterObjectVector(const ParameterVectorRules& rules = {});

    // A new object gets every property of its template, clean (mode 3, no
    // observer). Without templates the object starts empty.
    bool Create(NativeID id, ParameterObjectObserver* observer) override;

    // Which drive's parameters it holds.
    const ParameterVectorKind& Kind() const { return kind_; }

    // The templates, the texts taken from them or derived, the formula
    // variables.
    ParameterTexts& Texts() { return texts_; }

    // The parameter lists read into it and the device tables' records.
    ParameterLists& Lists() { return lists_; }

    // The drive's name, text language and filter-group names.
    DriveNaming& Naming() { return naming_; }
    const DriveNaming& Naming() const { return naming_; }

    // The typed setters of "value".
    ParameterValueSetters& Setters() { return setters_; }
    // What it holds by group, and the parameter lists' order.
    const ParameterGroups& Groups() const { return groups_; }

private:
    ParameterVectorKind plainKind_;
    const ParameterVectorKind& kind_;
    ParameterTexts texts_;
    ParameterLists lists_;
    DriveNaming naming_{texts_};
    ParameterValueSetters setters_{*this};
    ParameterGroups groups_{*this};
};

} // namespace zkx
