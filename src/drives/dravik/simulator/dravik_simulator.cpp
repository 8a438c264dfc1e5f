/*
 * Imitates a drive and its motor well enough to answer reads of values, scope channels, analog
 * signals and stored records. A timer drives a phase cycle that only changes state_, phase_ and
 * the target; speed and the figures built on it are worked out from the clock when somebody asks.
 * GetSpeed turns the time since stateStart_ into a point on the ramp, Derive builds torque,
 * current and power on that speed, and the table, scope and analog readers build on both. Public
 * methods take mutex_, while the helpers they call, among them those ending in Locked, expect it
 * to be held already. The first AddUser resets the model and starts the timer.
 */
#include "drives/dravik/simulator/dravik_simulator.h"

#include "drives/common/byte_order.h"
#include "drives/dravik/simulator/dravik_simulator_math.h"

#include <wx/timer.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace dravik {

namespace {

// Clock readings count units of 100 ns, so ramp rates are frequency per such unit.
constexpr double kTicksPerSecond = 1e7;
constexpr double kTwoPi = 6.2831853;
constexpr double kSqrt3 = 1.7320508075688772;
// The ramp rate (frequency per 100 ns) of 50 Hz over 3 s, at which a ramp
// adds a tenth of the rated torque.
constexpr double kReferenceRampRate = 1.666e-6;

// RunHandler compares these waits with the time since stateStart_. The settle time is added to the
// ramp time, so that the drive stays at its target for a while before the next phase.
constexpr uint32_t kInitialWaitMs = 2000;
constexpr uint32_t kStandstillWaitMs = 1000;
constexpr uint32_t kStartWaitMs = 1000;
constexpr uint32_t kSettleMs = 1000;

// The analog curves' overrides by stimulation: mask bit, answer offset, the
// offset in block A of the value that replaces it.
struct AnalogOverride {
    uint32_t bit;
    size_t answerOffset;
    size_t blockOffset;
};
constexpr AnalogOverride kAnalogOverrides[] = {{5, 0, 8}, {6, 4, 12}, {7, 16, 16}};
constexpr uint32_t kAnalogOutputOverrideBit = 20;

// The value tables the drive computes: its measurements (73 to 107), then
// further quantities of the same motor model that the drive's value list
// shows. Powers are in the unit of the rated power, temperatures in degrees
// Celsius.
enum SimulatedTable : uint16_t {
    kOutputFrequencyTable = 73,
    kMotorVoltageTable = 74,
    kMotorCurrentTable = 75,
    kTemperature1Table = 76,
    kDcLinkVoltageTable = 77,
    kTargetTable = 78,
    kMainsVoltageTable = 96,
    kElectricalPowerTable = 97,
    kDcLinkCurrentTable = 98,
    kMechanicalPowerTable = 100,
    kTorqueTable = 101,
    kTemperature2Table = 102,
    kRampOutputTable = 104,
    kStoredValue1Table = 106,
    kStoredValue2Table = 107,
    // Rotor speed and the speed the target frequency gives, in rpm.
    kMotorSpeedTable = 228,
    kSpeedSetpointTable = 229,
    // Torque, current and electrical power in percent of the rated values.
    kTorquePercentTable = 150,
    kLoadPercentTable = 151,
    kPowerPercentTable = 198,
    // The output frequency less the rotor's electrical frequency.
    kSlipTable = 184,
    kVoltageUVTable = 166,
    kVoltageVWTable = 167,
    kVoltageWUTable = 168,
    kCurrentUTable = 170,
    kCurrentVTable = 171,
    kCurrentWTable = 172,
    // The two parts of the motor current.
    kFieldCurrentTable = 137,
    kTorqueCurrentTable = 140,
    // The supply side: what the rectifier draws, and what a braking motor
    // feeds back.
    kMainsCurrentTable = 120,
    kBrakePowerTable = 126,
    // The motor's powers: reactive, apparent, the shaft's share of the
    // electrical in percent, and the power factor.
    kReactivePowerTable = 127,
    kApparentPowerTable = 128,
    kEfficiencyTable = 129,
    kCosPhiTable = 158,
};
// IsSimulatedTable looks only here, so a new table needs an entry in this list as well as a case
// in MeasuredValue or ComputedFigure.
constexpr uint16_t kSimulatedTables[] = {
    kOutputFrequencyTable, kMotorVoltageTable,  kMotorCurrentTable,    kTemperature1Table,  kDcLinkVoltageTable,
    kTargetTable,          kMainsVoltageTable,  kElectricalPowerTable, kDcLinkCurrentTable, kMechanicalPowerTable,
    kTorqueTable,          kTemperature2Table,  kRampOutputTable,      kStoredValue1Table,  kStoredValue2Table,
    kMotorSpeedTable,      kSpeedSetpointTable, kTorquePercentTable,   kLoadPercentTable,   kPowerPercentTable,
    kSlipTable,            kVoltageUVTable,     kVoltageVWTable,       kVoltageWUTable,     kCurrentUTable,
    kCurrentVTable,        kCurrentWTable,      kFieldCurrentTable,    kTorqueCurrentTable, kMainsCurrentTable,
    kBrakePowerTable,      kReactivePowerTable, kApparentPowerTable,   kEfficiencyTable,    kCosPhiTable,
};

// Of three phases at the motor's line voltage and current.
double ApparentPower(double voltage, double current)
{
    return kSqrt3 * voltage * current;
}

// The load characteristic: torque over the rated torque against frequency
// over the rated frequency.
constexpr const wchar_t* kLoadCurvePoints =
    L"-1;-1|-0.75;-0.5625|-0.5;-0.25|-0.25;-0.0625|0;0|0.25;0.0625|0.5;0.25|0.75;0.5625|1.0;1.0";

} // namespace

