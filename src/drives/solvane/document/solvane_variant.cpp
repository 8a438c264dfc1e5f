/*
 * Keeps the document's variant flag and the vector's variant number in step, and supplies the
 * default maker of parameter templates.
 */
#include "drives/solvane/document/solvane_variant.h"

#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/document/solvane_parameter_templates.h"
#include "model/document_shell.h"

namespace Solvane {

SolvaneVariant::SolvaneVariant(zkx::DocumentShell& shell, SolvaneParameterObjectVector& vector)
    : shell_(shell), vector_(vector), templatesMaker_(DefaultTemplatesMaker())
{
    vector_.SetVariant(0);
}

SolvaneVariant::TemplatesMaker SolvaneVariant::DefaultTemplatesMaker() const
{
    // Captures the shell, not this object, so the shell must outlive the maker. The parent window
    // is asked for only when templates are made.
    return [&shell = shell_](bool eVariant) -> std::unique_ptr<zkx::InverterParameterTemplates> {
        if (eVariant)
            return std::make_unique<SolvaneEParameterTemplates>(shell.GetParentWindow());
        return std::make_unique<SolvaneParameterTemplates>(shell.GetParentWindow());
    };
}

void SolvaneVariant::SetEVariant(bool eVariant)
{
    eVariant_ = eVariant;
    vector_.SetVariant(eVariant ? 1 : 0);
}

} // namespace Solvane
