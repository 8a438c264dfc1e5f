// The rules that keep limits, scaling, control values and formulas of a
// Dravik document consistent with the values they depend on.

#include "drives/dravik/document/dravik_dependent_parameters.h"

#include "drives/dravik/decoders/dravik_value_replies.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_document_texts.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/inverter_parameter_object_vector.h"
#include "model/modified_or_created_collector.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"
#include "zk/app/app_services.h"
#include "zk/format/wide_printf.h"
#include "zk/text_encoding/utf8.h"
#include "zk/value/tolerance.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace dravik {
namespace {

namespace names = zkx::ParameterAttributeNames;

using zk::PropertySetMode;
using zkx::NativeID;

// Bounds the recursion of an update chain, also when no id in it repeats.
constexpr size_t kMaxChainDepth = 64;

bool IsCharacterId(NativeID id)
{
    return std::find(std::begin(zkx::kCharacterIds), std::end(zkx::kCharacterIds), id) != std::end(zkx::kCharacterIds);
}

// Whether formulas read the parameter; asked after every edit, so the key is
// made once and found without its text.
bool HasDependents(const zkx::InverterParameterObjectVector* parameters, NativeID id)
{
    static const zk::PropertyKey key(names::kHasDependent);
    // No parameters, no such object and no such property all count as having no dependents.
    const zkx::ParameterObject* object = parameters != nullptr ? parameters->Find(id) : nullptr;
    const zk::PropertyMapEntry* entry = object != nullptr ? object->GetProperties().Find(key) : nullptr;
    return entry != nullptr && entry->value.ToBool(false);
}

// The application boards that have each analog input; 0: every board.
constexpr uint32_t kAnalogInputBoards[std::size(zkx::kAnalogInputs)] = {0, 0x1E99, 0x1E80};

// The input whose scaling the parameter sets, and the boards that have it.
struct AnalogInputOfParameter {
    // Null when the parameter belongs to no analog input; callers test this before they use
    // boards.
    const zkx::AnalogInputIds* ids = nullptr;
    uint32_t boards = 0;
};

AnalogInputOfParameter AnalogInputOf(NativeID trigger)
{
    // The index pairs each input with its entry in kAnalogInputBoards, so both tables must keep
    // the same order.
    for (size_t i = 0; i < std::size(zkx::kAnalogInputs); ++i) {
        const zkx::AnalogInputIds& input = zkx::kAnalogInputs[i];
        for (const NativeID parameter : {input.type, input.inputLow, input.inputHigh, input.selection, input.rangeLow,
                                         input.rangeHigh}) {
            if (parameter == trigger)
                return {&input, kAnalogInputBoards[i]};
        }
    }
    return {};
}

// Decimals that show the input's resolution; a zero or undefined magnitude
// (y1 or x1 of 0, NaN) shows none.
int32_t PrecisionOf(double x1, double y1)
{
    if (x1 == 0.0)
        return 0;
    // With x1 = 10 and y1 = 50 the magnitude is 0.25, -log10 of it is about 0.6, and the result is
    // 1 decimal. With y1 = 10 it is 0.05, which gives 2.
    const double magnitude = std::fabs(10.0 / x1 * y1 * 0.005);
    if (magnitude == 0.0 || !std::isfinite(magnitude))
        return 0;
    // Magnitudes of 1 and more give a logarithm of zero or below and end at 0 decimals; tiny ones
    // stop at 9.
    return static_cast<int32_t>(std::clamp(std::ceil(-std::log10(magnitude)), 0.0, 9.0));
}

// Keeps a zero rating or limit from collapsing a scale to a range of no width.
double NonZeroOr(double value, double replacement)
{
    return value == 0.0 ? replacement : value;
}

} // namespace

// The path holds the ids whose updates are still running, outermost first. An id already in it, or
// a path that has reached the depth limit, is refused, and the caller then skips the update.
bool DravikFormulas::MayEnter(const std::vector<NativeID>& path, NativeID id)
{
    if (path.size() < kMaxChainDepth && std::find(path.begin(), path.end(), id) == path.end())
        return true;
    // An overlay can close a chain into a cycle: cut it, say so once.
    if (firstCycleId_ == 0) {
        // Stays set after the first refusal, so later ones are cut without another log entry.
        firstCycleId_ = id;
        zk::CurrentAppServices().LogError(
            zkx::texts::dravik_document::FormulaCycle.Format1(zk::FormatWide(L"0x%08X", id)));
    }
    return false;
}