DravikSimulator::DravikSimulator(const zk::Clock& clock, uint32_t noiseSeed)
    : clock_(clock), noise_(noiseSeed), stateStart_(clock.Monotonic())
{
    // Curve 0 is the load characteristic that Derive reads; curves 1 to 3 belong to Curve, which
    // has a default for each.
    curves_[0].SetPoints(kLoadCurvePoints);
    Bind(wxEVT_TIMER, &DravikSimulator::OnTimer, this, kTimerId);
}

// Defined here because deleting timer_ needs the complete wxTimer type from wx/timer.h.
DravikSimulator::~DravikSimulator() = default;

// The first user finds a freshly reset drive, later ones join it as it runs. wxTimer works only in
// the main thread, so the calls that start and end it belong there.
void DravikSimulator::AddUser()
{
    const std::lock_guard lock(mutex_);
    if (users_ == 0) {
        ResetLocked(Now());
        if (!timer_)
            timer_ = std::make_unique<wxTimer>(this, kTimerId);
        timer_->Start(kTickMs, wxTIMER_CONTINUOUS);
    }
    // Counted after ResetLocked, which sets users_ to 0; the other order would lose the first
    // user.
    ++users_;
}

void DravikSimulator::RemoveUser()
{
    const std::lock_guard lock(mutex_);
    if (users_ > 0)
        --users_;
    // The timer goes with the last user, so none is left for the toolkit to
    // tear down after it has ended.
    if (users_ == 0)
        timer_.reset();
}

bool DravikSimulator::IsTimerRunning() const
{
    const std::lock_guard lock(mutex_);
    return timer_ && timer_->IsRunning();
}

int32_t DravikSimulator::GetUserCount() const
{
    const std::lock_guard lock(mutex_);
    return users_;
}

void DravikSimulator::Reset()
{
    const std::lock_guard lock(mutex_);
    ResetLocked(Now());
}

// Puts the drive at the start of its cycle with the default motor data. The record image, the
// curves and the stimulation blocks keep their contents. The caller holds mutex_.
void DravikSimulator::ResetLocked(uint64_t now)
{
    stateStart_ = now;
    state_ = kStarting;
    phase_ = Phase::kInitial;
    users_ = 0;
    scopeChannels_.clear();
    run_ = false;
    setpoint_ = 0;
    curveDefaults_ = {2.1f, 4.7f, 3.5f};
    ratedVoltage_ = 400;
    ratedCurrent_ = 0;
    ratedPower_ = 400;
    ratedFrequency_ = 0;
    motorType_ = 0;
    windingLoss_ = 1;
    polePairs_ = 1;
    magnetisingCurrent_ = 0;
    boost_ = 4;
    temperature1_ = 22.5f;
    dcLinkVoltage_ = 580;
    target_ = 0;
    mainsVoltage_ = 412;
    temperature2_ = 32.3f;
    // With base, rate and distance all 0, GetSpeed returns 0 until SetTarget starts a ramp.
    rampBase_ = 0;
    values106And107_ = {0, 0};
    maxFrequency_ = 50;
    rampTimeS_ = 3;
    runTimeS_ = 3;
    rampRate_ = 0;
    rampDistance_ = 0;
}

