#include "drives/solvane/document/solvane_parameter_object_vector.h"

#include "drives/common/value_timestamps.h"
#include "drives/solvane/link/solvane_document_ids.h"
#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/link/solvane_packed_parameters.h"
#include "drives/solvane/link/solvane_value_ids.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object_observer.h"
#include "zk/format/wide_printf.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Solvane {
namespace {

namespace names = zkx::ParameterAttributeNames;
using zk::PropertySetMode;

constexpr double kHertzScale = 1.0 / 60.0;
constexpr const wchar_t* kPerMinuteUnit = L"min\u207B\u00B9";
constexpr const wchar_t* kHertzUnit = L"Hz";
// The sub-fields and instances of a value lie 1000 index numbers apart.
constexpr NativeID kFieldStep = 1000;

bool ListHolds(std::span<const NativeID> ids, NativeID id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::span<const NativeID> SpeedValueIds(bool standard)
{
    if (standard)
        return kSolvaneStandardSpeedValueIds;
    return kSolvaneESpeedValueIds;
}

bool IsErrorTimeId(NativeID id)
{
    return ListHolds(kSolvaneErrorTimeIds, id);
}

// The drive's fourth number of a serial or a four-word value.
int32_t CombinedFourthWord(const SolvaneValueRecord& record)
{
    return static_cast<int32_t>(int64_t{record.w[4]} * 4096 + int64_t{record.w[3]} * 256 + record.w[5]);
}

std::wstring HoursMinutesSecondsText(const SolvaneValueRecord& record)
{
    return zk::FormatWide(L"%d:%02d:%02d", record.w[0], record.w[1] / 60, record.w[1] % 60);
}

std::wstring TwoPartVersionText(int32_t word)
{
    return zk::FormatWide(L"%d.%02d", word / 100, word % 100);
}

} // namespace

bool SolvaneParameterObjectVector::ApplyStandardSpecialValue(NativeID id, const SolvaneValueRecord& record,
                                                             ParameterObjectObserver* observer)
{
    if (FindSolvanePackedParameter(id) != nullptr) {
        StorePackedFields(id, record, observer);
        return true;
    }
    if (ListHolds(kSolvaneStandardPer4096Ids, id)) {
        SolvaneValueRecord scaled = record;
        scaled.w[0] = static_cast<int32_t>(int64_t{record.w[0]} * 125 / 512);
        StoreValueRecord(id, scaled, observer);
        return true;
    }
    if (ListHolds(kSolvaneStandardTimeIds, id)) {
        StoreTimeText(id, HoursMinutesSecondsText(record), observer);
        return true;
    }
    if (ListHolds(kSolvaneStandardFourWordIds, id)) {
        StoreFourWords(id, record, observer);
        return true;
    }
    if (id == kSolvaneStandardPairId || id == kSolvaneStandardDecimalPairId) {
        SolvaneValueRecord first = record;
        first.w[3] = 1;
        SolvaneValueRecord second = first;
        second.w[0] = record.w[1];
        if (id == kSolvaneStandardPairId)
            second.w[3] = 0;
        StorePair(id, first, second, observer);
        return true;
    }
    return ApplySharedSpecialValue(id, record, observer);
}

bool SolvaneParameterObjectVector::ApplyESpecialValue(NativeID id, const SolvaneValueRecord& record,
                                                      ParameterObjectObserver* observer)
{
    if (id == kSolvaneEUnreadValueId)
        return true;
    if (ListHolds(kSolvaneEPer4096Ids, id)) {
        SolvaneValueRecord scaled = record;
        scaled.w[0] = static_cast<int32_t>((static_cast<uint32_t>(record.w[0]) * 1000u) >> 12);
        StoreValueRecord(id, scaled, observer);
        return true;
    }
    if (ListHolds(kSolvaneETimeIds, id)) {
        StoreTimeText(id, HoursMinutesSecondsText(record), observer);
        return true;
    }
    if (ListHolds(kSolvaneEPairIds, id)) {
        SolvaneValueRecord second = record;
        second.w[0] = record.w[1];
        StorePair(id, record, second, observer);
        return true;
    }
    if (ListHolds(kSolvaneEFourWordIds, id)) {
        StoreFourWords(id, record, observer);
        return true;
    }
    if (id == kSolvaneEMinutesId) {
        StoreTimeText(id, zk::FormatWide(L"%02d:%02d", record.w[0] / 60, record.w[0] % 60), observer);
        return true;
    }
    if (id == kSolvaneEVersionsId) {
        for (size_t k = 0; k < kSolvaneEVersionTextIds.size(); ++k)
            Setters().SetStringValue(kSolvaneEVersionTextIds[k], TwoPartVersionText(record.w[k]), observer);
        for (NativeID text : kSolvaneEVersionTextIds)
            Texts().UpdateDerivedProperties(text);
        return true;
    }
    return ApplySharedSpecialValue(id, record, observer);
}

bool SolvaneParameterObjectVector::ApplySharedSpecialValue(NativeID id, const SolvaneValueRecord& record,
                                                           ParameterObjectObserver* observer)
{
    if (id == kSolvaneErrorHistoryId) {
        StoreErrorHistory(record, observer);
        return true;
    }
    if (IsErrorTimeId(id)) {
        StoreErrorHistoryTime(id, record, observer);
        return true;
    }
    if (id == kSolvaneSerialNumberId) {
        StoreSerialNumber(id, record, observer);
        return true;
    }
    return false;
}

void SolvaneParameterObjectVector::StorePackedFields(NativeID id, const SolvaneValueRecord& record,
                                                     ParameterObjectObserver* observer)
{
    for (const SolvanePackedField& field : FindSolvanePackedParameter(id)->fields) {
        if (field.mask == 0)
            break;
        SolvaneValueRecord part = record;
        for (int k = 0; k < 3; ++k)
            part.w[k] = static_cast<int32_t>((static_cast<uint32_t>(record.w[k]) & field.mask) >> field.Shift());
        part.w[3] = 0;
        StoreValueRecord(field.id, part, observer);
    }
}

void SolvaneParameterObjectVector::StoreTimeText(NativeID id, const std::wstring& text,
                                                 ParameterObjectObserver* observer)
{
    Create(id, observer);
    SetProperty(id, zkx::kValueKey, text, PropertySetMode::kCreateOrConvert, observer);
    drives::StampAndNotify(*this, id, observer);
    Texts().UpdateDerivedProperties(id);
}

void SolvaneParameterObjectVector::StoreErrorHistory(const SolvaneValueRecord& record,
                                                     ParameterObjectObserver* observer)
{
    const int32_t entries[] = {record.w[0] & 0xFF, record.w[0] >> 8, record.w[1] & 0xFF, record.w[1] >> 8};
    NativeID id = kFirstHistoryEntryId;
    for (int32_t entry : entries) {
        Create(id, observer);
        SetProperty(id++, zkx::kValueKey, entry, PropertySetMode::kCreateOrConvert, observer);
    }
}

void SolvaneParameterObjectVector::StoreErrorHistoryTime(NativeID id, const SolvaneValueRecord& record,
                                                         ParameterObjectObserver* observer)
{
    const NativeID target = kFirstHistoryEntryId + static_cast<NativeID>(SplitSolvaneIndex(id).field - 1);
    Create(target, observer);
    const auto seconds = static_cast<int32_t>(int64_t{record.w[0]} * 3600 + record.w[1]);
    SetProperty(target, names::kTimeStamp, seconds, PropertySetMode::kCreateOrConvert, observer);
}

void SolvaneParameterObjectVector::StoreFourWords(NativeID id, const SolvaneValueRecord& record,
                                                  ParameterObjectObserver* observer)
{
    const int32_t words[] = {record.w[0], record.w[1], record.w[2], CombinedFourthWord(record)};
    for (int k = 0; k < 4; ++k) {
        const NativeID target = id + kFieldStep * static_cast<NativeID>(k + 1);
        Create(target, observer);
        SetProperty(target, zkx::kValueKey, words[k], PropertySetMode::kCreateOrConvert, observer);
    }
    for (int k = 1; k <= 4; ++k)
        Texts().UpdateDerivedProperties(id + kFieldStep * static_cast<NativeID>(k));
    for (int k = 1; k <= 4; ++k)
        drives::StampAndNotify(*this, id + kFieldStep * static_cast<NativeID>(k), observer);
}

void SolvaneParameterObjectVector::StoreSerialNumber(NativeID id, const SolvaneValueRecord& record,
                                                     ParameterObjectObserver* observer)
{
    Create(id, observer);
    const std::wstring text =
        zk::FormatWide(L"%02d%04d%02d%03d", record.w[0], record.w[1], record.w[2], CombinedFourthWord(record));
    SetProperty(id, zkx::kValueKey, text, PropertySetMode::kCreateOrConvert, observer);
    Texts().UpdateDerivedProperties(id);
}

void SolvaneParameterObjectVector::StorePair(NativeID id, const SolvaneValueRecord& first,
                                             const SolvaneValueRecord& second, ParameterObjectObserver* observer)
{
    // Both halves are actual values, so each is stamped and announced.
    StoreValueRecord(id + kFieldStep, first, observer);
    StoreValueRecord(id + 2 * kFieldStep, second, observer);
}

bool SolvaneParameterObjectVector::PackStandardParameter(NativeID id, uint16_t& raw) const
{
    raw = 0;
    const SolvanePackedParameter* packed = FindSolvanePackedParameter(id);
    if (packed == nullptr)
        return false;
    uint32_t word = 0;
    for (const SolvanePackedField& field : packed->fields) {
        if (field.mask == 0)
            break;
        // A missing field would clear the drive's other settings in the word.
        uint16_t part = 0;
        if (!HasProperty(field.id, zkx::kValueKey) || !GetPlainRawValue(field.id, part))
            return false;
        word += (static_cast<uint32_t>(part) << field.Shift()) & field.mask;
    }
    raw = static_cast<uint16_t>(word);
    return true;
}

bool SolvaneParameterObjectVector::IsSpeedValueId(NativeID id) const
{
    return ListHolds(SpeedValueIds(Kind().IsSolvaneStandardVector()), id);
}

double SolvaneParameterObjectVector::GetBaseSpeedScale() const
{
    if (Kind().IsSolvaneStandardVector())
        return kHertzScale;
    const double range = GetDouble(kSolvaneESpeedReferenceId, zkx::kValueKey, 0.0);
    if (range > 200)
        return 1.0 / 15.0;
    if (range > 100)
        return 1.0 / 30.0;
    return kHertzScale;
}

double SolvaneParameterObjectVector::GetSpeedScale() const
{
    const bool standard = Kind().IsSolvaneStandardVector();
    const NativeID switchId = standard ? kSolvaneStandardDisplaySwitchId : kSolvaneEDisplaySwitchId;
    const NativeID referenceId = standard ? kSolvaneStandardSpeedReferenceId : kSolvaneESpeedReferenceId;
    const double base = GetBaseSpeedScale();
    if (!(GetDouble(switchId, zkx::kValueKey, 0.0) > 0))
        return base;
    // A switch below 0.5 reads 0 as an integer, and c may come out 0: both
    // keep the base scale rather than divide by zero.
    const int64_t displaySwitch = GetLong(switchId, zkx::kValueKey, 0);
    if (displaySwitch == 0)
        return base;
    const int64_t c = int64_t{GetLong(referenceId, zkx::kValueKey, 0)} * 60 / displaySwitch;
    if (c == 0)
        return base;
    return base * 60 / static_cast<double>(c);
}

void SolvaneParameterObjectVector::RescaleSpeedValue(NativeID id, ParameterObjectObserver* observer)
{
    if (!Contains(id))
        return;
    const double oldFactor = GetDouble(id, names::kScalingfactor, 0.0);
    const bool perMinute =
        GetDouble(Kind().IsSolvaneStandardVector() ? kSolvaneStandardDisplaySwitchId : kSolvaneEDisplaySwitchId,
                  zkx::kValueKey, 0.0) > 0;
    const auto mode = PropertySetMode::kCreateOrStore;
    SetProperty(id, zkx::kPrecKey, int32_t{perMinute ? 0 : 1}, mode, nullptr);
    SetProperty(id, zkx::kUnitKey, std::wstring(perMinute ? kPerMinuteUnit : kHertzUnit), mode, nullptr);
    const double newFactor = GetSpeedScale();
    // Without a factor there is no raw value to convert: the values stay.
    if (oldFactor != 0 && std::isfinite(oldFactor)) {
        const double raw = GetDouble(id, zkx::kValueKey, 0.0) / oldFactor;
        const double lower = GetDouble(id, names::kLimitLo, 0.0) / oldFactor;
        const double upper = GetDouble(id, names::kLimitHi, 0.0) / oldFactor;
        ReplaceNumber(id, zkx::kValueKey, raw * newFactor, nullptr);
        if (HasProperty(id, names::kLimitLo))
            ReplaceNumber(id, names::kLimitLo, lower * newFactor, nullptr);
        if (HasProperty(id, names::kLimitHi))
            ReplaceNumber(id, names::kLimitHi, upper * newFactor, nullptr);
    }
    SetProperty(id, names::kScalingfactor, newFactor, mode, nullptr);
    if (HasProperty(id, names::kPhysSlop))
        SetProperty(id, names::kPhysSlop, newFactor, mode, nullptr);
    if (observer != nullptr)
        observer->OnChanged(id, nullptr);
    MarkObject(id);
}

void SolvaneParameterObjectVector::RescaleAllSpeedValues(ParameterObjectObserver* observer)
{
    for (NativeID id : SpeedValueIds(Kind().IsSolvaneStandardVector()))
        RescaleSpeedValue(id, observer);
}

void SolvaneParameterObjectVector::ApplyESpeedLimits(ParameterObjectObserver* observer)
{
    if (Kind().IsSolvaneStandardVector())
        return;
    const double maximum = GetDouble(kEMaximumSpeedId, zkx::kValueKey, 0.0);
    for (NativeID id : kSolvaneESpeedLimitIds) {
        if (!Contains(id))
            return;
        ReplaceNumber(id, names::kLimitLo, -maximum, nullptr);
        ReplaceNumber(id, names::kLimitHi, maximum, nullptr);
        if (observer != nullptr)
            observer->OnChanged(id, nullptr);
        MarkObject(id);
    }
}

} // namespace Solvane