int32_t DravikDependentParameters::GetActiveDataSet() const
{
    // A positive active data set wins over the selection; the selection counts only as 1 or 2, and
    // 0 means that no data set is known.
    const int32_t active = document_.Values().GetLong(kActiveDataSetId, zkx::kValueKey, 0);
    if (active > 0)
        return active;
    const int32_t selected = document_.Values().GetLong(kDataSetSelectionId, zkx::kValueKey, 0);
    return selected == 1 || selected == 2 ? selected : 0;
}

NativeID DravikDependentParameters::GetSetpointId() const
{
    // The limits and scales of the setpoint go to whichever of the two ids the document uses, so
    // the remote one must exist before the frequency rules run.
    return document_.Values().HasParameter(kRemoteSetpointId) ? kRemoteSetpointId : kSetpointId;
}

// A value still marked as modified moves no limits or scales; the rules below return early for it.
bool DravikDependentParameters::IsSettled(NativeID id) const
{
    return !document_.Values().IsPropertyModified(id, zkx::kValueKey);
}

// Runs the rule for one id and then the formulas that read it. Rules call Refresh on the
// parameters they change, which comes back here, so a change travels down the chain depth first.
// updatePath_ spans the whole recursion and must be balanced on each way out after the push.
void DravikDependentParameters::UpdateDependentParameters(NativeID id)
{
    if (!document_.Formulas().MayEnter(updatePath_, id))
        return;
    updatePath_.push_back(id);
    document_.Editing().UpdateBasicParameters(id);
    if (IsCharacterId(id))
        document_.Editing().JoinCharacterText();
    else
        ApplyRule(id);
    // Formulas come after the rule, so they read values the rule has already adjusted.
    if (HasDependents(document_.GetParameters(), id))
        document_.Formulas().EvaluateFormulas(id);
    // Only the chain leading here is barred, so a parameter that is finished can be updated again
    // from another branch.
    updatePath_.pop_back();
}

// Dependents are brought up to date before the listeners of id hear of the change.
void DravikDependentParameters::Refresh(NativeID id)
{
    UpdateDependentParameters(id);
    document_.Listeners().NotifyValueListeners(id);
}

// Passes no observer, so nobody is told of the new scale here; callers follow up with Refresh.
void DravikDependentParameters::SetScale(NativeID id, double lo, double hi)
{
    document_.GetDravikParameters().SetProperty(id, names::kScaleLo, lo, PropertySetMode::kCreateOrStore, nullptr);
    document_.GetDravikParameters().SetProperty(id, names::kScaleHi, hi, PropertySetMode::kCreateOrStore, nullptr);
}