void DravikSimulator::OnTimer(wxTimerEvent&)
{
    OnTick(Now());
}

void DravikSimulator::OnTick(uint64_t now)
{
    const std::lock_guard lock(mutex_);
    RunHandler(now);
}

double DravikSimulator::ElapsedMs(uint64_t now) const
{
    // A clock that went back counts as no time passed.
    return now > stateStart_ ? static_cast<double>(now - stateStart_) / zk::kTicksPerMillisecond : 0.0;
}

// Moves the cycle on by at most one phase per tick: standstill, start, forward, reverse, stop and
// back to standstill. Each transition sets stateStart_ anew, so every wait counts from the entry
// into its phase or from a later SetTarget.
void DravikSimulator::RunHandler(uint64_t now)
{
    const double elapsed = ElapsedMs(now);
    const double rampMs = double{rampTimeS_} * 1000;
    switch (phase_) {
    case Phase::kInitial:
        if (elapsed >= kInitialWaitMs)
            EnterStandstill(now);
        break;
    case Phase::kStandstill:
        if (elapsed >= kStandstillWaitMs)
            StartPhase(Phase::kStart, 0, now);
        break;
    case Phase::kStart:
        if (elapsed >= kStartWaitMs)
            StartPhase(Phase::kForward, ratedFrequency_, now);
        break;
    case Phase::kForward:
        if (elapsed >= rampMs + kSettleMs)
            StartPhase(Phase::kReverse, -ratedFrequency_, now);
        break;
    case Phase::kReverse:
        // Reversing covers twice the distance of the first ramp, hence the longer wait. With 50 Hz
        // as both rated and maximum frequency, a ramp time of 3 s and a run time of 3 s, going
        // from 50 to -50 Hz takes 6 s and the phase lasts 3 + 3 + 1 = 7 s.
        if (elapsed >= double{runTimeS_} * 1000 + rampMs + kSettleMs)
            StartPhase(Phase::kStop, 0, now);
        break;
    case Phase::kStop:
        if (elapsed >= rampMs + kSettleMs)
            EnterStandstill(now);
        break;
    case Phase::kRemote:
        // Switching remote control off only clears remote_; the return to the drive's own cycle
        // happens here, on the next tick.
        if (!remote_)
            EnterStandstill(now);
        else
            state_ = run_ || GetSpeed(now) != 0 ? kRunning : kStandstill;
        break;
    }
}

void DravikSimulator::StartPhase(Phase next, float target, uint64_t now)
{
    state_ = kRunning;
    // SetTarget also sets stateStart_, which starts the wait of the new phase.
    SetTarget(target, now);
    phase_ = next;
}

void DravikSimulator::EnterStandstill(uint64_t now)
{
    Halt(Phase::kStandstill, now);
}

// Stops at once, without a ramp: clearing the ramp fields makes the speed 0 from this moment. The
// phase cycle and the change to remote control both come through here.
void DravikSimulator::Halt(Phase next, uint64_t now)
{
    state_ = kStandstill;
    phase_ = next;
    stateStart_ = now;
    target_ = 0;
    rampBase_ = 0;
    rampRate_ = 0;
    rampDistance_ = 0;
}

// Gives the speed at a moment as the ramp's base plus rate times elapsed time. It is not a pure
// read: once the change exceeds rampDistance_, it stores the end value as the new base and clears
// the rate, and Derive relies on that to see that the ramp is over.
double DravikSimulator::GetSpeed(uint64_t now)
{
    // The times are unsigned, so the smaller is always taken from the larger and the sign put back
    // afterwards.
    const double ticks = now >= stateStart_ ? static_cast<double>(now - stateStart_)
                                            : -static_cast<double>(stateStart_ - now);
    const double change = rampRate_ * ticks;
    if (change > rampDistance_) {
        rampBase_ = FiniteFloat(rampBase_ + rampDistance_);
        rampRate_ = 0;
        return rampBase_;
    }
    if (change < -rampDistance_) {
        rampBase_ = FiniteFloat(rampBase_ - rampDistance_);
        rampRate_ = 0;
        return rampBase_;
    }
    return rampBase_ + change;
}

