#include "drives/dravik/decoders/dravik_vector_texts.h"

#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/description_sources.h"
#include "model/drive_numbers.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_attribute_names.h"
#include "zk/format/wide_printf.h"
#include "zk/restext/error_texts.h"

#include <cwctype>
#include <utility>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;
using zk::PropertySetMode;

constexpr uint16_t kFilterGroupOfGroupNames = 31;
// A group-31 parameter names one of the filter groups a record can form:
// 5 group bits and the ucsel bit.
constexpr uint64_t kLastFilterGroup = 63;
constexpr std::wstring_view kMissingLabel = L"???";

std::wstring LowerCase(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

// The first two letters of the program's language, "de" for "de_DE".
std::wstring CurrentLanguagePrefix()
{
    return LowerCase(zkx::GetDescriptionLanguage().substr(0, 2));
}

} // namespace

void DravikVectorTexts::UpdateDerivedProperties(NativeID id)
{
    const uint16_t group = zkx::NativeIdGroup(id);
    if (group != zkx::kParameterGroup && group != zkx::kMmiGroup)
        return;
    const auto mode = PropertySetMode::kCreateOrStore;
    const std::wstring language = CurrentLanguagePrefix();
    const std::wstring missing(kMissingLabel);
    std::wstring label;
    if (language != L"en" && language == LowerCase(vector_.Naming().GetDriveLanguage()))
        label = vector_.GetString(id, names::kDefName, missing);
    else
        label = vector_.GetString(id, names::kUsrName, missing);
    vector_.SetProperty(id, zkx::kLabelKey, label, mode, nullptr);
    if (group != zkx::kParameterGroup)
        return;

    // A record gives ucsel one bit, but a file may hold any number: the
    // group is formed in 64 bits, and one beyond a Long is no filter group.
    const int64_t filterGroup =
        int64_t{vector_.GetLong(id, names::kUcsel, 2)} * 32 + vector_.GetLong(id, names::kGroup, -1);
    if (std::in_range<int32_t>(filterGroup)) {
        vector_.SetProperty(id, names::kFilterGroup, static_cast<int32_t>(filterGroup), mode, nullptr);
        vector_.Mark(id, names::kFilterGroup);
    } else {
        vector_.RemoveProperty(id, names::kFilterGroup);
    }
    const std::wstring dravikId = zk::FormatWide(L"%2lld.%03d", static_cast<long long>(filterGroup),
                                                 vector_.GetLong(id, names::kGroupIndex, -1));
    vector_.SetProperty(id, names::kDravikId, dravikId, mode, nullptr);
    vector_.Mark(id, names::kDravikId);
    vector_.SetProperty(id, names::kHelptext, dravikId + L" " + vector_.GetString(id, zkx::kLabelKey, std::wstring()),
                        mode, nullptr);
    vector_.Mark(id, names::kHelptext);
    if (vector_.GetLong(id, names::kGroup, -1) == kFilterGroupOfGroupNames)
        NameFilterGroup(id);
}

void DravikVectorTexts::NameFilterGroup(NativeID id)
{
    const uint64_t k = uint64_t{zkx::RoundToUnsigned(vector_.GetDouble(id, zkx::kValueKey, 0.0))} +
                       uint64_t{vector_.GetULong(id, names::kUcsel, 2)} * 32;
    if (k > kLastFilterGroup)
        return;
    vector_.Naming().SetFilterGroupNameAt(static_cast<size_t>(k), vector_.GetString(id, zkx::kLabelKey, std::wstring()));
}

void DravikVectorTexts::CheckLabels(std::vector<std::wstring>& lines)
{
    zkx::InverterParameterTemplates* templates = vector_.Texts().GetTemplates();
    const zkx::ParameterObjectVector* templateVector = templates != nullptr ? &templates->GetTemplateVector() : nullptr;
    for (int i = 0; i < vector_.GetCount(); ++i) {
        const NativeID id = vector_.GetIdAt(i);
        const uint16_t group = zkx::NativeIdGroup(id);
        if (vector_.GetULong(id, names::kPwlRd, 0) >= 5 || group == ZIV::kGroupErrorChronology ||
            group == ZIV::kGroupDocument || group == ZIV::kGroupErrorCounters)
            continue;
        if (templateVector != nullptr && templateVector->HasProperty(id, zkx::kLabelKey))
            continue;
        lines.push_back(zkx::texts::application::E541.Format1(zkx::GetParameterCaption(vector_, id)));
    }
}

void DravikVectorTexts::ApplyTemplateTexts()
{
    vector_.Texts().CopyTemplateTextsAndDerive();
}

void DravikVectorTexts::UpdateInfoTexts(ParameterObjectObserver* observer)
{
    struct Source {
        std::wstring name;
        std::wstring shown;
    };
    std::vector<Source> sources;
    for (NativeID id : ZIV::kInfoTextSourceIds) {
        Source source{vector_.GetString(id, names::kDefName, std::wstring()),
                      zkx::GetValueText(vector_, id, zkx::kValueKey, std::wstring())};
        if (!source.name.empty() && !source.shown.empty())
            sources.push_back(std::move(source));
    }
    for (NativeID id : ZIV::kInfoTextSignalIds) {
        if (!vector_.Contains(id))
            continue;
        const std::wstring label = vector_.GetString(id, zkx::kLabelKey, std::wstring());
        if (label.empty())
            continue;
        std::wstring text;
        for (const Source& source : sources) {
            if (source.shown != label)
                continue;
            if (!text.empty())
                text += L", ";
            text += source.name;
        }
        vector_.SetProperty(id, names::kInfotext, text, PropertySetMode::kCreateOrStore, observer);
    }
}

} // namespace dravik
