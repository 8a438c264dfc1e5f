/*
 * Copies the fields of the drive's decoded info, status, variables and access records into
 * properties of the parameter object vector. The public methods do not depend on one another; what
 * they share is the vector, whose variant decides how many input and output bits count and how
 * list positions map to parameters. Where a value has scaling, the value and its factors are
 * stored first, then stamped and notified, and the derived properties are updated after that.
 */
#include "drives/solvane/document/solvane_reply_decoder.h"

#include "drives/common/value_timestamps.h"
#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "drives/solvane/document/solvane_speed_rescaling.h"
#include "drives/solvane/link/solvane_packed_parameters.h"
#include "drives/solvane/link/solvane_value_ids.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_keys.h"
#include "zk/format/wide_printf.h"

#include <string>

namespace Solvane {
namespace {

namespace reply_names = zkx::ParameterAttributeNames;

constexpr int32_t kRaisedAccessLevel = 3;
constexpr int32_t kNormalAccessLevel = 2;

constexpr const wchar_t* kVoltageClasses[] = {
    L"115 V/115 V",     L"115 V/230 V",     L"230 V/230 V", L"400 V/400 V", L"460 V (400 V)/460 V (400 V)",
    L"525 V/525 V",     L"600 V/600 V",
};

// A number past the table, 7 or more, gives an empty text instead of reading beyond the array.
std::wstring VoltageClassText(uint16_t number)
{
    return number < std::size(kVoltageClasses) ? kVoltageClasses[number] : L"";
}

// The word counts hundredths of a version. The major part is padded to two places with a space:
// 1005 gives "v10.05", 120 gives "v 1.20".
std::wstring VersionWordText(uint16_t word)
{
    return zk::FormatWide(L"v%2d.%02d", word / 100, word % 100);
}

std::wstring HexWordText(uint16_t word)
{
    return zk::FormatWide(L"0x%04X", word);
}

// Both ends are inclusive. Position 27 lies in the second range, so its index is 174 + 27 = 201,
// the first parameter of menu 2; position 247 gives 697 + 247 = 944. The ranges must stay free of
// gaps, because ApplyParameterAccessFlags stops at the first position without an id.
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

// Answers 0 for a position outside the ranges, which callers must treat as no parameter.
NativeID EListPositionId(size_t position)
{
    for (const PositionRange& range : kEListPositions) {
        if (position >= range.first && position <= range.last)
            return zkx::MakeNativeId(zkx::kParameterGroup, static_cast<uint16_t>(range.offset + position));
    }
    return 0;
}

} // namespace

bool SolvaneReplyDecoder::ApplyDriveInfo(const SolvaneInfoRecord& record, ParameterObjectObserver* observer)
{
    const auto unitMode = zk::PropertySetMode::kCreateOrStore;
    vector_.Setters().SetULongValue(kSolvaneInfoNumberId, record.i[0], observer);
    vector_.Setters().SetStringValue(kSolvaneVoltageClassId, VoltageClassText(record.i[1]), observer);
    // The power arrives in hundredths: 75 is stored as 0.75, rounded to float precision before it
    // is widened to double.
    vector_.Setters().SetDoubleValue(kSolvanePowerId, static_cast<double>(static_cast<float>(record.i[2] * 0.01)),
                                     observer);
    vector_.SetProperty(kSolvanePowerId, zkx::kUnitKey, std::wstring(record.i[3] == 1 ? L"HP" : L"kW"), unitMode,
                        nullptr);
    vector_.Setters().SetULongValue(kSolvanePhasesId, record.i[4], observer);
    vector_.SetProperty(kSolvanePhasesId, zkx::kUnitKey, std::wstring(L"ph"), unitMode, nullptr);
    // From entry 6 on, hex words and version words alternate: the hex words are entries 6, 8 and
    // so on, the versions 7, 9 and so on. Lengthening either id list therefore reaches further
    // into the record.
    for (size_t k = 0; k < kSolvaneInfoHexIds.size(); ++k)
        vector_.Setters().SetStringValue(kSolvaneInfoHexIds[k], HexWordText(record.i[6 + 2 * k]), observer);
    for (size_t k = 0; k < kSolvaneInfoVersionIds.size(); ++k)
        vector_.Setters().SetStringValue(kSolvaneInfoVersionIds[k], VersionWordText(record.i[7 + 2 * k]), observer);
    return true;
}

bool SolvaneReplyDecoder::ApplyDriveStatus(const SolvaneStatusRecord& record,
                                           ParameterObjectObserver* observer)
{
    constexpr int32_t kTripped = 2;
    const int32_t state = record.s[0];
    vector_.Setters().SetULongValue(kDriveStateId, static_cast<uint32_t>(state), observer);
    // The second status word is kept only while the state is tripped. In other states 0 is
    // written, so an old error does not linger after the trip has ended.
    vector_.Setters().SetULongValue(kErrorWord2Id, state == kTripped ? static_cast<uint32_t>(record.s[1]) : 0u,
                                    observer);

    const auto mode = zk::PropertySetMode::kCreateOrStore;
    vector_.Setters().SetDoubleValue(kSolvaneDriveSpeedId, static_cast<double>(record.s[8]), observer);
    // The fresh speed has just replaced the value, so factor and slope return to 1 with it.
    // Factors left from an earlier reply would otherwise stand beside a value they do not belong
    // to. RescaleSpeedValue must come after this.
    vector_.SetProperty(kSolvaneDriveSpeedId, reply_names::kScalingfactor, 1.0, mode, nullptr);
    vector_.SetProperty(kSolvaneDriveSpeedId, reply_names::kPhysSlop, 1.0, mode, nullptr);
    drives::StampAndNotify(vector_, kSolvaneDriveSpeedId, observer);
    vector_.Texts().UpdateDerivedProperties(kSolvaneDriveSpeedId);
    SolvaneSpeedRescaling(vector_).RescaleSpeedValue(kSolvaneDriveSpeedId, nullptr);

    // The E variant has three inputs and two outputs, the standard four and one.
    const bool standard = vector_.Kind().IsSolvaneStandardVector();
    const size_t inputs = standard ? 4 : 3;
    const size_t outputs = standard ? 1 : 2;
    // The word is made unsigned before the shift, so a set sign bit is not dragged down. Bit 0
    // belongs to the first id: a word of 5 switches the first and third on and the others off.
    const auto bit = [](int32_t word, size_t k) { return (static_cast<uint32_t>(word) >> k & 1u) != 0; };
    for (size_t k = 0; k < inputs; ++k)
        vector_.Setters().SetBoolValue(kSolvaneInputIds[k], bit(record.s[2], k), observer);
    for (size_t k = 0; k < outputs; ++k)
        vector_.Setters().SetBoolValue(kSolvaneOutputIds[k], bit(record.s[3], k), observer);
    return true;
}

bool SolvaneReplyDecoder::ApplyDriveVariables(const SolvaneVariablesRecord& record,
                                              ParameterObjectObserver* observer)
{
    constexpr double kStateVariableScale = 0.1;
    // The word counts tenths, so 253 is stored as 25.3, and the slope keeps the same 0.1 beside
    // it.
    vector_.Setters().SetDoubleValue(kSolvaneStateVariableId, record.d[0] * kStateVariableScale, observer);
    vector_.SetProperty(kSolvaneStateVariableId, reply_names::kPhysSlop, kStateVariableScale,
                        zk::PropertySetMode::kCreateOrStore, nullptr);
    drives::StampAndNotify(vector_, kSolvaneStateVariableId, observer);
    vector_.Texts().UpdateDerivedProperties(kSolvaneStateVariableId);

    // The chosen words go to consecutive ids, starting one above kSolvaneVariablesId: word 4 lands
    // at +5 and word 9 at +6. Inserting or reordering an entry moves the ids of those after it.
    constexpr int kWords[] = {0, 1, 2, 3, 4, 9, 10};
    NativeID id = kSolvaneVariablesId + 1;
    for (int word : kWords)
        vector_.Setters().SetULongValue(id++, static_cast<uint32_t>(record.d[word]), observer);
    return true;
}

bool SolvaneReplyDecoder::ApplyParameterAccessFlags(std::span<const int32_t> words,
                                                    ParameterObjectObserver* observer)
{
    if (vector_.Kind().IsSolvaneStandardVector()) {
        // Here the list counts from 0, so words[0] is parameter 1. Words past the 60th are
        // ignored, and a short list leaves the remaining parameters untouched.
        for (size_t i = 0; i < words.size() && i < kStandardListPositions; ++i) {
            const bool raised = words[i] != 0;
            const NativeID id = zkx::MakeNativeId(zkx::kParameterGroup, static_cast<uint16_t>(i + 1));
            const SolvanePackedParameter* packed = FindSolvanePackedParameter(id);
            if (packed == nullptr) {
                SetAccessLevels(id, observer, raised);
                continue;
            }
            // A packed parameter's level belongs to its fields.
            for (const SolvanePackedField& field : packed->fields) {
                // A zero mask marks an unused field slot without a parameter behind it.
                if (field.mask != 0)
                    SetAccessLevels(field.id, observer, raised);
            }
        }
        return true;
    }
    const zkx::ParameterObjectVector* templateVector =
        vector_.Texts().GetTemplates() != nullptr ? &vector_.Texts().GetTemplates()->GetTemplateVector() : nullptr;
    // Without templates it is unknown which parameters exist, so the levels stay as they are and
    // the reply still counts as handled.
    if (templateVector == nullptr)
        return true;
    // Unlike the standard list, E positions count from 1, and words[0] is skipped.
    for (size_t i = 1; i < words.size(); ++i) {
        const NativeID id = EListPositionId(i);
        if (id == 0)
            break;
        // SetAccessLevels creates objects, so positions unknown to the templates are left out to
        // keep them from appearing in the vector.
        if (templateVector->Contains(id))
            SetAccessLevels(id, observer, words[i] != 0);
    }
    return true;
}

// The normal level is written as well as the raised one, so a parameter goes back to 2 when its
// word returns to 0. Derived properties are updated last, once both levels are in place.
void SolvaneReplyDecoder::SetAccessLevels(NativeID id, ParameterObjectObserver* observer, bool raised)
{
    vector_.Create(id, observer);
    const int32_t level = raised ? kRaisedAccessLevel : kNormalAccessLevel;
    vector_.SetProperty(id, reply_names::kPwlRd, level, zk::PropertySetMode::kCreateOrConvert, observer);
    vector_.SetProperty(id, reply_names::kPwlWr, level, zk::PropertySetMode::kCreateOrConvert, observer);
    vector_.Texts().UpdateDerivedProperties(id);
}

} // namespace Solvane