// Starts a ramp from the present speed, even in the middle of another one. The slope follows from
// the maximum frequency and not from the distance: with 50 Hz and 3 s, going from 0 to 25 Hz takes
// 1.5 s.
void DravikSimulator::SetTarget(double target, uint64_t now)
{
    // Must come before the changes below, since GetSpeed still needs the old rate, distance and
    // start time.
    rampBase_ = FiniteFloat(GetSpeed(now));
    rampRate_ = 0;
    target_ = FiniteFloat(target);
    rampDistance_ = std::fabs(double{target_} - rampBase_);
    stateStart_ = now;
    if (target_ != rampBase_) {
        const double direction = target_ > rampBase_ ? maxFrequency_ : -maxFrequency_;
        rampRate_ = Quotient(direction, double{rampTimeS_} * kTicksPerSecond);
    }
}

void DravikSimulator::SetRemote(bool on)
{
    const std::lock_guard lock(mutex_);
    SetRemoteLocked(on, Now());
}

void DravikSimulator::SetRemoteLocked(bool on, uint64_t now)
{
    // Only the change from off to on halts the drive; repeating the request while remote control
    // is on leaves a running ramp alone.
    if (!remote_ && on)
        EnterRemote(now);
    remote_ = on;
}

void DravikSimulator::EnterRemote(uint64_t now)
{
    // Halt sets the state to standstill, so ApplySetpoint then starts a ramp only if run_ is
    // already set.
    Halt(Phase::kRemote, now);
    ApplySetpoint(now);
}

void DravikSimulator::SetRun(bool on)
{
    const std::lock_guard lock(mutex_);
    SetRunLocked(on, Now());
}

// Switching on takes effect only under remote control; in every other case the call clears run_
// and ramps down to 0.
void DravikSimulator::SetRunLocked(bool on, uint64_t now)
{
    if (on && remote_) {
        if (run_)
            return;
        run_ = true;
        ApplySetpoint(now);
        return;
    }
    run_ = false;
    SetTarget(0, now);
}

void DravikSimulator::SetSetpoint(float percent)
{
    const std::lock_guard lock(mutex_);
    SetSetpointLocked(percent, Now());
}

void DravikSimulator::SetSetpointLocked(double percent, uint64_t now)
{
    // The setpoint is kept even while the drive is stopped, and the next run command applies it.
    setpoint_ = FiniteFloat(percent);
    if (run_ && remote_)
        ApplySetpoint(now);
}

void DravikSimulator::ApplySetpoint(uint64_t now)
{
    if (run_)
        state_ = kRunning;
    else if (state_ != kRunning)
        return;
    // The setpoint is a percentage of the maximum frequency: 40 with a maximum of 50 Hz gives 20
    // Hz, and a negative value turns the motor backwards.
    SetTarget(double{maxFrequency_} * setpoint_ * 0.01, now);
}

uint32_t DravikSimulator::GetState() const
{
    const std::lock_guard lock(mutex_);
    return state_;
}

