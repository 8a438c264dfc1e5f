#include "internal_signals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dravik_emu {
namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr double kThirdTurn = kFullTurn / 3;
// The DC link's ripple from the six-pulse rectifier on 50 Hz mains.
constexpr double kRippleHz = 300;
constexpr double kRippleShare = 0.009;

enum InternalSignal : int32_t {
    kUAlpha,
    kUBeta,
    kIAlpha,
    kIBeta,
    kUDirect,
    kUQuadrature,
    kDirectCurrent,
    kQuadratureCurrent,
    kDcVoltage,
    kMotorCurrent,
    kSetDirectCurrent,
    kSetQuadratureCurrent,
    kPhaseCurrentU,
    kPhaseCurrentV,
    kPhaseCurrentW,
    kFluxAngle,
    kEncoderAngle,
    kAnisotropyAngle,
    kSetTorque,
    kFieldWeakeningD,
    kFieldWeakeningQ,
    kCompareU,
    kCompareV,
    kCompareW,
    kUDirect2,
    kUQuadrature2,
    kSetDirectCurrent2,
    kVoltageVectorLength,
    kSetAngularSpeed,
    kAngularSpeed,
    kTestVariable,
    kSupplyVoltage,
    kTorqueFromVoltageController,
};

// The quantities every signal is made of, at one moment.
struct Vectors {
    double angle = 0;      // electrical, of the stator voltage
    double lag = 0;        // of the current behind the voltage
    double voltsPeak = 0;  // per phase
    double ampsPeak = 0;
    double dcLink = 0;
    double modulation = 0; // peak phase voltage over half the DC link
};

Vectors VectorsAt(const DriveSignals& s, double seconds)
{
    Vectors v;
    v.angle = std::fmod(kFullTurn * s.outputHz * seconds, kFullTurn);
    v.lag = s.cosPhi > 0 && s.cosPhi <= 1 ? std::acos(s.cosPhi) : 0;
    v.voltsPeak = s.outputVolts * std::numbers::sqrt2 / std::numbers::sqrt3;
    v.ampsPeak = s.motorAmps * std::numbers::sqrt2;
    v.dcLink = s.dcLinkVolts * (1 + kRippleShare * std::sin(kFullTurn * kRippleHz * seconds));
    v.modulation = s.dcLinkVolts > 0 ? v.voltsPeak / (s.dcLinkVolts / 2) : 0;
    return v;
}

double PhaseCurrent(const Vectors& v, int phase)
{
    return v.ampsPeak * std::cos(v.angle - v.lag - phase * kThirdTurn);
}

double CompareValue(const Vectors& v, int phase)
{
    return std::clamp(0.5 + 0.5 * v.modulation * std::cos(v.angle - phase * kThirdTurn), 0.0, 1.0);
}

double AngularSpeed(double rpm)
{
    return rpm * kFullTurn / 60;
}

double Value(const DriveSignals& s, int32_t signal, double seconds)
{
    const Vectors v = VectorsAt(s, seconds);
    // The voltage lies on the q axis of the rotor flux; the current's share
    // on the d axis magnetises the motor.
    const double directAmps = v.ampsPeak * std::sin(v.lag);
    const double quadratureAmps = v.ampsPeak * std::cos(v.lag);
    switch (signal) {
    case kUAlpha: return v.voltsPeak * std::cos(v.angle);
    case kUBeta: return v.voltsPeak * std::sin(v.angle);
    case kIAlpha: return PhaseCurrent(v, 0);
    case kIBeta: return v.ampsPeak * std::sin(v.angle - v.lag);
    case kUDirect:
    case kUDirect2: return 0;
    case kUQuadrature:
    case kUQuadrature2: return v.voltsPeak;
    case kDirectCurrent:
    case kSetDirectCurrent:
    case kSetDirectCurrent2: return directAmps;
    case kQuadratureCurrent:
    case kSetQuadratureCurrent: return quadratureAmps;
    case kDcVoltage: return v.dcLink;
    case kMotorCurrent: return s.motorAmps;
    case kPhaseCurrentU: return PhaseCurrent(v, 0);
    case kPhaseCurrentV: return PhaseCurrent(v, 1);
    case kPhaseCurrentW: return PhaseCurrent(v, 2);
    case kFluxAngle: return v.angle;
    case kEncoderAngle: return std::fmod(AngularSpeed(s.speedRpm) * seconds, kFullTurn);
    case kSetTorque:
    case kTorqueFromVoltageController: return s.torqueNm;
    case kCompareU: return CompareValue(v, 0);
    case kCompareV: return CompareValue(v, 1);
    case kCompareW: return CompareValue(v, 2);
    case kVoltageVectorLength: return s.dcLinkVolts > 0 ? v.voltsPeak / (s.dcLinkVolts / std::numbers::sqrt3) : 0;
    case kSetAngularSpeed: return s.polePairs > 0 ? kFullTurn * s.setpointHz / s.polePairs : 0;
    case kAngularSpeed: return AngularSpeed(s.speedRpm);
    case kSupplyVoltage: return s.mainsVolts;
    // An induction motor has no anisotropy, and below its rated speed no
    // field weakening.
    case kAnisotropyAngle:
    case kFieldWeakeningD:
    case kFieldWeakeningQ:
    case kTestVariable:
    default: return 0;
    }
}

} // namespace

float InternalSignalValue(const DriveSignals& signals, int32_t signal, double seconds)
{
    return static_cast<float>(Value(signals, signal, seconds));
}

} // namespace dravik_emu
