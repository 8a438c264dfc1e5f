/*
 * Makes a document's parameter objects and fills each new one from the template object of the same
 * id.
 */
#include "model/inverter_parameter_object_vector.h"

#include "model/inverter_parameter_templates.h"

namespace zkx {

// Without a family's kind the reference binds to plainKind_, which must therefore stay declared
// before it.
InverterParameterObjectVector::InverterParameterObjectVector(const ParameterVectorRules& rules)
    : kind_(rules.kind != nullptr ? *rules.kind : plainKind_), texts_(*this, rules.texts), lists_(*this, rules.lists)
{
}

bool InverterParameterObjectVector::Create(NativeID id, ParameterObjectObserver* observer)
{
    // An existing object ends here, so its properties are not overwritten by the template's.
    if (!ParameterObjectVector::Create(id, observer))
        return false;
    if (InverterParameterTemplates* templates = texts_.GetTemplates()) {
        const ParameterObjectVector& templateVector = templates->GetTemplateVector();
        if (const ParameterObject* source = templateVector.Find(id))
            SetProperties(id, source->GetProperties(), zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    return true;
}

} // namespace zkx