// Computes one consistent set of motor figures for a moment. Unless the drive is running, only the
// speed is filled in and the rest keeps its defaults.
DravikSimulator::Derived DravikSimulator::Derive(uint64_t now)
{
    Derived d;
    // Has to run first, because it clears rampRate_ at the end of a ramp and the torque below
    // depends on that.
    d.speed = GetSpeed(now);
    if (state_ != kRunning)
        return d;
    const double ratedTorque = ratedTorque_;
    const double loadPoint = Quotient(d.speed, ratedFrequency_);
    // The curve works in ratios: at half the rated frequency its point 0.5;0.25 asks for a quarter
    // of the rated torque.
    double load = zk::EvaluateSpline(curves_, 0, loadPoint, 0.0);
    if (!std::isfinite(load))
        load = 0;
    d.torque = load * ratedTorque;
    // Acceleration torque has the sign of the ramp. A rise of 50 Hz in 3 s adds about 10 percent
    // of the rated torque, the same rise in 1.5 s about 20, and a falling ramp takes it away,
    // which can make the torque negative.
    if (rampRate_ != 0)
        d.torque += ratedTorque * 0.1 * rampRate_ / kReferenceRampRate;
    // The voltage rises in a straight line from the boost at 0 Hz to the rated value: with 400 V
    // and a boost of 4 V, half the rated frequency gives 396 * 0.5 + 4 = 202 V.
    d.voltage = (ratedVoltage_ - boost_) * Quotient(std::fabs(d.speed), ratedFrequency_) + boost_;
    d.magnetisingCurrent = magnetisingCurrent_;
    d.torqueCurrent = Quotient(d.torque * activeCurrent_, ratedTorque);
    // The two parts stand at right angles, so 3 A and 4 A make 5 A.
    d.current = std::sqrt(d.magnetisingCurrent * d.magnetisingCurrent + d.torqueCurrent * d.torqueCurrent);
    d.rotorSpeed = Quotient(d.speed * 60, polePairs_);
    // Only type 1 has a rotor that lags behind, in proportion to torque. With 50 Hz, 2 pole pairs
    // and a rated speed of 1450 rpm, full torque takes 50 rpm off 1500.
    if (motorType_ == 1)
        d.rotorSpeed -= (Quotient(double{ratedFrequency_} * 60, polePairs_) - ratedSpeed_) *
                        Quotient(d.torque, ratedTorque);
    d.mechanicalPower = d.rotorSpeed * kTwoPi / 60 * d.torque;
    // Uses the frequency and not the rotor speed, so what the slip costs is part of the electrical
    // power, together with the winding loss. When torque and speed have opposite signs the first
    // term is negative, which stands for braking.
    d.electricalPower = Quotient(d.speed * kTwoPi * d.torque, polePairs_) + windingLoss_ * 4.5 * d.current * d.current;
    return d;
}

// Returns 0.5 to 1.5 times the amplitude, so an amplitude of 0.2 adds between 0.1 and 0.3. Each
// call draws a new number, so two reads at the same moment differ.
double DravikSimulator::Noise(double amplitude)
{
    std::uniform_int_distribution<int> draw(0, 32767);
    return (draw(noise_) / 32767.0 + 0.5) * amplitude;
}

float DravikSimulator::GetSimulatedValue(uint16_t table)
{
    const std::lock_guard lock(mutex_);
    return FiniteFloat(SimulatedValue(table, Now()));
}

bool DravikSimulator::IsSimulatedTable(uint16_t table)
{
    return std::find(std::begin(kSimulatedTables), std::end(kSimulatedTables), table) != std::end(kSimulatedTables);
}

// Asks for a measurement first and then for a computed figure; a table that neither knows reads as
// 0.
double DravikSimulator::SimulatedValue(uint16_t table, uint64_t now)
{
    const std::optional<double> measured = MeasuredValue(table, now);
    return measured ? *measured : ComputedFigure(table, now);
}

std::optional<double> DravikSimulator::MeasuredValue(uint16_t table, uint64_t now)
{
    const bool running = state_ == kRunning;
    const double ratedPower = ratedPower_;
    // A measurement's noise only while the motor is fed: a drive at rest
    // shows no current, torque or power.
    const auto noisy = [&](double value, double amplitude) { return running ? value + Noise(amplitude) : value; };
    switch (table) {
    case kOutputFrequencyTable:
    case kRampOutputTable:
        return Derive(now).speed;
    case kMotorVoltageTable:
    case kVoltageUVTable:
    case kVoltageVWTable:
    case kVoltageWUTable:
        return Derive(now).voltage;
    case kMotorCurrentTable:
    case kCurrentUTable:
    case kCurrentVTable:
    case kCurrentWTable:
        return noisy(Derive(now).current, ratedCurrent_ * 0.01);
    case kTemperature1Table:
        return temperature1_ + Noise(0.2);
    case kDcLinkVoltageTable:
        return dcLinkVoltage_ + Noise(1.5);
    case kTargetTable:
        return target_;
    case kMainsVoltageTable:
        return mainsVoltage_ + Noise(1.5);
    case kElectricalPowerTable:
        return noisy(Derive(now).electricalPower, ratedPower * 0.02);
    case kDcLinkCurrentTable:
        // The noise of the electrical power is turned into a current in the same way as the power
        // itself, at 1 percent of the rated power.
        return noisy(Quotient(Derive(now).electricalPower, dcLinkVoltage_),
                     Quotient(ratedPower * 0.01, dcLinkVoltage_));
    case kMechanicalPowerTable:
        return noisy(Derive(now).mechanicalPower, ratedPower * 0.01);
    case kTorqueTable:
        return noisy(Derive(now).torque, ratedTorque_ * 0.01);
    case kTemperature2Table:
        return temperature2_ + Noise(0.2);
    case kStoredValue1Table:
        return values106And107_[0];
    case kStoredValue2Table:
        return values106And107_[1];
    default:
        return std::nullopt;
    }
}

