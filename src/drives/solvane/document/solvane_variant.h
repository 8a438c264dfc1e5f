#pragma once

#include "model/inverter_parameter_templates.h"

#include <functional>
#include <memory>

namespace zkx {
class DocumentShell;
}

namespace Solvane {

class SolvaneParameterObjectVector;

// Which of the two variants a Solvane document is, and the parameter
// catalogue each one makes. Known once the templates are set; the vector
// learns the variant with the document. GUI thread only.
class SolvaneVariant {
public:
    // The catalogue of a variant, made once the variant is known; tests
    // hand in fixed ones.
    using TemplatesMaker = std::function<std::unique_ptr<zkx::InverterParameterTemplates>(bool eVariant)>;

    // The vector starts as the standard variant's.
    SolvaneVariant(zkx::DocumentShell& shell, SolvaneParameterObjectVector& vector);

    TemplatesMaker DefaultTemplatesMaker() const;
    void SetTemplatesMaker(TemplatesMaker maker) { templatesMaker_ = std::move(maker); }
    std::unique_ptr<zkx::InverterParameterTemplates> MakeTemplates(bool eVariant) const
    {
        return templatesMaker_(eVariant);
    }
    // Told once, when a connect decides the E variant: the toolkit document
    // takes the E variant's document template then.
    void SetEVariantChosenHook(std::function<void()> hook) { eVariantChosen_ = std::move(hook); }
    void TellEVariantChosen() const
    {
        if (eVariantChosen_)
            eVariantChosen_();
    }

    void SetEVariant(bool eVariant);
    bool IsEVariant() const { return eVariant_; }

private:
    zkx::DocumentShell& shell_;
    SolvaneParameterObjectVector& vector_;
    bool eVariant_ = false;
    TemplatesMaker templatesMaker_;
    std::function<void()> eVariantChosen_;
};

} // namespace Solvane