void DravikDependentParameters::ApplyRule(NativeID id)
{
    // Analog inputs are looked up by table first; an id found there never reaches the switch, even
    // when its value is unsettled or the board lacks the input.
    if (const AnalogInputOfParameter input = AnalogInputOf(id); input.ids != nullptr) {
        if (IsSettled(id) && (input.boards == 0 || ZIV::HasApplBoardFeature(document_.ConnectSequence().GetApplBoardType(), input.boards)))
            UpdateAnalogInput(id, input.ids->value, input.ids->raw, input.ids->rawFloat);
        return;
    }
    switch (id) {
    case zkx::kMinimumFrequencyId:
        if (IsSettled(id))
            ApplyMinimumFrequency(document_.Values().GetDouble(id, zkx::kValueKey, 0.0));
        return;
    case kMaxFrequencyId:
        // A missing or zero maximum counts as 50; a bound of 0 would clamp any setpoint to 0.
        if (IsSettled(id))
            ApplyMaxFrequency(NonZeroOr(document_.Values().GetDouble(id, zkx::kValueKey, 50.0), 50.0));
        return;
    case kMotorTypeId: {
        // A follower that is absent or 0 is left alone, so this rule never gives it its first
        // value.
        if (!IsSettled(id) || document_.Values().GetLong(kMotorTypeFollowerId, zkx::kValueKey, 0) == 0)
            return;
        // Mode 1 sets the follower to 100 and mode 2 to 200; other modes change nothing.
        const int32_t mode = document_.Values().GetLong(id, zkx::kValueKey, 0);
        // Set locally and marked modified: only a write the user starts sends it.
        if (mode == 1 || mode == 2)
            document_.Editing().SetParameterValue(kMotorTypeFollowerId, zkx::kValueKey, mode * 100, false, nullptr, -1);
        return;
    }
    case kRatedPowerId: {
        if (!IsSettled(id))
            return;
        // A rated power of 5.5 gives a scale of -11 to 11, a missing one -2 to 2, and a zero one
        // -10 to 10.
        const double v = NonZeroOr(2.0 * document_.Values().GetDouble(id, zkx::kValueKey, 1.0), 10.0);
        for (const NativeID scaled : kScaledByRatedPowerIds) {
            SetScale(scaled, -v, v);
            Refresh(scaled);
        }
        // The speed scale is derived from power and speed together, so a change of either has to
        // redo it.
        ApplySpeedScale();
        return;
    }
    case kRatedSpeedId:
        if (IsSettled(id))
            ApplySpeedScale();
        return;
    case kRatedCurrentId: {
        if (!IsSettled(id))
            return;
        // A rated current of 8 gives a scale of 0 to 12. The lower end is 0 here, unlike the power
        // scales, which run both ways.
        const double v = NonZeroOr(1.5 * document_.Values().GetDouble(id, zkx::kValueKey, 1.0), 10.0);
        for (const NativeID scaled : kScaledByRatedCurrentIds) {
            SetScale(scaled, 0.0, v);
            Refresh(scaled);
        }
        return;
    }
    case kRatedVoltageId:
        if (!IsSettled(id))
            return;
        // The range is fixed; the rated voltage only triggers the rule and does not enter the
        // numbers.
        SetScale(kMotorVoltageId, 0.0, 500.0);
        Refresh(kMotorVoltageId);
        return;
    case kDataSetSelectionId:
        if (!document_.Values().HasDataSetSelection() || !document_.Ids().HasFeatureBit(10))
            return;
        if (!document_.Values().HasParameter(kActiveDataSetId))
            document_.Editing().CreateParameterFromTable(ZIV::kGroupDword, 194, false);
        // GetActiveDataSet prefers this value to the selection, so a settled change of the
        // selection has to ask the drive for it again.
        document_.Drive().RequestValue(kActiveDataSetId);
        return;
    default: return;
    }
}

// A minimum of 5 stores -5 as the negative and 5 as the positive bound of the setpoint.
void DravikDependentParameters::ApplyMinimumFrequency(double frequency)
{
    const NativeID setpoint = GetSetpointId();
    document_.GetDravikParameters().SetProperty(setpoint, names::kMinValueNeg, -frequency, PropertySetMode::kCreateOrStore, nullptr);
    document_.GetDravikParameters().SetProperty(setpoint, names::kMinValuePos, frequency, PropertySetMode::kCreateOrStore, nullptr);
    Refresh(setpoint);
}

// The new limits are stored first, then the setpoint is brought inside them and refreshed, and
// only then may it be sent, so what goes out already respects the maximum.
void DravikDependentParameters::ApplyMaxFrequency(double frequency)
{
    const NativeID setpoint = GetSetpointId();
    document_.GetDravikParameters().SetProperty(setpoint, names::kLimitLo, -frequency, PropertySetMode::kCreateOrStore, nullptr);
    document_.GetDravikParameters().SetProperty(setpoint, names::kLimitHi, frequency, PropertySetMode::kCreateOrStore, nullptr);
    // A setpoint that has no value yet gets none here.
    if (document_.Values().HasProperty(setpoint, zkx::kValueKey)) {
        // std::clamp needs its lower bound not above the upper one, which a negative frequency
        // would break without fabs.
        const double bound = std::fabs(frequency);
        const double value = document_.Values().GetDouble(setpoint, zkx::kValueKey, 0.0);
        // With a maximum of 50, a setpoint of 60 becomes 50 and one of -60 becomes -50; a value
        // within the bounds is not stored again.
        const double clamped = std::clamp(value, -bound, bound);
        if (clamped != value)
            document_.GetDravikParameters().SetProperty(setpoint, zkx::kValueKey, clamped, PropertySetMode::kCreateOrStore, nullptr);
    }
    Refresh(setpoint);
    // A value read from the drive never writes to it by itself: only a
    // remote setpoint the user took over is sent again.
    if (document_.Values().GetBool(kRemoteSetpointId, names::kManualOverride, false))
        document_.Drive().SendRemoteSetpoint(zkx::kNoReplyTarget);
    SetScale(kScaledByMaxFrequencyId, -frequency, frequency);
    Refresh(kScaledByMaxFrequencyId);
}

