#include "drives/dravik/decoders/dravik_parameter_records.h"

#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/drive_numbers.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "model/parameter_object.h"

#include <bit>
#include <cstdint>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;
using ZIV::ZivParameterRecord;
using zk::PropertySetMode;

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

void DravikRecordDecoder::SetRecordHeader(zkx::ParameterObject& object, const ZivParameterRecord& record,
                                          ParameterObjectObserver* observer)
{
    const auto mode = PropertySetMode::kCreateOrConvert;
    const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
    object.SetProperty(keys.unit, record.GetUnitText(), mode, observer);
    object.SetProperty(keys.group, static_cast<int32_t>(record.GetGroup()), mode, observer);
    object.SetProperty(keys.index, static_cast<int32_t>(record.GetIndex()), mode, observer);
    object.SetProperty(keys.groupIndex, static_cast<int32_t>(record.GetGroupIndex()), mode, observer);
    object.SetProperty(keys.ucsel, static_cast<int32_t>(record.GetUcsel()), mode, observer);
    object.SetProperty(keys.pwlRd, static_cast<int32_t>(record.GetReadLevel()), mode, observer);
    object.SetProperty(keys.pwlWr, static_cast<int32_t>(record.GetWriteLevel()), mode, observer);
    object.SetProperty(keys.status, static_cast<int32_t>(record.GetStatus()), mode, observer);
    object.SetProperty(keys.defName, record.GetFirstText(), mode, observer);
    object.SetProperty(keys.usrName, record.GetSecondText(), mode, observer);
}

zkx::ParameterObject& DravikRecordDecoder::CreateRecordObject(NativeID id, ParameterObjectObserver* observer)
{
    vector_.Create(id, observer);
    zkx::ParameterObject& object = *vector_.Find(id);
    // A new object takes the record's properties and its derived texts in one block.
    object.GetProperties().Reserve(kRecordObjectProperties);
    return object;
}

bool DravikRecordDecoder::ApplyParameterRecord(const ZivParameterRecord& record, ParameterObjectObserver* observer)
{
    vector_.Texts().UpdateDerivedProperties(StoreParameterRecord(record, observer));
    return true;
}

NativeID DravikRecordDecoder::StoreParameterRecord(const ZivParameterRecord& record, ParameterObjectObserver* observer)
{
    const NativeID id = ZIV::MakeParameterId(record.GetIndex());
    zkx::ParameterObject& object = CreateRecordObject(id, observer);
    const bool address = IsAddressUnit(record.GetUnitText());
    SetRecordHeader(object, record, observer);
    const auto mode = PropertySetMode::kCreateOrConvert;
    const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
    object.SetProperty(keys.value, RecordValueAt(record, ZivParameterRecord::kValueOffset, address), mode, observer);
    object.SetProperty(keys.limitLo, address ? 0.0 : static_cast<double>(record.GetLimitLow()), mode, observer);
    object.SetProperty(keys.limitHi, address ? 4294967295.0 : static_cast<double>(record.GetLimitHigh()), mode,
                       observer);
    // Without a second data set the drive's second field is stale.
    const zk::PropertyMapEntry* noDataSet = object.GetProperties().Find(keys.noDataSet);
    const size_t secondOffset = noDataSet != nullptr && noDataSet->value.ToBool(false)
                                    ? ZivParameterRecord::kValueOffset
                                    : ZivParameterRecord::kValue2Offset;
    object.SetProperty(keys.value2, RecordValueAt(record, secondOffset, address), mode, observer);

    if (id == kTextLanguageId) {
        const std::wstring language = vector_.GetString(id, names::kDefName, std::wstring());
        if (language != vector_.Naming().GetDriveLanguage()) {
            vector_.Naming().SetDriveLanguage(language);
            vector_.Texts().ApplyTemplateTexts();
        }
    }
    return id;
}

bool DravikRecordDecoder::ApplyMmiRecord(const ZivParameterRecord& record, ParameterObjectObserver* observer)
{
    vector_.Texts().UpdateDerivedProperties(StoreMmiRecord(record, observer));
    return true;
}

