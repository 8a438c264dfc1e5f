#include "drives/dravik/decoders/dravik_parameter_object_vector.h"

#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_id_formation.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/drive_numbers.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;
using zk::PropertySetMode;
using ZIV::ZivParameterRecord;

constexpr std::wstring_view kAddressUnit = L"ipv4";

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
        Texts().UpdateDerivedProperties(id);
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
            Texts().ApplyTemplateTexts();
        }
    }
    Texts().UpdateDerivedProperties(id);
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
    Texts().UpdateDerivedProperties(id);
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

} // namespace dravik
