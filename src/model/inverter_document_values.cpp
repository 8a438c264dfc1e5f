// Values derived from the document's parameters (firmware version, compare
// values, templates, language checks and formula listeners).

#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/document_texts.h"
#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "zk/app/app_services.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/message_texts.h"
#include "zk/value/number_scan.h"

#include <limits>
#include <optional>

namespace zkx {
namespace {

namespace names = zkx::ParameterAttributeNames;

// All listeners of a formula are registered under this one event id, whichever variable they
// watch.
constexpr int32_t kFormulaEvent = 6001;
// The limit is inclusive: a parameter of read level 3 is checked for a text, one of level 4 is
// not.
constexpr int32_t kHighestCheckedReadLevel = 3;

} // namespace

// Packs the version with the major in the upper 16 bits and the minor in the lower, so versions
// compare as plain numbers: "05.12" gives 5 * 65536 + 12 = 327692. A text of any other length than
// five leaves the last version as it was.
void InverterDocumentCore::UpdateFirmwareVersion()
{
    const std::wstring text = Values().GetString(kSoftwareVersionId, zkx::kValueKey, std::wstring());
    if (text.size() != 5)
        return;
    // "MM.mm"; a major of one digit may stand after any other character.
    const auto digits = [&text](size_t first, size_t last) {
        return zk::ScanWholeDigits(text.data() + first, text.data() + last, 10);
    };
    // With "V5.12" the first character is no digit, so the scan covers only the "5" and the major
    // is 5.
    const std::optional<uint64_t> major = digits(zk::IsAsciiDigitChar(text[0]) ? 0 : 1, 2);
    const std::optional<uint64_t> minor = digits(3, 5);
    if (!major || !minor) {
        // The maximum cannot be mistaken for a version read from text, whose parts reach 99 at
        // most.
        firmwareVersion_ = std::numeric_limits<uint32_t>::max();
        return;
    }
    firmwareVersion_ = static_cast<uint32_t>(*major << 16 | *minor);
}

// Tells no listener, which is left to the caller. Without parameters the loop condition ends it at
// once.
void InverterDocumentCore::RemoveCompareValues()
{
    for (int i = 0; parameters_ && i < parameters_->GetCount(); ++i) {
        const NativeID id = parameters_->GetIdAt(i);
        if (NativeIdGroup(id) != kParameterGroup)
            continue;
        parameters_->RemoveProperty(id, names::kCompareValue);
        parameters_->RemoveProperty(id, names::kCompareValue2);
    }
}

void InverterDocumentCore::ClearCompareValues()
{
    RemoveCompareValues();
    Listeners().NotifyValueListeners(document_notification::kCompareValuesOrDataSet);
}

// Clearing first keeps parameters that the other vector lacks from holding on to compare values of
// an earlier comparison. Listeners are therefore told twice, once of the cleared values and once
// of the new ones.
void InverterDocumentCore::SetCompareValues(const ParameterObjectVector& other)
{
    ClearCompareValues();
    // The loop runs over the other vector, but the null test is for this document's own, which is
    // written to.
    for (int i = 0; parameters_ && i < other.GetCount(); ++i) {
        const NativeID id = other.GetIdAt(i);
        if (NativeIdGroup(id) != kParameterGroup)
            continue;
        parameters_->SetProperty(id, names::kCompareValue, other.GetValue(id, zkx::kValueKey, {}),
                                 zk::PropertySetMode::kCreateOrStore, nullptr);
        parameters_->SetProperty(id, names::kCompareValue2, other.GetValue(id, names::kValue2, {}),
                                 zk::PropertySetMode::kCreateOrStore, nullptr);
    }
    Listeners().NotifyValueListeners(document_notification::kCompareValuesOrDataSet);
}

// The vector only borrows the templates, while the document owns them. It gets the new pointer
// before the assignment below destroys the old templates, so it is not left pointing at freed
// ones. Null takes the templates away from both.
void InverterDocumentCore::SetTemplates(std::unique_ptr<InverterParameterTemplates> templates)
{
    if (parameters_)
        parameters_->SetTemplates(templates.get());
    templates_ = std::move(templates);
}

std::wstring InverterDocumentCore::GetDeviceStateText(uint32_t state) const
{
    // Without templates there are no state texts, and a question mark is the answer.
    return templates_ ? templates_->GetStateText(state) : L"?";
}

void InverterDocumentCore::SetDeviceTypeText(const std::wstring& text)
{
    if (parameters_)
        parameters_->CreateAndSet(kDeviceTypeTextId, zkx::kValueKey, text, zk::PropertySetMode::kCreateOrStore, nullptr);
}

// Registers the handler once for each variable index the formula reports as read, after turning
// the index into the id of the parameter behind it.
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

// Returns OK without showing anything when no text is missing. Otherwise the user sees the list
// and the answer of the message box is returned, so the caller can tell a cancel from an OK.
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
        // An empty label counts as missing, just like an absent one.
        if (!languageTexts.GetString(id, zkx::kLabelKey, std::wstring()).empty())
            continue;
        // A parameter without a read level counts as level 0 and is checked.
        if (Values().IsReadable(id) && object.GetLong(names::kPwlRd, 0) <= kHighestCheckedReadLevel)
            lines.push_back(texts::application::E1501.Format1(Values().DescribeParameter(id)));
    }
    if (lines.empty())
        return zk::message_id::kOk;
    return zk::ShowMessageBox(shell_.GetParentWindow(), texts::document::TextMissingInLanguage.Format1(languageName),
                              &lines, zk::message_style::kIconError | zk::message_style::kOkCancel);
}

// The texts are applied after the rebuild, since they come from the templates just rebuilt. The
// rebuild is given the document's window, so nothing happens without a view.
void InverterDocumentCore::RebuildTemplates()
{
    if (!shell_.HasView() || !templates_ || !parameters_)
        return;
    templates_->Rebuild(shell_.GetDocumentWindow());
    parameters_->ApplyTemplateTexts();
}

} // namespace zkx