double DravikSimulator::ComputedFigure(uint16_t table, uint64_t now)
{
    switch (table) {
    case kMotorSpeedTable:
        return Derive(now).rotorSpeed;
    case kSpeedSetpointTable:
        return Quotient(double{target_} * 60, polePairs_);
    case kTorquePercentTable:
        return Quotient(Derive(now).torque * 100, ratedTorque_);
    case kLoadPercentTable:
        return Quotient(Derive(now).current * 100, ratedCurrent_);
    case kPowerPercentTable:
        return Quotient(Derive(now).electricalPower * 100, ratedPower_);
    case kSlipTable: {
        const Derived d = Derive(now);
        // Turns rpm back into electrical frequency: 50 Hz less 1450 * 2 / 60 = 48.33 Hz leaves a
        // slip of 1.67 Hz.
        return d.speed - d.rotorSpeed * polePairs_ / 60;
    }
    case kFieldCurrentTable:
        return Derive(now).magnetisingCurrent;
    case kTorqueCurrentTable:
        return Derive(now).torqueCurrent;
    case kMainsCurrentTable:
        // Negative power flows back from the motor and counts as no mains current;
        // kBrakePowerTable reports it with its sign turned.
        return std::max(0.0, Quotient(Derive(now).electricalPower, kSqrt3 * mainsVoltage_));
    case kBrakePowerTable:
        return std::max(0.0, -Derive(now).electricalPower);
    case kReactivePowerTable: {
        const Derived d = Derive(now);
        const double apparent = ApparentPower(d.voltage, d.current);
        // With an apparent power of 5 and an electrical power of 4 this gives 3. The winding loss
        // can lift the electrical power above the apparent one, and the limit at 0 then keeps the
        // root from becoming NaN.
        return std::sqrt(std::max(0.0, apparent * apparent - d.electricalPower * d.electricalPower));
    }
    case kApparentPowerTable: {
        const Derived d = Derive(now);
        return ApparentPower(d.voltage, d.current);
    }
    case kEfficiencyTable: {
        const Derived d = Derive(now);
        return std::clamp(Quotient(d.mechanicalPower * 100, d.electricalPower), 0.0, 100.0);
    }
    case kCosPhiTable: {
        const Derived d = Derive(now);
        // The magnitude is used, so a braking motor also gets a positive factor. The clamp covers
        // an electrical power above the apparent one.
        return std::clamp(Quotient(std::fabs(d.electricalPower), ApparentPower(d.voltage, d.current)), 0.0, 1.0);
    }
    default:
        return 0;
    }
}

// Reads one of the analog curves over the relative speed. k runs from 1 to 3: curve 0 is the load
// characteristic and has no entry in curveDefaults_, where k - 1 would wrap around.
double DravikSimulator::Curve(uint32_t k, double speed)
{
    const double value = zk::EvaluateSpline(curves_, k, Quotient(speed, ratedFrequency_), curveDefaults_[k - 1]);
    return std::isfinite(value) ? value : curveDefaults_[k - 1];
}

float DravikSimulator::GetScopeValue(uint8_t channel)
{
    const std::lock_guard lock(mutex_);
    return ScopeValue(channel, Now());
}

float DravikSimulator::ScopeValue(uint8_t channel, uint64_t now)
{
    // Channels 135 and 136 carry the first two analog curves; any other channel number is taken as
    // a table number.
    switch (channel) {
    case 135:
        return FiniteFloat(Curve(1, GetSpeed(now)) + Noise(0.05));
    case 136:
        return FiniteFloat(Curve(2, GetSpeed(now)) + Noise(0.05));
    default:
        return FiniteFloat(SimulatedValue(channel, now));
    }
}