NativeID DravikRecordDecoder::StoreMmiRecord(const ZivParameterRecord& record, ParameterObjectObserver* observer)
{
    const NativeID id = ZIV::MakeMmiId(record.GetIndex());
    zkx::ParameterObject& object = CreateRecordObject(id, observer);
    SetRecordHeader(object, record, observer);
    const auto mode = PropertySetMode::kCreateOrConvert;
    const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
    object.SetProperty(keys.mmiLimitLo, record.GetDwordAt(ZivParameterRecord::kLimitLowOffset), mode, observer);
    object.SetProperty(keys.mmiLimitHi, record.GetDwordAt(ZivParameterRecord::kLimitHighOffset), mode, observer);
    object.SetProperty(keys.mmiValueDef, record.GetDwordAt(ZivParameterRecord::kValue2Offset), mode, observer);
    object.SetProperty(keys.mmiValue, record.GetDwordAt(ZivParameterRecord::kValueOffset), mode, observer);
    return id;
}

void DravikRecordBuilder::BuildRecordHeader(NativeID id, ZivParameterRecord& record) const
{
    const uint32_t word = (vector_.GetULongOrZero(id, names::kUcsel) & 1u) << 15 |
                          (vector_.GetULongOrZero(id, names::kGroup) & 0x1Fu) << 10 |
                          (vector_.GetULongOrZero(id, names::kIndex) & 0x3FFu);
    record.SetWord0(static_cast<uint16_t>(word));
    record.bytes[2] = static_cast<uint8_t>((vector_.GetByte(id, names::kStatus) & 3u) << 6 |
                                           (vector_.GetByte(id, names::kPwlWr) & 7u) << 3 |
                                           (vector_.GetByte(id, names::kPwlRd) & 7u));
    record.bytes[3] = vector_.GetByte(id, names::kGroupIndex);
    record.SetUnitText(vector_.GetString(id, zkx::kUnitKey, std::wstring()));
    record.SetFirstText(vector_.GetString(id, names::kDefName, std::wstring()));
    record.SetSecondText(vector_.GetString(id, names::kUsrName, std::wstring()));
}

bool DravikRecordBuilder::BuildZivParameterRecord(NativeID id, ZivParameterRecord& record) const
{
    record.Clear();
    if (zkx::NativeIdGroup(id) != zkx::kParameterGroup)
        return false;
    BuildRecordHeader(id, record);
    record.SetLimitLow(vector_.GetFloat(id, names::kLimitLo, 0.0f));
    record.SetLimitHigh(vector_.GetFloat(id, names::kLimitHi, 0.0f));
    if (IsAddressUnit(vector_.GetString(id, zkx::kUnitKey, std::wstring()))) {
        record.SetDwordAt(ZivParameterRecord::kValueOffset,
                          zkx::RoundToUnsigned(vector_.GetDouble(id, zkx::kValueKey, 0.0)));
        record.SetDwordAt(ZivParameterRecord::kValue2Offset,
                          zkx::RoundToUnsigned(vector_.GetDouble(id, names::kValue2, 0.0)));
    } else {
        record.SetValue(vector_.GetFloat(id, zkx::kValueKey, 0.0f));
        record.SetValue2(vector_.GetFloat(id, names::kValue2, 0.0f));
    }
    if (vector_.GetBool(id, names::kNoDataSet, false))
        record.SetDwordAt(ZivParameterRecord::kValue2Offset, record.GetDwordAt(ZivParameterRecord::kValueOffset));
    return true;
}

bool DravikRecordBuilder::BuildZivMmiRecord(NativeID id, ZivParameterRecord& record) const
{
    record.ClearPanelRecord();
    if (zkx::NativeIdGroup(id) != zkx::kMmiGroup)
        return false;
    BuildRecordHeader(id, record);
    record.SetDwordAt(ZivParameterRecord::kLimitLowOffset, vector_.GetULong(id, names::kMmiLimitLo, 0));
    record.SetDwordAt(ZivParameterRecord::kLimitHighOffset, vector_.GetULong(id, names::kMmiLimitHi, 0));
    record.SetDwordAt(ZivParameterRecord::kValue2Offset, vector_.GetULong(id, names::kMmiValueDef, 0));
    record.SetDwordAt(ZivParameterRecord::kValueOffset, vector_.GetULong(id, names::kMmiValue, 0));
    return true;
}

} // namespace dravik
