/*
 * Turns a drive's parameter and panel records into properties of objects in a shared vector, and
 * builds such records back from those properties. On the way in, a store step creates the object,
 * writes header, limits and values and returns the id; the apply step then has the derived
 * properties computed from what was stored. On the way out, the builders clear the record, check
 * the id's group and pack the same fields again. The unit text decides in both directions whether
 * a parameter's value words are floats or whole unsigned numbers.
 */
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

// Compared exactly, so another spelling or case makes the value words floats.
constexpr std::wstring_view kAddressUnit = L"ipv4";

bool IsAddressUnit(const std::wstring& unit)
{
    return unit == kAddressUnit;
}

// A value field: an unsigned word for addresses, else a float.
double RecordValueAt(const ZivParameterRecord& record, size_t offset, bool address)
{
    // The same four bytes serve both readings: 0x3F800000 gives 1.0 as a float but 1065353216 as
    // an address. A double holds any unsigned 32-bit number exactly.
    const uint32_t word = record.GetDwordAt(offset);
    return address ? static_cast<double>(word) : static_cast<double>(std::bit_cast<float>(word));
}

// Where a record's properties go: straight into a new object's empty map,
// whose keys are all missing and which no observer watches, else as
// creating sets that convert to the kinds present and tell the observer.
class RecordProperties {
public:
    // The path is chosen once, before the first Put, and stays chosen while the map fills. On the
    // fresh path a key must therefore be put only once, as the store methods do.
    RecordProperties(zkx::ParameterObject& object, ParameterObjectObserver* observer)
        : object_(object), observer_(observer), fresh_(observer == nullptr && object.GetProperties().IsEmpty())
    {
    }

    void Put(const zk::PropertyKey& key, zk::VariantValue&& value)
    {
        if (fresh_)
            object_.GetProperties().AppendMissing(key, std::move(value));
        else
            object_.SetProperty(key, std::move(value), PropertySetMode::kCreateOrConvert, observer_);
    }
    const zk::PropertyMap& Map() const { return object_.GetProperties(); }

private:
    zkx::ParameterObject& object_;
    ParameterObjectObserver* observer_;
    bool fresh_;
};

// Writes the ten properties that both record kinds share. The casts give the numeric ones one
// signed 32-bit kind, whatever width the record's getters return.
void SetRecordHeader(RecordProperties& properties, const ZivParameterRecord& record, const std::wstring& unit)
{
    const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
    properties.Put(keys.unit, unit);
    properties.Put(keys.group, static_cast<int32_t>(record.GetGroup()));
    properties.Put(keys.index, static_cast<int32_t>(record.GetIndex()));
    properties.Put(keys.groupIndex, static_cast<int32_t>(record.GetGroupIndex()));
    properties.Put(keys.ucsel, static_cast<int32_t>(record.GetUcsel()));
    properties.Put(keys.pwlRd, static_cast<int32_t>(record.GetReadLevel()));
    properties.Put(keys.pwlWr, static_cast<int32_t>(record.GetWriteLevel()));
    properties.Put(keys.status, static_cast<int32_t>(record.GetStatus()));
    properties.Put(keys.defName, record.GetFirstText());
    properties.Put(keys.usrName, record.GetSecondText());
}

} // namespace

// Relies on Create leaving an object under the id, because the result of Find is used directly.
// Either store method puts 14 properties, so the 18 reserved leave room for four derived ones.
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
    // Storing has to finish first, since the derived properties are worked out from the values it
    // leaves in the object.
    vector_.Texts().UpdateDerivedProperties(StoreParameterRecord(record, observer));
    return true;
}

