// The properties of a Solvane document that follow other parameters: the
// frequency limits and the PC setpoint's range follow the maximum and
// minimum frequency, rated values scale actual values, and two stored
// numbers decide which parameter groups need the higher access level. Only
// a value the drive sent, or one written or saved, drives a rule: a value
// the user typed and has not written yet changes nothing.

#include "drives/solvane/document/solvane_dependent_parameters.h"

#include "drives/solvane/document/solvane_document_core.h"
#include "drives/solvane/document/solvane_speed_rescaling.h"
#include "drives/solvane/link/solvane_document_ids.h"
#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/link/solvane_value_ids.h"
#include "model/document_notification_ids.h"
#include "model/modified_or_created_collector.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"

#include <array>

namespace Solvane {

namespace {

namespace names = zkx::ParameterAttributeNames;
using zkx::NativeID;

constexpr uint32_t kRunningFaultState = 2;
// Factors from a rated value to the end of a display scale: a rated current of 10 gives -12 to 12,
// a rated state value of 10 gives -20 to 20.
constexpr double kActualScaleMargin = 1.2;
constexpr double kStateScaleMargin = 2.0;
constexpr int32_t kStandardLevel = 2;
constexpr int32_t kRaisedLevel = 3;
constexpr int32_t kServicePasswordOffset = 100;

} // namespace

SolvaneDependentParameters::SolvaneDependentParameters(SolvaneDocumentCore& document)
    : document_(document), vector_(document.GetSolvaneParameters())
{
}

// False means either another parameter or an edit not yet written. A rule skipped for such an edit
// is not remembered; it runs when an update for the same id comes after the edit is settled.
bool SolvaneDependentParameters::IsRuleTrigger(NativeID id, NativeID trigger) const
{
    return id == trigger && !document_.Values().IsPropertyModified(id, zkx::kValueKey);
}

// Falls back to 1.0 when the id has no value, so a scale built from it still has a width.
double SolvaneDependentParameters::TriggerValue(NativeID id) const
{
    return document_.Values().GetDouble(id, zkx::kValueKey, 1.0);
}

// Creates the property if the object lacks it. With a null collector the change is not gathered,
// and the caller has to tell the listeners itself.
void SolvaneDependentParameters::Set(NativeID id, std::wstring_view key, const zk::VariantValue& value,
                                     zkx::ModifiedOrCreatedCollector* collector)
{
    vector_.SetProperty(id, key, value, zk::PropertySetMode::kCreateOrStore, collector);
}

// Makes sure the object exists before its scale is set, since an actual value may not have been
// created yet. It passes no collector, so it notifies the listeners of this one id directly.
void SolvaneDependentParameters::SetScale(NativeID id, double lo, double hi)
{
    vector_.Create(id, nullptr);
    Set(id, names::kScaleLo, lo, nullptr);
    Set(id, names::kScaleHi, hi, nullptr);
    document_.Listeners().NotifyValueListeners(id);
}

// The common step runs for every id, because it depends on the drive state and not on what
// changed. After it exactly one of the two rule sets applies, as the two variants keep their
// parameters under different ids.
void SolvaneDependentParameters::UpdateDependentParameters(NativeID id)
{
    ApplyCommonStep();
    if (document_.Variant().IsEVariant())
        UpdateDependentE(id);
    else
        UpdateDependentStandard(id);
}

// A missing drive state counts as 0 and a missing manual override as false, so without either of
// them nothing is dropped. The step changes the document's value and queues no command itself.
void SolvaneDependentParameters::ApplyCommonStep()
{
    // A drive that reports a fault drops the PC's run command while the PC
    // setpoint is under manual control.
    if (!vector_.Contains(kRemoteOnOffId) ||
        document_.Values().GetULong(kDriveStateId, zkx::kValueKey, 0) != kRunningFaultState ||
        !document_.Values().GetBool(kRemoteSetpointId, names::kManualOverride, false))
        return;
    zkx::ModifiedOrCreatedCollector collector;
    Set(kRemoteOnOffId, zkx::kValueKey, false, &collector);
    document_.Listeners().NotifyValueListenersForIds(collector.GetIds());
}

// Spreads a new maximum over all that depends on it. A maximum of 50 gives the drive speed a scale
// of -50 to 50, the four bound parameters an upper limit of 50 and the PC setpoint a range of -50
// to 50. Both variants use it with their own trigger and bounds.
void SolvaneDependentParameters::ApplyMaximumSpeed(NativeID id, NativeID trigger,
                                                   const std::array<NativeID, 4>& bounds, bool withUnit)
{
    if (!IsRuleTrigger(id, trigger))
        return;
    const double d = TriggerValue(id);
    zkx::ModifiedOrCreatedCollector collector;
    vector_.Create(kSolvaneDriveSpeedId, nullptr);
    Set(kSolvaneDriveSpeedId, names::kScaleLo, -d, &collector);
    Set(kSolvaneDriveSpeedId, names::kScaleHi, d, &collector);
    for (const NativeID bound : bounds)
        Set(bound, names::kLimitHi, d, &collector);
    Set(kRemoteSetpointId, names::kLimitLo, -d, &collector);
    Set(kRemoteSetpointId, names::kLimitHi, d, &collector);
    // The setpoint goes back to 0 because the old one may lie outside the new range, as 60 would
    // after a change of the maximum to 50.
    Set(kRemoteSetpointId, zkx::kValueKey, 0.0, &collector);
    if (withUnit)
        Set(kRemoteSetpointId, zkx::kUnitKey, document_.Values().GetString(id, zkx::kUnitKey, std::wstring()),
            &collector);
    SolvaneSpeedRescaling(vector_).ApplyESpeedLimits(&collector);
    // Listeners are told once, after all properties are set, so none of them sees a new lower
    // limit beside an old upper one.
    document_.Listeners().NotifyValueListenersForIds(collector.GetIds());
}

// The minimum becomes the lower limit of the maximum, which keeps the two in order. A minimum of 5
// also gives the setpoint -5 and 5 as its smallest values in the two directions, and puts it back
// to 0.
void SolvaneDependentParameters::ApplyEMinimumSpeed(NativeID id)
{
    if (!IsRuleTrigger(id, kEMinimumSpeedId))
        return;
    const double d = TriggerValue(id);
    zkx::ModifiedOrCreatedCollector collector;
    Set(kEMaximumSpeedId, names::kLimitLo, d, &collector);
    Set(kEMinimumBoundId, names::kLimitLo, d, &collector);
    Set(kRemoteSetpointId, names::kMinValueNeg, -d, &collector);
    Set(kRemoteSetpointId, names::kMinValuePos, d, &collector);
    Set(kRemoteSetpointId, zkx::kValueKey, 0.0, &collector);
    document_.Listeners().NotifyValueListenersForIds(collector.GetIds());
}

// Each block tests the id for itself, so a call with an id that no rule names passes through
// without a change. The method calls itself once a rescaling has changed the minimum and maximum.
void SolvaneDependentParameters::UpdateDependentE(NativeID id)
{
    ApplyMaximumSpeed(id, kEMaximumSpeedId, kEMaximumBoundIds, true);
    ApplyEMinimumSpeed(id);
    for (const LimitPair& pair : kELimitPairs) {
        zkx::ModifiedOrCreatedCollector collector;
        if (IsRuleTrigger(id, pair.lower))
            Set(pair.upper, names::kLimitHi, TriggerValue(id), &collector);
        if (IsRuleTrigger(id, pair.upper))
            Set(pair.lower, names::kLimitLo, TriggerValue(id), &collector);
        document_.Listeners().NotifyValueListenersForIds(collector.GetIds());
    }
    if (IsRuleTrigger(id, kERatedCurrentId)) {
        // The scale runs to both sides of 0 because the recorded value can be negative; a rated
        // current of 10 shows -12 to 12.
        const double d = TriggerValue(id);
        SetScale(kECurrentValueId, -kActualScaleMargin * d, kActualScaleMargin * d);
    }
    if (IsRuleTrigger(id, kERatedStateId)) {
        const double d = TriggerValue(id);
        SetScale(kSolvaneStateVariableId, -kStateScaleMargin * d, kStateScaleMargin * d);
    }
    if (IsRuleTrigger(id, kSolvaneESpeedReferenceId) || IsRuleTrigger(id, kSolvaneEDisplaySwitchId)) {
        zkx::ModifiedOrCreatedCollector collector;
        // Has to come before the two calls below, which read the minimum and maximum it has just
        // converted.
        SolvaneSpeedRescaling(vector_).RescaleAllSpeedValues(&collector);
        // The limits follow the rescaled minimum and maximum.
        UpdateDependentE(kEMinimumSpeedId);
        // The inner calls test their trigger again, so a minimum or maximum with an unwritten edit
        // still changes nothing. They pass other ids than the ones tested above, so they do not
        // come back into this block.
        UpdateDependentE(kEMaximumSpeedId);
        document_.Listeners().NotifyValueListenersForIds(collector.GetIds());
    }
    // Any of the three numbers can change the outcome, so each of them starts the whole decision
    // again.
    if (IsRuleTrigger(id, kSolvaneELevelAId) || IsRuleTrigger(id, kSolvaneELevelCId) || IsRuleTrigger(id, kSolvaneELevelBId))
        ApplyEAccessLevels();
}

// The same scheme as for the E variant, but without limit pairs, and here the rescaling block sets
// the setpoint's range itself instead of calling the minimum and maximum rules.
void SolvaneDependentParameters::UpdateDependentStandard(NativeID id)
{
    ApplyMaximumSpeed(id, kMaximumSpeedId, kMaximumBoundIds, false);
    if (IsRuleTrigger(id, kMinimumSpeedId)) {
        const double d = TriggerValue(id);
        zkx::ModifiedOrCreatedCollector collector;
        Set(kMaximumSpeedId, names::kLimitLo, d, &collector);
        Set(kRemoteSetpointId, names::kMinValueNeg, -d, &collector);
        Set(kRemoteSetpointId, names::kMinValuePos, d, &collector);
        Set(kRemoteSetpointId, zkx::kValueKey, 0.0, &collector);
        document_.Listeners().NotifyValueListenersForIds(collector.GetIds());
    }
    if (IsRuleTrigger(id, kRatedCurrentId)) {
        const double d = TriggerValue(id);
        zkx::ModifiedOrCreatedCollector collector;
        vector_.Create(kCurrentValueId, nullptr);
        Set(kCurrentValueId, names::kScaleLo, -kActualScaleMargin * d, &collector);
        Set(kCurrentValueId, names::kScaleHi, kActualScaleMargin * d, &collector);
        // The bound takes the rated current without the margin: a rated value of 10 gives a scale
        // of -12 to 12 but a limit of 10.
        Set(kCurrentBoundId, names::kLimitHi, d, &collector);
        document_.Listeners().NotifyValueListenersForIds(collector.GetIds());
    }
    if (IsRuleTrigger(id, kRatedStateId)) {
        const double d = TriggerValue(id);
        SetScale(kSolvaneStateVariableId, -kStateScaleMargin * d, kStateScaleMargin * d);
    }
    // Kept in a variable because the reference also sets a limit of its own, which a change of the
    // display switch must leave alone.
    const bool reference = IsRuleTrigger(id, kSolvaneStandardSpeedReferenceId);
    if (reference || IsRuleTrigger(id, kSolvaneStandardDisplaySwitchId)) {
        zkx::ModifiedOrCreatedCollector collector;
        if (reference)
            Set(kSpeedReferenceBoundId, names::kLimitHi, TriggerValue(id), &collector);
        SolvaneSpeedRescaling(vector_).RescaleAllSpeedValues(&collector);
        // Read after the rescaling, so the setpoint's range is in the new scale. A maximum of 50
        // and a minimum of 5 give limits of -50 and 50 and smallest values of -5 and 5.
        const double maximum = document_.Values().GetDouble(kMaximumSpeedId, zkx::kValueKey, 1.0);
        const double minimum = document_.Values().GetDouble(kMinimumSpeedId, zkx::kValueKey, 1.0);
        Set(kRemoteSetpointId, names::kMinValueNeg, -minimum, &collector);
        Set(kRemoteSetpointId, names::kMinValuePos, minimum, &collector);
        Set(kRemoteSetpointId, names::kLimitLo, -maximum, &collector);
        Set(kRemoteSetpointId, names::kLimitHi, maximum, &collector);
        Set(kRemoteSetpointId, zkx::kValueKey, 0.0, &collector);
        // The setpoint takes the maximum's unit as it stands after the rescaling, so number and
        // unit change together.
        Set(kRemoteSetpointId, zkx::kUnitKey,
            document_.Values().GetString(kMaximumSpeedId, zkx::kUnitKey, std::wstring()), &collector);
        document_.Listeners().NotifyValueListenersForIds(collector.GetIds());
    }
    if (IsRuleTrigger(id, kSolvaneStandardLevelAId) || IsRuleTrigger(id, kSolvaneStandardLevelBId))
        ApplyStandardAccessLevels();
}

// Leaves all levels as they are until the three numbers exist, since a missing one would read as 0
// and could match another by chance.
void SolvaneDependentParameters::ApplyEAccessLevels()
{
    if (!vector_.Contains(kSolvaneELevelAId) || !vector_.Contains(kSolvaneELevelBId) ||
        !vector_.Contains(kSolvaneELevelCId))
        return;
    const int32_t a = document_.Values().GetLong(kSolvaneELevelAId, zkx::kValueKey, 0);
    const int32_t b = document_.Values().GetLong(kSolvaneELevelBId, zkx::kValueKey, 0);
    const int32_t c = document_.Values().GetLong(kSolvaneELevelCId, zkx::kValueKey, 0);
    // The order of the tests matters: 5, 5, 5 for a, b, c gives all eight groups the standard
    // level, because c is compared first. With 5, 5, 7 groups 6, 7 and 9 are raised, and with 5,
    // 6, 7 all eight are.
    if (a == c) {
        for (uint32_t group = 2; group <= 9; ++group)
            SetGroupAccessLevel(group, kStandardLevel);
    } else if (a == b) {
        for (const uint32_t group : {2u, 3u, 4u, 5u, 8u})
            SetGroupAccessLevel(group, kStandardLevel);
        for (const uint32_t group : {6u, 7u, 9u})
            SetGroupAccessLevel(group, kRaisedLevel);
    } else {
        for (uint32_t group = 2; group <= 9; ++group)
            SetGroupAccessLevel(group, kRaisedLevel);
    }
    FinishAccessLevels();
}

// Two numbers decide over groups 1 and 2, and again nothing changes while one of them is missing.
void SolvaneDependentParameters::ApplyStandardAccessLevels()
{
    if (!vector_.Contains(kSolvaneStandardLevelAId) || !vector_.Contains(kSolvaneStandardLevelBId))
        return;
    const int32_t a = document_.Values().GetLong(kSolvaneStandardLevelAId, zkx::kValueKey, 0);
    const int32_t b = document_.Values().GetLong(kSolvaneStandardLevelBId, zkx::kValueKey, 0);
    // With b at 20, an a of 20 raises group 2 alone, 120 raises neither group, and a number such
    // as 21 raises both.
    if (a == b) {
        SetGroupAccessLevel(1, kStandardLevel);
        SetGroupAccessLevel(2, kRaisedLevel);
    } else if (static_cast<int64_t>(a) == static_cast<int64_t>(b) + kServicePasswordOffset) {
        // Reached when a is b plus 100. The sum is formed in 64 bits because a b close to the
        // int32_t maximum would overflow.
        SetGroupAccessLevel(1, kStandardLevel);
        SetGroupAccessLevel(2, kStandardLevel);
    } else {
        SetGroupAccessLevel(1, kRaisedLevel);
        SetGroupAccessLevel(2, kRaisedLevel);
    }
    FinishAccessLevels();
}

// SetGroupAccessLevel gathers no changed ids, so the listeners and views are told here, once,
// after the last group is set.
void SolvaneDependentParameters::FinishAccessLevels()
{
    document_.Listeners().NotifyValueListeners(zkx::document_notification::kCompareValuesOrDataSet);
    document_.GetShell().UpdateAllViews();
}

// Walks the whole list for one group, so a caller that sets eight groups makes eight passes.
void SolvaneDependentParameters::SetGroupAccessLevel(uint32_t group, int32_t level)
{
    for (int i = 0; i < vector_.GetCount(); ++i) {
        // Two different groups are tested: the one in the id has to mark a parameter, and the low
        // 16 bits of the group attribute have to equal the number asked for, so 0x30002 counts as
        // group 2. A parameter without the attribute reads as 0, which none of the callers passes.
        const NativeID id = vector_.GetIdAt(i);
        if (zkx::NativeIdGroup(id) != zkx::kParameterGroup ||
            (vector_.GetULongOrZero(id, names::kGroup) & 0xFFFFu) != group)
            continue;
        Set(id, names::kPwlRd, level, nullptr);
        Set(id, names::kPwlWr, level, nullptr);
        vector_.MarkObject(id);
    }
}

} // namespace Solvane
