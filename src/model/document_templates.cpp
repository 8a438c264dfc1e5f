/*
 * Owns a document's parameter templates and lends them to the parameters' texts, which do the
 * label and formula work. The parameters are fetched from the core on each call, since a document
 * may have none. The language check walks them here and gathers its findings into one message box.
 * Formula listeners go the other way: variable indices are turned into parameter ids and
 * registered with the document's listeners.
 */
#include "model/document_templates.h"

#include "model/document_ids.h"
#include "model/document_texts.h"
#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "zk/app/app_services.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/message_texts.h"
#include "zk/rpn/rpn_calculator.h"

namespace zkx {
namespace {

constexpr int32_t kFormulaEvent = 6001;
constexpr int32_t kHighestCheckedReadLevel = 3;

} // namespace

DocumentTemplates::DocumentTemplates(InverterDocumentCore& core, std::unique_ptr<InverterParameterTemplates> templates)
    : core_(core), templates_(std::move(templates))
{
}

DocumentTemplates::~DocumentTemplates() = default;

void DocumentTemplates::SetTemplates(std::unique_ptr<InverterParameterTemplates> templates)
{
    // The texts are switched to the new templates first; the assignment below destroys the old
    // ones, and the texts would otherwise still point at them.
    if (InverterParameterObjectVector* parameters = core_.GetParameters())
        parameters->Texts().SetTemplates(templates.get());
    templates_ = std::move(templates);
}

void DocumentTemplates::RebuildTemplates()
{
    InverterParameterObjectVector* parameters = core_.GetParameters();
    // The rebuild needs the document's window, so without a view nothing is done.
    if (!core_.GetShell().HasView() || !templates_ || !parameters)
        return;
    templates_->Rebuild(core_.GetShell().GetDocumentWindow());
    parameters->Texts().ApplyTemplateTexts();
}

void DocumentTemplates::CheckLabels(std::vector<std::wstring>& lines)
{
    if (InverterParameterObjectVector* parameters = core_.GetParameters())
        parameters->Texts().CheckLabels(lines);
}

int DocumentTemplates::CheckLanguageTexts(const ParameterObjectVector& languageTexts, const std::wstring& languageName)
{
    const InverterParameterObjectVector* parameters = core_.GetParameters();
    std::vector<std::wstring> lines;
    // Without parameters the loop never runs, so the answer is OK and no box appears.
    for (int i = 0; parameters && i < parameters->GetCount(); ++i) {
        const ParameterObject& object = *parameters->GetAt(i);
        const NativeID id = object.GetId();
        const uint16_t group = NativeIdGroup(id);
        if ((group != kParameterGroup && group != kMmiGroup) || id == kNoLanguageCheckId)
            continue;
        if (!languageTexts.GetString(id, zkx::kLabelKey, std::wstring()).empty())
            continue;
        // A missing "pwl_rd" counts as level 0 and is therefore checked; a parameter at level 4 is
        // left out even when its text is missing.
        if (core_.Values().IsReadable(id) && object.GetLong(ParameterAttributeNames::kPwlRd, 0) <= kHighestCheckedReadLevel)
            lines.push_back(texts::application::E1501.Format1(core_.Values().DescribeParameter(id)));
    }
    if (lines.empty())
        return zk::message_id::kOk;
    return zk::ShowMessageBox(core_.GetShell().GetParentWindow(),
                              texts::document::TextMissingInLanguage.Format1(languageName), &lines,
                              zk::message_style::kIconError | zk::message_style::kOkCancel);
}

ParameterObjectRPNCalcVar& DocumentTemplates::GetCalcVariables()
{
    // The document must have parameters when this is called; AddFormulaListeners tests for them
    // before it uses the same variables.
    return core_.GetParameters()->Texts().GetCalcVariables();
}

void DocumentTemplates::AddFormulaListeners(ListenerHandle handler, const zk::RPNCalculator& formula)
{
    InverterParameterObjectVector* parameters = core_.GetParameters();
    if (!parameters)
        return;
    std::vector<uint32_t> indices;
    formula.GetReadVariables(indices);
    for (const uint32_t index : indices)
        core_.Listeners().AddValueListener(handler, kFormulaEvent,
                                           parameters->Texts().GetCalcVariables().GetVariableId(index));
}

} // namespace zkx