NativeID DravikRecordDecoder::StoreParameterRecord(const ZivParameterRecord& record, ParameterObjectObserver* observer)
{
    const NativeID id = ZIV::MakeParameterId(record.GetIndex());
    RecordProperties properties(CreateRecordObject(id, observer), observer);
    const std::wstring unit = record.GetUnitText();
    const bool address = IsAddressUnit(unit);
    SetRecordHeader(properties, record, unit);
    const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
    properties.Put(keys.value, RecordValueAt(record, ZivParameterRecord::kValueOffset, address));
    // An address gets the full unsigned 32-bit range, 0 to 4294967295; the record's own limits are
    // not read for it.
    properties.Put(keys.limitLo, address ? 0.0 : static_cast<double>(record.GetLimitLow()));
    properties.Put(keys.limitHi, address ? 4294967295.0 : static_cast<double>(record.GetLimitHigh()));
    // Without a second data set the drive's second field is stale.
    const zk::PropertyMapEntry* noDataSet = properties.Map().Find(keys.noDataSet);
    // None of the puts here writes this flag, so it counts only if the object already had it; on
    // the fresh path it is absent and the second field is used. The entry is read before the next
    // Put, which may change the map it points into.
    const size_t secondOffset = noDataSet != nullptr && noDataSet->value.ToBool(false)
                                    ? ZivParameterRecord::kValueOffset
                                    : ZivParameterRecord::kValue2Offset;
    properties.Put(keys.value2, RecordValueAt(record, secondOffset, address));

    // The language is the default name just stored, so this must follow the header. Comparing
    // first avoids re-applying the template texts when the same record is read again.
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

// Unlike in a parameter record, the four words stay raw unsigned numbers whatever the unit says.
// The field with a parameter's second value goes to mmiValueDef here.
NativeID DravikRecordDecoder::StoreMmiRecord(const ZivParameterRecord& record, ParameterObjectObserver* observer)
{
    const NativeID id = ZIV::MakeMmiId(record.GetIndex());
    RecordProperties properties(CreateRecordObject(id, observer), observer);
    SetRecordHeader(properties, record, record.GetUnitText());
    const zkx::ParameterKeys& keys = zkx::MadeParameterKeys();
    properties.Put(keys.mmiLimitLo, record.GetDwordAt(ZivParameterRecord::kLimitLowOffset));
    properties.Put(keys.mmiLimitHi, record.GetDwordAt(ZivParameterRecord::kLimitHighOffset));
    properties.Put(keys.mmiValueDef, record.GetDwordAt(ZivParameterRecord::kValue2Offset));
    properties.Put(keys.mmiValue, record.GetDwordAt(ZivParameterRecord::kValueOffset));
    return id;
}

void DravikRecordBuilder::BuildRecordHeader(NativeID id, ZivParameterRecord& record) const
{
    // Bit 15 takes ucsel, bits 10 to 14 the group and bits 0 to 9 the index: ucsel 1, group 3,
    // index 5 give 0x8C05. The masks cut larger numbers so that they cannot spill into a
    // neighbouring field.
    const uint32_t word = (vector_.GetULongOrZero(id, names::kUcsel) & 1u) << 15 |
                          (vector_.GetULongOrZero(id, names::kGroup) & 0x1Fu) << 10 |
                          (vector_.GetULongOrZero(id, names::kIndex) & 0x3FFu);
    record.SetWord0(static_cast<uint16_t>(word));
    // Status fills the top two bits, then three bits each for write and read level: status 1,
    // write 2, read 3 give 0x53.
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
    // Limits go out as floats for an address too; StoreParameterRecord puts the fixed range in
    // their place when it reads such a record.
    record.SetLimitLow(vector_.GetFloat(id, names::kLimitLo, 0.0f));
    record.SetLimitHigh(vector_.GetFloat(id, names::kLimitHi, 0.0f));
    if (IsAddressUnit(vector_.GetString(id, zkx::kUnitKey, std::wstring()))) {
        // Taken as a double and rounded, because a float has only 24 significant bits and would
        // turn 3232235521 into 3232235520.
        record.SetDwordAt(ZivParameterRecord::kValueOffset,
                          zkx::RoundToUnsigned(vector_.GetDouble(id, zkx::kValueKey, 0.0)));
        record.SetDwordAt(ZivParameterRecord::kValue2Offset,
                          zkx::RoundToUnsigned(vector_.GetDouble(id, names::kValue2, 0.0)));
    } else {
        record.SetValue(vector_.GetFloat(id, zkx::kValueKey, 0.0f));
        record.SetValue2(vector_.GetFloat(id, names::kValue2, 0.0f));
    }
    // Copies the raw word, which suits floats and addresses alike, and must come after both value
    // fields are written.
    if (vector_.GetBool(id, names::kNoDataSet, false))
        record.SetDwordAt(ZivParameterRecord::kValue2Offset, record.GetDwordAt(ZivParameterRecord::kValueOffset));
    return true;
}

// Mirrors StoreMmiRecord field by field, with 0 as the default for a limit or value.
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