void DravikDependentParameters::ApplySpeedScale()
{
    // The factor 6.28 / 60 turns revolutions per minute into radians per second: 1500 gives 157.
    const double w = document_.Values().GetDouble(kRatedSpeedId, zkx::kValueKey, 1.0) * 6.28 / 60.0;
    const double a = document_.Values().GetDouble(kRatedPowerId, zkx::kValueKey, 1.0);
    // One and a half times power over angular speed: power 3140 at w = 157 gives 4710 / 157 = 30,
    // so the scale runs from -30 to 30. A speed that is not positive would spoil the division and
    // yields 50, as does a zero power.
    const double x = w > 0.0 ? NonZeroOr(1.5 * a / w, 50.0) : 50.0;
    SetScale(kSpeedScaleId, -x, x);
    Refresh(kSpeedScaleId);
}

// The order matters: ConfigureAnalogValue stores slope and intercept, the kept raw readings are
// then decoded again, and the scale of the value is computed last from the stored slope and
// intercept.
void DravikDependentParameters::UpdateAnalogInput(NativeID trigger, NativeID value, NativeID raw, NativeID raw2)
{
    // Gathers the ids touched by the next steps so that they can be marked and announced together
    // instead of one by one.
    zkx::ModifiedOrCreatedCollector collector;
    document_.Editing().UpdateAnalogInputScaling(trigger, &collector);
    ConfigureAnalogValue(value, &collector);
    if (document_.Values().HasProperty(raw, names::kUnscaledValue)) {
        // Passes the stored unscaled readings through the decoder again, so the values follow the
        // new scaling without another read from the drive. The second id may lack a reading and is
        // then skipped.
        for (const NativeID id : {raw, raw2}) {
            if (document_.Values().HasProperty(id, names::kUnscaledValue))
                DravikValueDecoder(document_.GetDravikParameters())
                    .ApplyScaledValue(document_.Values().GetDouble(id, names::kUnscaledValue, 0.0), id, &collector);
        }
        for (const NativeID id : collector.GetIds())
            document_.GetDravikParameters().MarkObject(id);
        document_.Listeners().NotifyValueListenersForIds(collector.GetIds());
        document_.Listeners().NotifyValueListeners(zkx::document_notification::kScalingOrLimits);
    }
    const bool current = document_.Values().GetLong(trigger, zkx::kValueKey, 0) == 2;
    for (const NativeID id : {raw, raw2}) {
        SetScale(id, current ? 0.0 : -10.0, current ? 20.0 : 10.0);
        Refresh(id);
    }
    const double slope = document_.Values().GetDouble(value, names::kPhysSlop, 0.0);
    const double y0 = document_.Values().GetDouble(value, names::kPhysYintercept, 0.0);
    const double lo = document_.Values().GetDouble(value, names::kLimitLo, 0.0);
    // The scale spans inputs from -10 to 10. With slope 6.25 and intercept -12.5 the lower end is
    // -75 and the upper end 50.
    const double scaleLo = y0 - 10.0 * slope;
    // An input range that starts above zero pulls a negative lower end up to 0: with a lower limit
    // of 2, the scale of the example is 0 to 50.
    SetScale(value, lo > 0.0 && scaleLo < 0.0 ? 0.0 : scaleLo, y0 + 10.0 * slope);
    Refresh(value);
}

