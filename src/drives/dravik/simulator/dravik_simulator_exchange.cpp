/*
 * Swaps data between a document and the simulated drive in alternating locked and unlocked steps.
 * The motor data is copied out under the mutex, overlaid with the document's values without it,
 * then applied under it again, and the simulated values are computed in that same locked step.
 * Writing them back, marking the touched ids and building the new image happen unlocked; only the
 * final move of the image takes the mutex once more.
 */
#include "drives/dravik/simulator/dravik_simulator.h"

#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/link/dravik_ids.h"
#include "drives/dravik/simulator/dravik_simulator_ids.h"
#include "drives/dravik/simulator/dravik_simulator_math.h"
#include "model/modified_or_created_collector.h"
#include "model/parameter_attribute_names.h"

#include <cmath>
#include <optional>
#include <utility>

namespace dravik {

namespace {

using zkx::NativeID;
namespace Names = zkx::ParameterAttributeNames;

// Beyond this the search would only spin on nonsense motor data.
constexpr int kMaxPolePairs = 100;

// 2 * pi / 60, which turns revolutions per minute into radians per second.
constexpr double kRadiansPerSecondPerRpm = 0.10471975511965978;

} // namespace

// Working copy that crosses the unlocked stretch between the two locked steps. It holds doubles as
// read; ApplyMotorData narrows them to finite floats.
struct DravikSimulator::MotorData {
    double ratedVoltage = 0;
    double ratedCurrent = 0;
    double ratedPower = 0;
    double ratedFrequency = 0;
    double ratedSpeed = 0;
    double cosPhi = 0;
    double motorType = 0;
    double windingLoss = 0;
    double maxFrequency = 0;
    bool remote = false;
    bool run = false;
    // Curves 0 to 2 as the document has them; none where it has no points.
    std::array<std::optional<zk::SplineTable>, 3> curves;
    // Percent of the maximum frequency. Empty unless remote control is on, and then the drive's
    // setpoint is left alone.
    std::optional<double> setpoint;
};

void DravikSimulator::ExchangeWithVector(DravikParameterObjectVector& vector)
{
    zkx::ModifiedOrCreatedCollector collector;
    MotorData data;
    {
        // The drive's present values serve as fallbacks for the reads below.
        const std::lock_guard lock(mutex_);
        data.ratedVoltage = ratedVoltage_;
        data.ratedCurrent = ratedCurrent_;
        data.ratedPower = ratedPower_;
        data.ratedFrequency = ratedFrequency_;
        data.ratedSpeed = ratedSpeed_;
        data.cosPhi = cosPhi_;
        data.motorType = motorType_;
        data.windingLoss = windingLoss_;
        data.maxFrequency = maxFrequency_;
        data.remote = remote_;
        data.run = run_;
    }
    // The document's observers may call back into the simulator: it is read
    // and written without the lock.
    const auto read = [&](NativeID id, double& field) { field = vector.GetDouble(id, zkx::kValueKey, field); };
    read(kRatedVoltageId, data.ratedVoltage);
    read(kRatedCurrentId, data.ratedCurrent);
    read(kRatedPowerId, data.ratedPower);
    read(kRatedFrequencyId, data.ratedFrequency);
    read(kRatedSpeedId, data.ratedSpeed);
    read(kCosPhiId, data.cosPhi);
    read(kMotorTypeId, data.motorType);
    read(kWindingLossId, data.windingLoss);
    data.remote = vector.GetBool(kSetpointId, Names::kManualOverride, data.remote);
    // Read second, with the setpoint's flag as fallback, so the on/off parameter has the last word
    // on remote control. The run command below follows the same pattern.
    data.remote = vector.GetBool(kRemoteOnOffId, Names::kManualOverride, data.remote);
    data.run = vector.GetBool(kSetpointId, Names::kSpcIsStarted, data.run);
    data.run = vector.GetBool(kRemoteOnOffId, zkx::kValueKey, data.run);
    read(kMaxFrequencyId, data.maxFrequency);
    for (uint32_t k = 0; k < data.curves.size(); ++k) {
        const NativeID id = kFirstCurveId + k;
        if (!vector.HasProperty(id, Names::kSplineDataPoints))
            continue;
        // A text that does not parse leaves the curve as it was.
        zk::SplineTable curve;
        if (curve.SetPoints(vector.GetString(id, Names::kSplineDataPoints, L"")))
            data.curves[k] = std::move(curve);
    }
    // 0 stands for no remote setpoint and later suppresses the marking.
    NativeID setpointId = 0;
    if (data.remote) {
        setpointId = vector.Contains(kRemoteSetpointId) ? kRemoteSetpointId : kSetpointId;
        // The value as a share of its own upper limit: 30 with a limit of 60 gives 50 percent.
        data.setpoint = Quotient(vector.GetDouble(setpointId, zkx::kValueKey, 0) * 100,
                                 vector.GetDouble(setpointId, Names::kLimitHi, 0));
    }

    std::array<float, std::size(kSimulatedValues)> values{};
    uint32_t state = 0;
    {
        const std::lock_guard lock(mutex_);
        // One instant serves the motor data and the readings, so the values written back belong
        // together and already reflect the new data.
        const uint64_t now = Now();
        ApplyMotorData(std::move(data), now);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = FiniteFloat(SimulatedValue(kSimulatedValues[i].second, now));
        state = state_;
    }

    // The setpoint is only read here, so it is reported by hand to be marked along with the
    // written ids.
    if (setpointId != 0)
        collector.OnChanged(setpointId, nullptr);
    constexpr auto mode = zk::PropertySetMode::kStoreIfPresent;
    for (size_t i = 0; i < values.size(); ++i)
        vector.SetProperty(kSimulatedValues[i].first, zkx::kValueKey, values[i], mode, &collector);
    vector.SetProperty(kDriveStateId, zkx::kValueKey, state, mode, &collector);
    for (NativeID id : kSimulatorZeroIds)
        vector.SetProperty(id, zkx::kValueKey, uint32_t{0}, mode, &collector);
    const std::vector<NativeID> ids = collector.GetIds();
    vector.MarkAll(&ids);

    // Built after the writes above, so that it is taken from a document already holding the new
    // simulated values.
    DravikSimulatorImage image;
    image.TakeFrom(vector);
    const std::lock_guard lock(mutex_);
    image_ = std::move(image);
}

void DravikSimulator::ApplyMotorData(MotorData&& data, uint64_t now)
{
    ratedVoltage_ = FiniteFloat(data.ratedVoltage);
    ratedCurrent_ = FiniteFloat(data.ratedCurrent);
    ratedPower_ = FiniteFloat(data.ratedPower);
    ratedFrequency_ = FiniteFloat(data.ratedFrequency);
    ratedSpeed_ = FiniteFloat(data.ratedSpeed);
    cosPhi_ = FiniteFloat(data.cosPhi);
    motorType_ = FiniteFloat(data.motorType);
    windingLoss_ = FiniteFloat(data.windingLoss);
    SetRemoteLocked(data.remote, now);
    SetRunLocked(data.run, now);

    const double fN = ratedFrequency_;
    const double nN = ratedSpeed_;
    const double iN = ratedCurrent_;
    const double uN = ratedVoltage_;
    const double pN = ratedPower_;
    int polePairs = 1;
    // Finds the largest pole pair count whose synchronous speed still lies above the rated speed.
    // At 50 Hz and 1450 rpm, 2 * 1450 / 60 = 48.3 is below 50 but 3 * 1450 / 60 = 72.5 is not,
    // giving 2. A ratio of 12 or more skips the search and keeps 1.
    if (fN < nN * 12 / 60) {
        while (polePairs < kMaxPolePairs && fN > (polePairs + 1) * nN / 60)
            ++polePairs;
    }
    polePairs_ = static_cast<float>(polePairs);
    double activeCurrent = iN;
    double magnetisingCurrent = 0;
    // Other motor types treat the whole rated current as active and keep the previous boost_.
    if (motorType_ == 1) {
        const double apparentPower = Quotient(fN, nN * polePairs / 60) * pN * 1.1;
        // Averages two estimates of the active current, one from power and slip, one from cosPhi.
        // With 4000 W, 400 V, 8.5 A, cosPhi 0.8 and the speeds above, they are 6.57 and 6.8, so
        // 6.69 is active and about 5.25 magnetising.
        activeCurrent = 0.5 * Quotient(apparentPower, std::sqrt(3.0) * uN) + 0.5 * cosPhi_ * iN;
        // A rated current below the active one leaves no magnetising part.
        const double square = iN * iN - activeCurrent * activeCurrent;
        magnetisingCurrent = square > 0 ? std::sqrt(square) : 0.0;
        boost_ = FiniteFloat(uN / 100);
    }
    activeCurrent_ = FiniteFloat(activeCurrent);
    magnetisingCurrent_ = FiniteFloat(magnetisingCurrent);
    // Power over angular speed: 4000 W at 1450 rpm gives about 26.3 Nm.
    ratedTorque_ = FiniteFloat(Quotient(pN, nN * kRadiansPerSecondPerRpm));
    maxFrequency_ = FiniteFloat(data.maxFrequency);

    for (size_t k = 0; k < data.curves.size(); ++k) {
        if (data.curves[k])
            curves_[k] = std::move(*data.curves[k]);
    }
    // Stays after the store to maxFrequency_, since the percentage refers to it.
    if (data.setpoint)
        SetSetpointLocked(*data.setpoint, now);
}

} // namespace dravik
