#pragma once

// The built-in drive: an induction motor on a frequency inverter that runs a
// demonstration cycle (standstill, forward, reverse, stop) or, under remote
// control, follows a setpoint and run command, and derives speed, voltage,
// current, torque and powers with a little noise from the document's motor
// data. Its records, identification and the values it does not compute are
// those its document was started with (DravikSimulatorImage). The GUI thread
// ticks it and the communication threads of simulator documents read it
// through the simulated driver, so every field sits behind one mutex. Every
// value it answers is finite, whatever the motor data.

#include "drives/dravik/simulator/dravik_simulator_image.h"
#include "zk/platform/clock.h"
#include "zk/spline/spline_table.h"

#include <wx/event.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <vector>

class wxTimer;
class wxTimerEvent;

namespace dravik {

class DravikParameterObjectVector;

class DravikSimulator : public wxEvtHandler {
public:
    static constexpr int kTimerId = 100;
    static constexpr int kTickMs = 50;
    static constexpr size_t kAnalogInfoSize = 24;
    static constexpr size_t kBlockASize = 24;
    static constexpr size_t kBlockBSize = 12;

    // The drive states it reports; under remote control as well, so the
    // program shows a turning motor as running whoever commands it.
    enum State : uint32_t { kStarting = 0, kStandstill = 2, kRunning = 3 };

    // Time comes from the clock's monotonic ticks (100 ns); the noise
    // sequence from the seed.
    DravikSimulator(const zk::Clock& clock, uint32_t noiseSeed);
    ~DravikSimulator() override;
    DravikSimulator(const DravikSimulator&) = delete;
    DravikSimulator& operator=(const DravikSimulator&) = delete;

    // GUI thread. The first user resets the simulator and starts the 50 ms
    // timer; the last one stops it.
    void AddUser();
    void RemoveUser();
    bool IsTimerRunning() const;
    int32_t GetUserCount() const;

    void Reset();
    // Runs the current state's handler as of now (clock ticks).
    void OnTick(uint64_t now);
    // Motor data and remote control from the document's parameters, the
    // simulated values back into them; the touched ids are marked. The
    // records and values the drive answers become the document's.
    void ExchangeWithVector(DravikParameterObjectVector& vector);

    // Any thread.
    void SetRemote(bool on);
    void SetRun(bool on);
    // Percent of the maximum frequency.
    void SetSetpoint(float percent);
    uint32_t GetState() const;
    // Whether the drive computes the table's value; GetSimulatedValue
    // answers it.
    static bool IsSimulatedTable(uint16_t table);
    // The value the drive answers for a value table; 0 for any other.
    float GetSimulatedValue(uint16_t table);
    // What the drive holds of its document (DravikSimulatorImage).
    std::optional<ZIV::ZivParameterRecord> FindRecord(uint16_t table, uint32_t index) const;
    void StoreRecord(uint16_t table, const ZIV::ZivParameterRecord& record);
    std::optional<DravikSimulatorImage::Bytes> FindTable(uint16_t table) const;
    bool ReadMemory(uint8_t selector, uint32_t address, std::span<uint8_t> area) const;
    float GetScopeValue(uint8_t channel);
    std::array<uint8_t, kAnalogInfoSize> GetAnalogInfo();
    // The channels become the request's non-zero bytes, in order.
    void SetScopeChannels(std::span<const uint8_t> request);
    // One float per channel, as many as the area holds; answers the bytes
    // written.
    size_t ReadScopeBlock(std::span<uint8_t> area);
    void SetStimulationBlockA(std::span<const uint8_t, kBlockASize> block);
    void SetStimulationBlockB(std::span<const uint8_t, kBlockBSize> block);
    void SetOverrideMask(uint32_t mask);

private:
    enum class Phase { kInitial, kStandstill, kStart, kForward, kReverse, kStop, kRemote };

    // What a reading at one instant derives from the ramp and the motor.
    struct Derived {
        double speed = 0;
        double torque = 0;
        double voltage = 0;
        double current = 0;
        double magnetisingCurrent = 0;
        double torqueCurrent = 0;
        double rotorSpeed = 0;
        double mechanicalPower = 0;
        double electricalPower = 0;
    };

    // The motor data ExchangeWithVector reads from a document.
    struct MotorData;

    // Everything below runs with mutex_ held.
    void ResetLocked(uint64_t now);
    uint64_t Now() const { return clock_.Monotonic(); }
    double ElapsedMs(uint64_t now) const;
    void RunHandler(uint64_t now);
    void EnterStandstill(uint64_t now);
    void EnterRemote(uint64_t now);
    // State 2 in the given phase, the ramp at rest at 0.
    void Halt(Phase next, uint64_t now);
    void StartPhase(Phase next, float target, uint64_t now);
    double GetSpeed(uint64_t now);
    void SetTarget(double target, uint64_t now);
    void SetRemoteLocked(bool on, uint64_t now);
    void SetRunLocked(bool on, uint64_t now);
    void SetSetpointLocked(double percent, uint64_t now);
    void ApplySetpoint(uint64_t now);
    Derived Derive(uint64_t now);
    double Noise(double amplitude);
    double SimulatedValue(uint16_t table, uint64_t now);
    // The values a drive measures or holds; nullopt for the others.
    std::optional<double> MeasuredValue(uint16_t table, uint64_t now);
    // The speeds, shares and power figures computed from the measured ones.
    double ComputedFigure(uint16_t table, uint64_t now);
    float ScopeValue(uint8_t channel, uint64_t now);
    double Curve(uint32_t k, double speed);
    // Takes the curves.
    void ApplyMotorData(MotorData&& data, uint64_t now);

    void OnTimer(wxTimerEvent& event);

    const zk::Clock& clock_;
    std::unique_ptr<wxTimer> timer_;

    mutable std::mutex mutex_;
    std::minstd_rand noise_;
    uint64_t stateStart_ = 0;
    uint32_t state_ = kStarting;
    Phase phase_ = Phase::kInitial;
    int32_t users_ = 0;
    std::vector<uint8_t> scopeChannels_;
    std::array<uint8_t, kBlockASize> blockA_{};
    std::array<uint8_t, kBlockBSize> blockB_{};
    uint32_t overrideMask_ = 0;
    bool remote_ = false;
    bool run_ = false;
    float setpoint_ = 0;
    std::array<float, 3> curveDefaults_{2.1f, 4.7f, 0.0f};
    float ratedVoltage_ = 400;
    float ratedCurrent_ = 0;
    float ratedPower_ = 400;
    float ratedFrequency_ = 0;
    float ratedSpeed_ = 0;
    float cosPhi_ = 0;
    float motorType_ = 0;
    float windingLoss_ = 1;
    float polePairs_ = 1;
    float magnetisingCurrent_ = 0;
    float activeCurrent_ = 0;
    float ratedTorque_ = 0;
    double boost_ = 4;
    float temperature1_ = 22.5f;
    float dcLinkVoltage_ = 580;
    float target_ = 0;
    float mainsVoltage_ = 412;
    float temperature2_ = 32.3f;
    float rampBase_ = 0;
    std::array<float, 2> values106And107_{};
    float maxFrequency_ = 50;
    float rampTimeS_ = 3;
    float runTimeS_ = 3;
    double rampRate_ = 0;
    double rampDistance_ = 0;
    zk::SplineSet curves_;
    DravikSimulatorImage image_;
};

// The process's simulator on the system clock, made on first use.
DravikSimulator& GetSimulator();

} // namespace dravik
