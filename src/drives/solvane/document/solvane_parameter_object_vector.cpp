/*
 * Turns the drive's reply records into stored properties, and stored values back into the 16-bit
 * words a write sends. Info, status and variables records fill fixed ids, while a single value
 * goes through ApplyValueRecord, which tries the variant's special cases before the general store.
 * That store keeps the scaling factor and the decimals beside each value, and GetRawValue later
 * relies on both to undo the scaling. The two directions must therefore be changed together. The
 * variant also decides how access flags are matched to parameters.
 */
#include "drives/solvane/document/solvane_parameter_object_vector.h"

#include "drives/common/value_timestamps.h"
#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/link/solvane_packed_parameters.h"
#include "drives/solvane/link/solvane_value_ids.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_object_observer.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "model/solvane_id_formation.h"
#include "zk/format/wide_printf.h"

#include <cmath>
#include <limits>
#include <string>

namespace Solvane {
namespace {

namespace names = zkx::ParameterAttributeNames;
using zk::PropertySetMode;

constexpr int32_t kRaisedAccessLevel = 3;
constexpr int32_t kNormalAccessLevel = 2;
// In the E variant this further-data word shows the value as an integer.
constexpr int32_t kIntegerDisplayMark = 109;
constexpr int32_t kMaxDecimalPlaces = 9;
// The range spans signed and unsigned words alike, because a parameter may be either: -1 and 65535
// are both accepted and give the same bits.
constexpr int32_t kSmallestRawWord = -32768;
constexpr int32_t kLargestRawWord = 65535;

constexpr const wchar_t* kVoltageClasses[] = {
    L"115 V/115 V",     L"115 V/230 V",     L"230 V/230 V", L"400 V/400 V", L"460 V (400 V)/460 V (400 V)",
    L"525 V/525 V",     L"600 V/600 V",
};

// A number past the end of the table gives an empty text instead of reading beyond it.
std::wstring VoltageClassText(uint16_t number)
{
    return number < std::size(kVoltageClasses) ? kVoltageClasses[number] : L"";
}

// The last two digits are the minor version, and the major is padded to two places: 203 becomes "v
// 2.03".
std::wstring VersionWordText(uint16_t word)
{
    return zk::FormatWide(L"v%2d.%02d", word / 100, word % 100);
}

std::wstring HexWordText(uint16_t word)
{
    return zk::FormatWide(L"0x%04X", word);
}

// A word the drive cannot take is refused rather than cut to 16 bits.
bool FitRawWord(int64_t value, uint16_t& raw)
{
    if (value < kSmallestRawWord || value > kLargestRawWord)
        return false;
    // Negative values wrap to their two's complement form, so -5 is sent as 65531.
    raw = static_cast<uint16_t>(value);
    return true;
}

// One run of list positions, both ends included, that share an offset to the parameter index.
struct PositionRange {
    size_t first;
    size_t last;
    uint16_t offset; // index = offset + position
};

// The E drive's list positions by menu, P1-01 to P9-44.
constexpr PositionRange kEListPositions[] = {
    {1, 26, 100},    {27, 67, 174},   {68, 88, 233},   {89, 109, 312},  {110, 130, 391},
    {131, 161, 470}, {162, 182, 539}, {183, 203, 618}, {204, 247, 697},
};
constexpr size_t kStandardListPositions = 60;

// Maps a list position to its parameter id: position 26 gives index 126, position 27 gives 174 +
// 27 = 201, and 247 gives 944. The ranges join without gaps, so 0 means position 0 or one past
// 247.
NativeID EListPositionId(size_t position)
{
    for (const PositionRange& range : kEListPositions) {
        if (position >= range.first && position <= range.last)
            return zkx::MakeNativeId(zkx::kParameterGroup, static_cast<uint16_t>(range.offset + position));
    }
    return 0;
}

} // namespace

bool SolvaneParameterObjectVector::ApplyDriveInfo(const SolvaneInfoRecord& record, ParameterObjectObserver* observer)
{
    const auto unitMode = PropertySetMode::kCreateOrStore;
    Setters().SetULongValue(kSolvaneInfoNumberId, record.i[0], observer);
    Setters().SetStringValue(kSolvaneVoltageClassId, VoltageClassText(record.i[1]), observer);
    // The word counts hundredths, so 75 becomes 0.75. The unit is stored separately, from the next
    // word.
    Setters().SetDoubleValue(kSolvanePowerId, static_cast<double>(static_cast<float>(record.i[2] * 0.01)), observer);
    SetProperty(kSolvanePowerId, zkx::kUnitKey, std::wstring(record.i[3] == 1 ? L"HP" : L"kW"), unitMode, nullptr);
    Setters().SetULongValue(kSolvanePhasesId, record.i[4], observer);
    SetProperty(kSolvanePhasesId, zkx::kUnitKey, std::wstring(L"ph"), unitMode, nullptr);
    // Hex and version words alternate from word 6 on: this loop takes 6, 8 and so on, the next one
    // 7, 9 and so on.
    for (size_t k = 0; k < kSolvaneInfoHexIds.size(); ++k)
        Setters().SetStringValue(kSolvaneInfoHexIds[k], HexWordText(record.i[6 + 2 * k]), observer);
    for (size_t k = 0; k < kSolvaneInfoVersionIds.size(); ++k)
        Setters().SetStringValue(kSolvaneInfoVersionIds[k], VersionWordText(record.i[7 + 2 * k]), observer);
    return true;
}

bool SolvaneParameterObjectVector::ApplyDriveStatus(const SolvaneStatusRecord& record,
                                                    ParameterObjectObserver* observer)
{
    constexpr int32_t kTripped = 2;
    const int32_t state = record.s[0];
    Setters().SetULongValue(kDriveStateId, static_cast<uint32_t>(state), observer);
    // The error word counts only in the tripped state. In any other state 0 is stored, which
    // clears an earlier error.
    Setters().SetULongValue(kErrorWord2Id, state == kTripped ? static_cast<uint32_t>(record.s[1]) : 0u, observer);

    const auto mode = PropertySetMode::kCreateOrStore;
    Setters().SetDoubleValue(kSolvaneDriveSpeedId, static_cast<double>(record.s[8]), observer);
    // The speed has just been stored as the plain number, so its factor must be 1 before
    // RescaleSpeedValue runs. A factor left from an earlier rescaling would no longer match the
    // value.
    SetProperty(kSolvaneDriveSpeedId, names::kScalingfactor, 1.0, mode, nullptr);
    SetProperty(kSolvaneDriveSpeedId, names::kPhysSlop, 1.0, mode, nullptr);
    drives::StampAndNotify(*this, kSolvaneDriveSpeedId, observer);
    Texts().UpdateDerivedProperties(kSolvaneDriveSpeedId);
    RescaleSpeedValue(kSolvaneDriveSpeedId, nullptr);

    // The E variant has three inputs and two outputs, the standard four and one.
    const bool standard = Kind().IsSolvaneStandardVector();
    const size_t inputs = standard ? 4 : 3;
    const size_t outputs = standard ? 1 : 2;
    // Bit k of the word is the state of terminal k: a word of 5 switches on the first and third
    // inputs. The shift is done unsigned, so the sign bit does no harm.
    const auto bit = [](int32_t word, size_t k) { return (static_cast<uint32_t>(word) >> k & 1u) != 0; };
    for (size_t k = 0; k < inputs; ++k)
        Setters().SetBoolValue(kSolvaneInputIds[k], bit(record.s[2], k), observer);
    for (size_t k = 0; k < outputs; ++k)
        Setters().SetBoolValue(kSolvaneOutputIds[k], bit(record.s[3], k), observer);
    return true;
}

bool SolvaneParameterObjectVector::ApplyDriveVariables(const SolvaneVariablesRecord& record,
                                                       ParameterObjectObserver* observer)
{
    constexpr double kStateVariableScale = 0.1;
    // The word counts tenths: 325 is stored as 32.5.
    Setters().SetDoubleValue(kSolvaneStateVariableId, record.d[0] * kStateVariableScale, observer);
    SetProperty(kSolvaneStateVariableId, names::kPhysSlop, kStateVariableScale, PropertySetMode::kCreateOrStore,
                nullptr);
    drives::StampAndNotify(*this, kSolvaneStateVariableId, observer);
    Texts().UpdateDerivedProperties(kSolvaneStateVariableId);

    // These words go to consecutive ids in this order, so word 9 lands on the sixth id and word 10
    // on the seventh. Reordering the list would move values to other ids.
    constexpr int kWords[] = {0, 1, 2, 3, 4, 9, 10};
    NativeID id = kSolvaneVariablesId + 1;
    for (int word : kWords)
        Setters().SetULongValue(id++, static_cast<uint32_t>(record.d[word]), observer);
    return true;
}

bool SolvaneParameterObjectVector::ApplyValueRecord(NativeID id, const SolvaneValueRecord& record,
                                                    ParameterObjectObserver* observer)
{
    // A special handler that returns true has dealt with the record itself. Otherwise the general
    // store takes it.
    const bool handled = Kind().IsSolvaneStandardVector() ? ApplyStandardSpecialValue(id, record, observer)
                                                   : ApplyESpecialValue(id, record, observer);
    if (!handled)
        StoreValueRecord(id, record, observer);
    return true;
}

// Stores one value with its scale, decimals and, for a parameter, its limits. Word 0 is the value,
// word 1 the upper limit, word 2 the lower and word 3 the number of decimals.
void SolvaneParameterObjectVector::StoreValueRecord(NativeID id, const SolvaneValueRecord& record,
                                                    ParameterObjectObserver* observer)
{
    Create(id, observer);
    // A word outside 0 to 9 would give a scale of 0 or infinity, and a
    // division by zero on the way back to the drive.
    int32_t prec = record.w[3] >= 0 && record.w[3] <= kMaxDecimalPlaces ? record.w[3] : 0;
    // With two decimals the scale is 0.01, so a raw 1234 becomes 12.34.
    double scale = 1.0 / std::pow(10.0, prec);
    // Dropping the decimals here makes the raw number be stored unscaled below, and
    // GetPlainRawValue then returns it without dividing.
    if (Kind().IsSolvaneEVector() && record.w[5] == kIntegerDisplayMark)
        prec = 0;
    const bool speed = IsSpeedValueId(id);
    // A speed's scale comes from the drive's base speed; the decimals in the record do not set it.
    if (speed)
        scale = GetBaseSpeedScale();

    const auto mode = PropertySetMode::kCreateOrStore;
    SetProperty(id, names::kRawvalue, record.w[0], mode, nullptr);
    SetProperty(id, zkx::kPrecKey, prec, mode, nullptr);
    SetProperty(id, names::kScalingfactor, scale, mode, nullptr);
    const uint16_t group = zkx::NativeIdGroup(id);
    if (group == zkx::kActualValueGroup) {
        drives::StampAndNotify(*this, id, observer);
        SetProperty(id, names::kPhysSlop, scale, mode, nullptr);
    }
    // A speed value always holds raw times factor, which its rescaling and
    // the write back to the drive rely on.
    if (prec == 0 && !speed) {
        // Without decimals the value and limits stay integers, so no rounding enters on the way
        // back.
        ReplaceNumber(id, zkx::kValueKey, record.w[0], observer);
        if (group == zkx::kParameterGroup) {
            ReplaceNumber(id, names::kLimitLo, record.w[2], nullptr);
            ReplaceNumber(id, names::kLimitHi, record.w[1], nullptr);
        }
    } else {
        ReplaceNumber(id, zkx::kValueKey, record.w[0] * scale, observer);
        if (group == zkx::kParameterGroup) {
            ReplaceNumber(id, names::kLimitLo, record.w[2] * scale, nullptr);
            ReplaceNumber(id, names::kLimitHi, record.w[1] * scale, nullptr);
        }
    }
    Texts().UpdateDerivedProperties(id);
    if (speed)
        RescaleSpeedValue(id, nullptr);
}

// Stores a number in the kind it arrives in, removing an entry of another kind first. A locked
// entry is not removed.
void SolvaneParameterObjectVector::ReplaceNumber(NativeID id, std::wstring_view key, const zk::VariantValue& number,
                                                  ParameterObjectObserver* observer)
{
    // A stored entry keeps its kind: converted to a long kept from before,
    // 12.34 would become 12 and be written back as 1200, and a double limit
    // would refuse a long one. The reply's decimals decide the kind.
    const zk::PropertyState state = GetPropertyMap(id).GetState(key);
    if (state != zk::PropertyState::kMissing && state != zk::PropertyState::kLocked &&
        !HasKind(id, key, number.GetKind()))
        RemoveProperty(id, key);
    SetProperty(id, key, number, PropertySetMode::kCreateOrStore, observer);
}

// Sets each listed parameter's access level from a list of flags, where any word but 0 means
// raised. The variants order this list differently.
bool SolvaneParameterObjectVector::ApplyParameterAccessFlags(std::span<const int32_t> words,
                                                             ParameterObjectObserver* observer)
{
    if (Kind().IsSolvaneStandardVector()) {
        for (size_t i = 0; i < words.size() && i < kStandardListPositions; ++i) {
            const bool raised = words[i] != 0;
            // The standard list counts from zero, so word 0 belongs to parameter 1 and word 59 to
            // parameter 60.
            const NativeID id = zkx::MakeNativeId(zkx::kParameterGroup, static_cast<uint16_t>(i + 1));
            const SolvanePackedParameter* packed = FindSolvanePackedParameter(id);
            if (packed == nullptr) {
                SetAccessLevels(id, observer, raised);
                continue;
            }
            // A packed parameter's level belongs to its fields.
            for (const SolvanePackedField& field : packed->fields) {
                if (field.mask != 0)
                    SetAccessLevels(field.id, observer, raised);
            }
        }
        return true;
    }
    const zkx::ParameterObjectVector* templateVector =
        Texts().GetTemplates() != nullptr ? &Texts().GetTemplates()->GetTemplateVector() : nullptr;
    if (templateVector == nullptr)
        return true;
    // Position 0 belongs to no E parameter and would end the loop at once, so counting starts at
    // 1.
    for (size_t i = 1; i < words.size(); ++i) {
        const NativeID id = EListPositionId(i);
        if (id == 0)
            break;
        // SetAccessLevels creates the parameter it is given, so this test keeps ids unknown to the
        // template out of the vector.
        if (templateVector->Contains(id))
            SetAccessLevels(id, observer, words[i] != 0);
    }
    return true;
}

// Reading and writing get the same level: 3 when raised, otherwise 2.
void SolvaneParameterObjectVector::SetAccessLevels(NativeID id, ParameterObjectObserver* observer, bool raised)
{
    Create(id, observer);
    const int32_t level = raised ? kRaisedAccessLevel : kNormalAccessLevel;
    SetProperty(id, names::kPwlRd, level, PropertySetMode::kCreateOrConvert, observer);
    SetProperty(id, names::kPwlWr, level, PropertySetMode::kCreateOrConvert, observer);
    Texts().UpdateDerivedProperties(id);
}

// Gives the word to send for a parameter. A packed standard parameter is assembled from its
// fields, while any other is converted from its own value. On false there is nothing valid to
// send.
bool SolvaneParameterObjectVector::GetRawValue(NativeID id, uint16_t& raw) const
{
    raw = 0;
    if (zkx::NativeIdGroup(id) != zkx::kParameterGroup)
        return false;
    if (Kind().IsSolvaneStandardVector() && FindSolvanePackedParameter(id) != nullptr)
        return PackStandardParameter(id, raw);
    return GetPlainRawValue(id, raw);
}

bool SolvaneParameterObjectVector::GetPlainRawValue(NativeID id, uint16_t& raw) const
{
    raw = 0;
    // A field travels only inside its packed parameter; alone it would be
    // reported as written while the edit never left the program.
    if (SplitSolvaneIndex(id).field > 0 && !(Kind().IsSolvaneStandardVector() && IsSolvanePackedFieldId(id)))
        return false;
    // A value neither read nor typed in would reach the drive as 0.
    if (!HasProperty(id, zkx::kValueKey))
        return false;
    // A value without decimals was stored unscaled, so it is taken as it is, even where a factor
    // other than 1 stands beside it. Speeds are excluded because they are held scaled even at zero
    // decimals.
    if (!IsSpeedValueId(id) && (GetULong(id, zkx::kPrecKey, 0) & 0xFFFFu) == 0) {
        zk::VariantError status = zk::VariantError::Ok;
        const int64_t value = GetValue(id, zkx::kValueKey, zk::VariantValue(int32_t{0})).ToInt64Status(status, true);
        return status == zk::VariantError::Ok && FitRawWord(value, raw);
    }
    // Undoes the scaling of StoreValueRecord: 12.34 / 0.01 may come out just below 1234, and
    // adding 0.5 before the floor restores it. A missing factor counts as 1.
    const double scaled =
        std::floor(GetDouble(id, zkx::kValueKey, 0.0) / GetDouble(id, names::kScalingfactor, 1.0) + 0.5);
    // NaN fails both tests; the range check makes the conversion defined.
    if (!(scaled >= kSmallestRawWord && scaled <= kLargestRawWord))
        return false;
    return FitRawWord(static_cast<int64_t>(scaled), raw);
}

} // namespace Solvane