// Derives unit, decimals and the straight line from input to physical value for one analog value,
// and stores them on it. Returns false, with nothing changed, when id is not the value of an
// analog input.
bool DravikDependentParameters::ConfigureAnalogValue(NativeID id, zkx::ParameterObjectObserver* observer)
{
    const auto row = std::find_if(std::begin(zkx::kAnalogInputs), std::end(zkx::kAnalogInputs),
                                  [id](const zkx::AnalogInputIds& input) { return input.value == id; });
    if (row == std::end(zkx::kAnalogInputs))
        return false;
    // The line follows the active data set: set 2 reads the second values, while 1 and an unknown
    // set read the first.
    const std::wstring_view key = GetActiveDataSet() == 2 ? zkx::ParameterAttributeNames::kValue2 : zkx::kValueKey;
    const DravikParameterObjectVector& parameters = document_.GetDravikParameters();
    const std::wstring unit = zkx::GetValueText(parameters, row->selection, key, std::wstring());
    // The units of both data sets are needed besides the active one, as the range ends below carry
    // a value for each set.
    const std::wstring unit1 = zkx::GetValueText(parameters, row->selection, zkx::kValueKey, std::wstring());
    const std::wstring unit2 = zkx::GetValueText(parameters, row->selection, names::kValue2, std::wstring());
    const double y0 = document_.Values().GetDouble(row->rangeLow, key, 0.0);
    const double y1 = document_.Values().GetDouble(row->rangeHigh, key, 10.0);
    // The factor 0.1 brings the input ends from a scale of 100 to one of 10: 20 and 100 become 2
    // and 10.
    const double x0 = 0.1 * document_.Values().GetDouble(row->inputLow, key, 0.0);
    const double x1 = 0.1 * document_.Values().GetDouble(row->inputHigh, key, 100.0);
    // Equal input ends would divide by zero, so they get slope 1. Otherwise, inputs 2 to 10 mapped
    // to 0 to 50 give 50 / 8 = 6.25.
    const double slope = zk::IsEqualWithTolerance(x0, x1, std::ldexp(1.0, -23), std::ldexp(1.0, -126))
                             ? 1.0
                             : (y1 - y0) / (x1 - x0);
    // Taken from the upper point, so the line passes through (x1, y1) even with the substitute
    // slope: 50 - 6.25 * 10 = -12.5.
    const double intercept = y1 - slope * x1;
    document_.GetDravikParameters().Create(id, observer);
    // Unlike SetScale, this reports each change to the caller's observer.
    const auto set = [&](NativeID target, std::wstring_view property, const zk::VariantValue& v) {
        document_.GetDravikParameters().SetProperty(target, property, v, PropertySetMode::kCreateOrStore, observer);
    };
    set(id, zkx::kUnitKey, unit);
    set(id, zkx::kPrecKey, PrecisionOf(x1, y1));
    set(id, names::kPhysSlop, slope);
    set(id, names::kPhysYintercept, intercept);
    set(id, names::kLimitLo, x0);
    for (const NativeID scaled : {row->rangeLow, row->rangeHigh}) {
        set(scaled, zkx::kUnitKey, unit1);
        set(scaled, names::kUnit2, unit2);
    }
    return true;
}

// Adds the control values with neutral starting values, zero or false, and then runs the rules
// whose results depend on them.
void DravikDependentParameters::CreateControlParameters()
{
    for (const ZIV::ControlValueId& control : ZIV::ControlValueIds()) {
        document_.Editing().AddParameterWithValue(control.reference, control.id,
                              control.analog ? zk::VariantValue(0.0) : zk::VariantValue(false));
    }
    // Drives from this size on take a remote setpoint and a remote start.
    if (document_.Values().GetULong(kCommandSourceId, names::kLimitHi, 0) >= 14) {
        // From here on GetSetpointId picks the remote setpoint, so the rules at the end set their
        // limits on it.
        document_.Editing().AddParameterWithValue(0, kRemoteSetpointId, 0.0);
        document_.Editing().AddParameterWithValue(0, kRemoteOnOffId, false);
    } else {
        document_.Editing().AddParameterWithValue(0, kSetpointId, 0.0);
    }
    document_.Editing().AddParameterWithValue(0, kSwitchOffId, false);
    // Has to come last: the frequency rules write limits and scale to the setpoint added above.
    for (const NativeID id : {zkx::kMinimumFrequencyId, kMaxFrequencyId, zkx::kAnalogInputs[0].type,
                              zkx::kAnalogInputs[1].type, zkx::kAnalogInputs[2].type})
        UpdateDependentParameters(id);
}

void DravikFormulas::ClearFormulas()
{
    // The entries point at calculators that formulas_ owns, so they go first.
    formulaEntries_.clear();
    formulas_.clear();
}