std::array<uint8_t, DravikSimulator::kAnalogInfoSize> DravikSimulator::GetAnalogInfo()
{
    const std::lock_guard lock(mutex_);
    // Read once, so that all three curves answer for the same speed.
    const double speed = GetSpeed(Now());
    // Starts as zeros, so the float at offset 8 stays 0 unless its override bit is set.
    std::array<uint8_t, kAnalogInfoSize> info{};
    drives::StoreFloat(&info[0], FiniteFloat(Curve(1, speed) + Noise(0.05)));
    drives::StoreFloat(&info[4], FiniteFloat(Curve(2, speed) + Noise(0.05)));
    drives::StoreFloat(&info[16], FiniteFloat(Curve(3, speed) + Noise(0.05)));
    // Runs after the curves have been stored, so an override replaces the curve's value. A mask of
    // 0x60 sets bits 5 and 6 and leaves the value at offset 16 on its curve. The scaling turns 1
    // into 6 and 2.5 into 0.
    for (const AnalogOverride& entry : kAnalogOverrides) {
        if (overrideMask_ & (1u << entry.bit))
            drives::StoreFloat(&info[entry.answerOffset],
                            FiniteFloat(10 - 4 * double{drives::LoadFloat(&blockA_[entry.blockOffset])}));
    }
    if (overrideMask_ & (1u << kAnalogOutputOverrideBit))
        drives::StoreFloat(&info[8], FiniteFloat(drives::LoadFloat(&blockB_[4])));
    return info;
}

void DravikSimulator::SetScopeChannels(std::span<const uint8_t> request)
{
    const std::lock_guard lock(mutex_);
    scopeChannels_.clear();
    for (uint8_t channel : request) {
        // Zeros mark unused places and are dropped, so the values behind them move up: a request
        // of 75, 0, 101 yields two floats in a row.
        if (channel != 0)
            scopeChannels_.push_back(channel);
    }
}

// Writes one float for each selected channel in the order of the request and returns the number of
// bytes written. All of them share one time, so they describe the same moment of the ramp.
size_t DravikSimulator::ReadScopeBlock(std::span<uint8_t> area)
{
    const std::lock_guard lock(mutex_);
    const uint64_t now = Now();
    size_t written = 0;
    for (uint8_t channel : scopeChannels_) {
        // Only whole floats are written: an area of 10 bytes takes two values and its last 2 bytes
        // stay as they were.
        if (written + 4 > area.size())
            break;
        drives::StoreFloat(&area[written], ScopeValue(channel, now));
        written += 4;
    }
    return written;
}

void DravikSimulator::SetStimulationBlockA(std::span<const uint8_t, kBlockASize> block)
{
    const std::lock_guard lock(mutex_);
    std::copy(block.begin(), block.end(), blockA_.begin());
}

void DravikSimulator::SetStimulationBlockB(std::span<const uint8_t, kBlockBSize> block)
{
    const std::lock_guard lock(mutex_);
    std::copy(block.begin(), block.end(), blockB_.begin());
}

void DravikSimulator::SetOverrideMask(uint32_t mask)
{
    const std::lock_guard lock(mutex_);
    overrideMask_ = mask;
}

std::optional<ZIV::ZivParameterRecord> DravikSimulator::FindRecord(uint16_t table, uint32_t index) const
{
    const std::lock_guard lock(mutex_);
    return image_.FindRecord(table, index);
}

void DravikSimulator::StoreRecord(uint16_t table, const ZIV::ZivParameterRecord& record)
{
    const std::lock_guard lock(mutex_);
    image_.StoreRecord(table, record);
}

std::optional<DravikSimulatorImage::Bytes> DravikSimulator::FindTable(uint16_t table) const
{
    const std::lock_guard lock(mutex_);
    const DravikSimulatorImage::Bytes* bytes = image_.FindTable(table);
    // Hands out a copy, because the pointer leads into image_ and another thread could change the
    // table once the lock is released.
    return bytes ? std::optional(*bytes) : std::nullopt;
}

bool DravikSimulator::ReadMemory(uint8_t selector, uint32_t address, std::span<uint8_t> area) const
{
    const std::lock_guard lock(mutex_);
    return image_.ReadMemory(selector, address, area);
}

DravikSimulator& GetSimulator()
{
    // Created on the first call and shared by all callers; C++ makes this initialization
    // thread-safe. The random seed gives each program run its own noise.
    static DravikSimulator simulator(zk::SystemClock(), std::random_device{}());
    return simulator;
}

} // namespace dravik
