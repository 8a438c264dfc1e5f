#include "drives/dravik/decoders/dravik_parameter_object_vector.h"

#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/description_sources.h"
#include "model/drive_numbers.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "zk/format/wide_printf.h"
#include "zk/restext/error_texts.h"

#include <bit>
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
constexpr std::wstring_view kAddressUnit = L"ipv4";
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

bool IsAddressUnit(const std::wstring& unit)
{
    return unit == kAddressUnit;
}

// A value field: an unsigned word for addresses, else a float.
double RecordValueAt(const ZivParameterRecord& record, size_t offset, bool address)
{
    const uint32_t word = record.GetDwordAt(offset);
    return address ? static_cast<double>(word) : static_cast<double>(std::bit_cast<float>(word));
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

void DravikParameterObjectVector::SetRecordHeader(NativeID id, const ZivParameterRecord& record,
                                                  ParameterObjectObserver* observer)
{
    const auto mode = PropertySetMode::kCreateOrConvert;
    const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
    SetProperty(id, keys.unit, record.GetUnitText(), mode, observer);
    SetProperty(id, keys.group, static_cast<int32_t>(record.GetGroup()), mode, observer);
    SetProperty(id, keys.index, static_cast<int32_t>(record.GetIndex()), mode, observer);
    SetProperty(id, keys.groupIndex, static_cast<int32_t>(record.GetGroupIndex()), mode, observer);
    SetProperty(id, keys.ucsel, static_cast<int32_t>(record.GetUcsel()), mode, observer);
    SetProperty(id, keys.pwlRd, static_cast<int32_t>(record.GetReadLevel()), mode, observer);
    SetProperty(id, keys.pwlWr, static_cast<int32_t>(record.GetWriteLevel()), mode, observer);
    SetProperty(id, keys.status, static_cast<int32_t>(record.GetStatus()), mode, observer);
    SetProperty(id, keys.defName, record.GetFirstText(), mode, observer);
    SetProperty(id, keys.usrName, record.GetSecondText(), mode, observer);
}

bool DravikParameterObjectVector::ApplyParameterRecord(const ZivParameterRecord& record,
                                                       ParameterObjectObserver* observer)
{
    const NativeID id = ZIV::MakeParameterId(record.GetIndex());
    Create(id, observer);
    const bool address = IsAddressUnit(record.GetUnitText());
    SetRecordHeader(id, record, observer);
    const auto mode = PropertySetMode::kCreateOrConvert;
    const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
    SetProperty(id, keys.value, RecordValueAt(record, ZivParameterRecord::kValueOffset, address), mode, observer);
    SetProperty(id, keys.limitLo, address ? 0.0 : static_cast<double>(record.GetLimitLow()), mode, observer);
    SetProperty(id, keys.limitHi, address ? 4294967295.0 : static_cast<double>(record.GetLimitHigh()), mode,
                observer);
    // Without a second data set the drive's second field is stale.
    const size_t secondOffset = GetBool(id, names::kNoDataSet, false) ? ZivParameterRecord::kValueOffset
                                                                      : ZivParameterRecord::kValue2Offset;
    SetProperty(id, keys.value2, RecordValueAt(record, secondOffset, address), mode, observer);

    if (id == kTextLanguageId) {
        const std::wstring language = GetString(id, names::kDefName, std::wstring());
        if (language != Naming().GetDriveLanguage()) {
            Naming().SetDriveLanguage(language);
            ApplyTemplateTexts();
        }
    }
    UpdateDerivedProperties(id);
    return true;
}

bool DravikParameterObjectVector::ApplyMmiRecord(const ZivParameterRecord& record, ParameterObjectObserver* observer)
{
    const NativeID id = ZIV::MakeMmiId(record.GetIndex());
    Create(id, observer);
    SetRecordHeader(id, record, observer);
    const auto mode = PropertySetMode::kCreateOrConvert;
    const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
    SetProperty(id, keys.mmiLimitLo, record.GetDwordAt(ZivParameterRecord::kLimitLowOffset), mode, observer);
    SetProperty(id, keys.mmiLimitHi, record.GetDwordAt(ZivParameterRecord::kLimitHighOffset), mode, observer);
    SetProperty(id, keys.mmiValueDef, record.GetDwordAt(ZivParameterRecord::kValue2Offset), mode, observer);
    SetProperty(id, keys.mmiValue, record.GetDwordAt(ZivParameterRecord::kValueOffset), mode, observer);
    UpdateDerivedProperties(id);
    return true;
}

void DravikParameterObjectVector::BuildRecordHeader(NativeID id, ZivParameterRecord& record) const
{
    const uint32_t word = (GetULongOrZero(id, names::kUcsel) & 1u) << 15 |
                          (GetULongOrZero(id, names::kGroup) & 0x1Fu) << 10 |
                          (GetULongOrZero(id, names::kIndex) & 0x3FFu);
    record.SetWord0(static_cast<uint16_t>(word));
    record.bytes[2] = static_cast<uint8_t>((GetByte(id, names::kStatus) & 3u) << 6 |
                                           (GetByte(id, names::kPwlWr) & 7u) << 3 |
                                           (GetByte(id, names::kPwlRd) & 7u));
    record.bytes[3] = GetByte(id, names::kGroupIndex);
    record.SetUnitText(GetString(id, zkx::kUnitKey, std::wstring()));
    record.SetFirstText(GetString(id, names::kDefName, std::wstring()));
    record.SetSecondText(GetString(id, names::kUsrName, std::wstring()));
}

bool DravikParameterObjectVector::BuildZivParameterRecord(NativeID id, ZivParameterRecord& record) const
{
    record.Clear();
    if (zkx::NativeIdGroup(id) != zkx::kParameterGroup)
        return false;
    BuildRecordHeader(id, record);
    record.SetLimitLow(GetFloat(id, names::kLimitLo, 0.0f));
    record.SetLimitHigh(GetFloat(id, names::kLimitHi, 0.0f));
    if (IsAddressUnit(GetString(id, zkx::kUnitKey, std::wstring()))) {
        record.SetDwordAt(ZivParameterRecord::kValueOffset, zkx::RoundToUnsigned(GetDouble(id, zkx::kValueKey, 0.0)));
        record.SetDwordAt(ZivParameterRecord::kValue2Offset,
                          zkx::RoundToUnsigned(GetDouble(id, names::kValue2, 0.0)));
    } else {
        record.SetValue(GetFloat(id, zkx::kValueKey, 0.0f));
        record.SetValue2(GetFloat(id, names::kValue2, 0.0f));
    }
    if (GetBool(id, names::kNoDataSet, false))
        record.SetDwordAt(ZivParameterRecord::kValue2Offset, record.GetDwordAt(ZivParameterRecord::kValueOffset));
    return true;
}

bool DravikParameterObjectVector::BuildZivMmiRecord(NativeID id, ZivParameterRecord& record) const
{
    record.ClearPanelRecord();
    if (zkx::NativeIdGroup(id) != zkx::kMmiGroup)
        return false;
    BuildRecordHeader(id, record);
    record.SetDwordAt(ZivParameterRecord::kLimitLowOffset, GetULong(id, names::kMmiLimitLo, 0));
    record.SetDwordAt(ZivParameterRecord::kLimitHighOffset, GetULong(id, names::kMmiLimitHi, 0));
    record.SetDwordAt(ZivParameterRecord::kValue2Offset, GetULong(id, names::kMmiValueDef, 0));
    record.SetDwordAt(ZivParameterRecord::kValueOffset, GetULong(id, names::kMmiValue, 0));
    return true;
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
        NameFilterGroup(id);
}

void DravikParameterObjectVector::NameFilterGroup(NativeID id)
{
    const uint64_t k = uint64_t{zkx::RoundToUnsigned(GetDouble(id, zkx::kValueKey, 0.0))} +
                       uint64_t{GetULong(id, names::kUcsel, 2)} * 32;
    if (k > kLastFilterGroup)
        return;
    Naming().SetFilterGroupNameAt(static_cast<size_t>(k), GetString(id, zkx::kLabelKey, std::wstring()));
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
        ApplyParameterRecord(record, nullptr);
    } else {
        // The rest of the empty mark stays: group 31, ucsel 1.
        record.ClearPanelRecord();
        record.SetWord0(static_cast<uint16_t>((ZivParameterRecord::kEmptyWord & ~0x3FFu) | index));
        ApplyMmiRecord(record, nullptr);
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