// Rebuilds all formulas from the objects' texts, replacing the earlier set, and loads the spline
// points that formulas are evaluated with.
void DravikFormulas::CompileFormulas()
{
    ClearFormulas();
    const DravikParameterObjectVector& parameters = document_.GetDravikParameters();
    for (int i = 0; i < parameters.GetCount(); ++i) {
        const NativeID id = parameters.GetIdAt(i);
        if (document_.Values().HasProperty(id, names::kFormula)) {
            std::wstring text = document_.Values().GetString(id, names::kFormula, std::wstring());
            const std::wstring own = zk::FormatWide(L"0x%x", id);
            // A double mark stands for the object's own id and must be replaced before the single
            // one, which would turn it into "0x0x". For id 0x20101, "## #20102" becomes "0x20101
            // #20102" here and "0x20101 0x20102" after the next loop.
            for (size_t at = text.find(L"##"); at != std::wstring::npos; at = text.find(L"##", at + own.size()))
                text.replace(at, 2, own);
            for (size_t at = text.find(L'#'); at != std::wstring::npos; at = text.find(L'#', at + 2))
                text.replace(at, 1, L"0x");
            AddFormula(text, id);
        }
        if (document_.Values().HasProperty(id, names::kSplineDataPoints) && zkx::NativeIdGroup(id) != ZIV::kGroupCurve)
            zk::SetSplinePoints(splines_,
                                document_.Values().GetULong(id, names::kSplineIndex, std::numeric_limits<uint32_t>::max()),
                                document_.Values().GetString(id, names::kSplineDataPoints, std::wstring()));
    }
}

// Compiles one formula and registers it under each parameter it reads. A text that does not parse,
// or that reads no parameter, is dropped without a trace in the lists.
void DravikFormulas::AddFormula(const std::wstring& text, NativeID ownId)
{
    auto calculator = std::make_unique<zk::RPNCalculator>();
    zkx::ParameterObjectRPNCalcVar& variables = document_.Templates().GetCalcVariables();
    DravikParameterObjectVector& parameters = document_.GetDravikParameters();
    std::vector<uint32_t> indices;
    if (calculator->Parse(zk::WideToUtf8(text).c_str(), &variables))
        calculator->GetReadVariables(indices);
    if (indices.empty())
        return;
    std::wstring requestIds;
    for (const uint32_t index : indices) {
        const NativeID input = variables.GetVariableId(index);
        // The bare pointer stays good after the calculator moves into formulas_ below, since
        // moving a unique_ptr leaves the object where it is.
        formulaEntries_.push_back({input, calculator.get()});
        // This is the flag HasDependents looks for; without it an edit of the input would never
        // reach EvaluateFormulas.
        parameters.SetProperty(input, names::kHasDependent, true, PropertySetMode::kCreateOrStore, nullptr);
        calculator->Evaluate(&variables, &splines_);
        // Only inputs that are device values are listed, in decimal and separated by bars: 0x20101
        // and 0x20102 give "131329|131330".
        if (ZIV::IsDeviceValueId(input))
            requestIds += (requestIds.empty() ? L"" : L"|") + std::to_wstring(input);
    }
    if (!requestIds.empty())
        parameters.SetProperty(ownId, names::kRequestIds, requestIds, PropertySetMode::kCreateOrStore, nullptr);
    formulas_.push_back({ownId, std::move(calculator)});
}

void DravikFormulas::EvaluateFormulas(NativeID id)
{
    zkx::ParameterObjectRPNCalcVar& variables = document_.Templates().GetCalcVariables();
    // Collected first, so the walk over formulaEntries_ is over before listeners and further
    // updates run. The pointers hold only while nothing called from the loop below clears or
    // recompiles the formulas.
    std::vector<zk::RPNCalculator*> due;
    for (const FormulaEntry& entry : formulaEntries_) {
        if (entry.inputId == id)
            due.push_back(entry.formula);
    }
    for (zk::RPNCalculator* formula : due) {
        formula->Evaluate(&variables, &splines_);
        // The targets are known from the calculator itself; each is marked and announced, and its
        // own dependents follow if other formulas read it.
        std::vector<uint32_t> written;
        formula->GetWrittenVariables(written);
        for (const uint32_t index : written) {
            const NativeID target = variables.GetVariableId(index);
            document_.GetDravikParameters().MarkObject(target);
            document_.Listeners().NotifyValueListeners(target);
            if (HasDependents(document_.GetParameters(), target))
                document_.Features().UpdateDependentParameters(target);
        }
    }
}

// Lists each compiled formula with the ids it reads, found by comparing calculator addresses, in
// the order AddFormula registered them.
std::vector<DravikFormulas::FormulaSummary> DravikFormulas::GetFormulaSummaries() const
{
    std::vector<FormulaSummary> summaries;
    for (const CompiledFormula& compiled : formulas_) {
        FormulaSummary summary{compiled.ownId, {}};
        for (const FormulaEntry& entry : formulaEntries_) {
            if (entry.formula == compiled.calculator.get())
                summary.reads.push_back(entry.inputId);
        }
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

} // namespace dravik
