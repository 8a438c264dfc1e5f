// Values derived from the document's parameters (options, templates,
// language checks and formula listeners) and
// who may read and write a parameter.

#include "model/document_ids.h"
#include "model/document_texts.h"
#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "zk/app/app_services.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/message_texts.h"

#include <algorithm>
#include <cstdio>

namespace zkx {
namespace {

namespace names = zkx::ParameterAttributeNames;

constexpr int32_t kFormulaEvent = 6001;
constexpr int32_t kHighestCheckedReadLevel = 3;

} // namespace

bool InverterDocumentCore::SetOption(std::wstring_view key, const zk::VariantValue& value)
{
    return options_.Set(key, value, zk::PropertySetMode::kCreateOrStore);
}

void InverterDocumentCore::SetTemplates(std::unique_ptr<InverterParameterTemplates> templates)
{
    if (parameters_)
        parameters_->SetTemplates(templates.get());
    templates_ = std::move(templates);
}

void InverterDocumentCore::AddFormulaListeners(ListenerHandle handler, const zk::RPNCalculator& formula)
{
    if (!parameters_)
        return;
    std::vector<uint32_t> indices;
    formula.GetReadVariables(indices);
    for (const uint32_t index : indices)
        Listeners().AddValueListener(handler, kFormulaEvent, parameters_->GetCalcVariables().GetVariableId(index));
}

void InverterDocumentCore::CheckLabels(std::vector<std::wstring>& lines)
{
    if (parameters_)
        parameters_->CheckLabels(lines);
}

int InverterDocumentCore::CheckLanguageTexts(const ParameterObjectVector& languageTexts,
                                             const std::wstring& languageName)
{
    std::vector<std::wstring> lines;
    for (int i = 0; parameters_ && i < parameters_->GetCount(); ++i) {
        const ParameterObject& object = *parameters_->GetAt(i);
        const NativeID id = object.GetId();
        const uint16_t group = NativeIdGroup(id);
        if ((group != kParameterGroup && group != kMmiGroup) || id == kNoLanguageCheckId)
            continue;
        if (!languageTexts.GetString(id, zkx::kLabelKey, std::wstring()).empty())
            continue;
        if (IsReadable(id) && object.GetLong(names::kPwlRd, 0) <= kHighestCheckedReadLevel)
            lines.push_back(texts::application::E1501.Format1(DescribeParameter(id)));
    }
    if (lines.empty())
        return zk::message_id::kOk;
    return zk::ShowMessageBox(shell_.GetParentWindow(), texts::document::TextMissingInLanguage.Format1(languageName),
                              &lines, zk::message_style::kIconError | zk::message_style::kOkCancel);
}

std::wstring InverterDocumentCore::DescribeParameter(NativeID id) const
{
    const std::wstring index = std::to_wstring(static_cast<int16_t>(id & 0xFFFF));
    switch (NativeIdGroup(id)) {
    case kParameterGroup:
        return texts::application::Parameter.Format2(GetString(id, names::kDravikId, index),
                                                     GetString(id, zkx::kLabelKey, L"???"));
    case kMmiGroup:
        return texts::application::MMIData.Format1(index);
    default: {
        wchar_t text[16];
        std::swprintf(text, std::size(text), L"#%08X", id);
        return text;
    }
    }
}

int32_t InverterDocumentCore::GetWriteAccessLevel() const
{
    return std::max<int32_t>(zk::CurrentAppServices().GetAccessLevel(), Features().GetRequiredWriteLevel());
}

bool InverterDocumentCore::IsWritable(NativeID id) const
{
    const int32_t level = zk::CurrentAppServices().GetAccessLevel();
    return level >= Features().GetRequiredWriteLevel() && level >= GetLong(id, names::kPwlWr, 10);
}

bool InverterDocumentCore::IsReadable(NativeID id) const
{
    return zk::CurrentAppServices().GetAccessLevel() >= GetLong(id, names::kPwlRd, 0);
}

void InverterDocumentCore::RebuildTemplates()
{
    if (!shell_.HasView() || !templates_ || !parameters_)
        return;
    templates_->Rebuild(shell_.GetDocumentWindow());
    parameters_->ApplyTemplateTexts();
}

} // namespace zkx
