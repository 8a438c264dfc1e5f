#include "drives/dravik/decoders/dravik_parameter_object_vector.h"

#include "drives/dravik/decoders/dravik_parameter_records.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/description_sources.h"
#include "model/drive_numbers.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_attribute_names.h"
#include "zk/format/wide_printf.h"
#include "zk/restext/error_texts.h"

#include <cstdint>
#include <cwctype>
#include <utility>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;
using zk::PropertySetMode;
using ZIV::ZivParameterRecord;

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

// A group-31 parameter's value, with its ucsel, numbers the filter group
// its label names.
void NameFilterGroup(DravikParameterObjectVector& vector, NativeID id)
{
    const uint64_t k = uint64_t{zkx::RoundToUnsigned(vector.GetDouble(id, zkx::kValueKey, 0.0))} +
                       uint64_t{vector.GetULong(id, names::kUcsel, 2)} * 32;
    if (k > kLastFilterGroup)
        return;
    vector.Naming().SetFilterGroupNameAt(static_cast<size_t>(k), vector.GetString(id, zkx::kLabelKey, std::wstring()));
}

} // namespace

void DravikParameterObjectVector::TakeFrom(ParameterObjectVector& source, const std::vector<NativeID>* ids)
{
    std::vector<NativeID> moved;
    if (ids != nullptr)
        moved = *ids;
    else
        source.CollectIds(moved, nullptr);
    InverterParameterObjectVector::TakeFrom(source, ids);
    for (NativeID id : moved)
        UpdateDerivedProperties(id);
}

void DravikParameterObjectVector::UpdateDerivedProperties(NativeID id)
{
    const uint16_t group = zkx::NativeIdGroup(id);
    if (group != zkx::kParameterGroup && group != zkx::kMmiGroup)
        return;
    const auto mode = PropertySetMode::kCreateOrStore;
    const std::wstring language = CurrentLanguagePrefix();
    const std::wstring missing(kMissingLabel);
    std::wstring label;
    if (language != L"en" && language == LowerCase(Naming().GetDriveLanguage()))
        label = GetString(id, names::kDefName, missing);
    else
        label = GetString(id, names::kUsrName, missing);
    SetProperty(id, zkx::kLabelKey, label, mode, nullptr);
    if (group != zkx::kParameterGroup)
        return;

    // A record gives ucsel one bit, but a file may hold any number: the
    // group is formed in 64 bits, and one beyond a Long is no filter group.
    const int64_t filterGroup = int64_t{GetLong(id, names::kUcsel, 2)} * 32 + GetLong(id, names::kGroup, -1);
    if (std::in_range<int32_t>(filterGroup)) {
        SetProperty(id, names::kFilterGroup, static_cast<int32_t>(filterGroup), mode, nullptr);
        Mark(id, names::kFilterGroup);
    } else {
        RemoveProperty(id, names::kFilterGroup);
    }
    const std::wstring dravikId = zk::FormatWide(L"%2lld.%03d", static_cast<long long>(filterGroup),
                                                 GetLong(id, names::kGroupIndex, -1));
    SetProperty(id, names::kDravikId, dravikId, mode, nullptr);
    Mark(id, names::kDravikId);
    SetProperty(id, names::kHelptext, dravikId + L" " + GetString(id, zkx::kLabelKey, std::wstring()), mode, nullptr);
    Mark(id, names::kHelptext);
    if (GetLong(id, names::kGroup, -1) == kFilterGroupOfGroupNames)
        NameFilterGroup(*this, id);
}

NativeID DravikParameterObjectVector::TableRecordId(uint16_t group, uint32_t index) const
{
    return ZIV::MakeZivNativeId(group, index);
}

bool DravikParameterObjectVector::CreateFromTable(uint16_t group, uint32_t index, bool markModified)
{
    if (group != zkx::kParameterGroup && group != zkx::kMmiGroup)
        return false;
    const NativeID id = group == zkx::kParameterGroup ? ZIV::MakeParameterId(index) : ZIV::MakeMmiId(index);
    if (id == 0 || Contains(id))
        return false;
    ZivParameterRecord record;
    if (group == zkx::kParameterGroup) {
        record.SetWord0(static_cast<uint16_t>(index));
        DravikRecordDecoder(*this).ApplyParameterRecord(record, nullptr);
    } else {
        // The rest of the empty mark stays: group 31, ucsel 1.
        record.ClearPanelRecord();
        record.SetWord0(static_cast<uint16_t>((ZivParameterRecord::kEmptyWord & ~0x3FFu) | index));
        DravikRecordDecoder(*this).ApplyMmiRecord(record, nullptr);
    }
    if (markModified)
        SetObjectModified(id);
    return true;
}

void DravikParameterObjectVector::CheckLabels(std::vector<std::wstring>& lines)
{
    const ParameterObjectVector* templateVector =
        GetTemplates() != nullptr ? &GetTemplates()->GetTemplateVector() : nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        const NativeID id = GetIdAt(i);
        const uint16_t group = zkx::NativeIdGroup(id);
        if (GetULong(id, names::kPwlRd, 0) >= 5 || group == ZIV::kGroupErrorChronology || group == ZIV::kGroupDocument ||
            group == ZIV::kGroupErrorCounters)
            continue;
        if (templateVector != nullptr && templateVector->HasProperty(id, zkx::kLabelKey))
            continue;
        lines.push_back(zkx::texts::application::E541.Format1(GetParameterCaption(id)));
    }
}

void DravikParameterObjectVector::ApplyTemplateTexts()
{
    CopyTemplateTextsAndDerive();
}

void DravikParameterObjectVector::UpdateInfoTexts(ParameterObjectObserver* observer)
{
    struct Source {
        std::wstring name;
        std::wstring shown;
    };
    std::vector<Source> sources;
    for (NativeID id : ZIV::kInfoTextSourceIds) {
        Source source{GetString(id, names::kDefName, std::wstring()), GetValueText(id, zkx::kValueKey, std::wstring())};
        if (!source.name.empty() && !source.shown.empty())
            sources.push_back(std::move(source));
    }
    for (NativeID id : ZIV::kInfoTextSignalIds) {
        if (!Contains(id))
            continue;
        const std::wstring label = GetString(id, zkx::kLabelKey, std::wstring());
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
        SetProperty(id, names::kInfotext, text, PropertySetMode::kCreateOrStore, observer);
    }
}

} // namespace dravik
