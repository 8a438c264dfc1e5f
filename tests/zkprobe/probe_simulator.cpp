/*
 * Runs the Dravik simulator without waiting for real time and prints its state and four values at
 * regular points, as the zkprobe command sim-run. The arguments become flags, an optional setpoint
 * and motor parameters in an object vector; these go into a freshly reset simulator before the
 * first tick. The loop then moves SteppedClock by one tick and calls OnTick with the new time, so
 * the clock the simulator was given and the time it is told agree.
 */
#include "probe.h"

#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/simulator/dravik_simulator.h"
#include "zk/platform/clock.h"
#include "zk/value/number_scan.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <optional>
#include <string>

namespace {

using zkprobe::Args;

int RunSimulator(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration simRunRegistration(zkprobe::MakeCommand(
    "sim-run",
    "SECONDS [--remote] [--run] [--setpoint PCT] [--motor fN,nN,UN,IN,PN,cosphi,type]\n"
    "  runs the built-in drive on a stepped clock, ticking every 50 ms, and prints every 500 ms:\n"
    "  t=S state=N f=HZ U=V I=A T=NM",
    RunSimulator));

// The motor-data parameters in the order --motor takes them.
constexpr std::array<zkx::NativeID, 7> kMotorIds{0x2014A, 0x20149, 0x20144, 0x20146, 0x20147, 0x20148, 0x20170};

constexpr uint64_t kPrintEveryMs = 500;

// Time that moves only through AdvanceMs, so a run does not depend on the speed of the machine.
// Both readings come from one counter that starts at 0; the wall time is therefore no real date.
class SteppedClock : public zk::Clock {
public:
    uint64_t Monotonic() const override { return ticks_; }
    uint64_t Wall() const override { return ticks_; }
    void AdvanceMs(uint64_t ms) { ticks_ += ms * zk::kTicksPerMillisecond; }

private:
    std::atomic<uint64_t> ticks_{0};
};

std::optional<double> Decimal(const std::wstring& text)
{
    const zk::DoubleScan<wchar_t> scan = zk::ScanDouble(text.c_str(), zk::kScanInCLocale);
    if (scan.status == zk::DoubleScanStatus::NoNumber || *scan.end != L'\0')
        return std::nullopt;
    return scan.value;
}

// Seven numbers separated by commas into the motor parameters.
bool PutMotor(const std::wstring& text, dravik::DravikParameterObjectVector& vector)
{
    size_t start = 0;
    for (size_t i = 0; i < kMotorIds.size(); ++i) {
        const size_t comma = text.find(L',', start);
        // The comma must be missing exactly at the seventh number. With six numbers the sixth has
        // no comma and fails; with eight the seventh still has one and fails.
        if ((comma == std::wstring::npos) != (i + 1 == kMotorIds.size()))
            return false;
        const auto value = Decimal(text.substr(start, comma == std::wstring::npos ? comma : comma - start));
        if (!value)
            return false;
        vector.CreateAndSet(kMotorIds[i], L"value", *value, zk::PropertySetMode::kCreateOrStore, nullptr);
        // After the last number comma is npos and this wraps to 0, which is not used because the
        // loop ends there.
        start = comma + 1;
    }
    return true;
}

// Up to three decimals, without trailing zeros.
std::wstring Short(float value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    std::string shown = text;
    // The point from %.3f stops the trimming, so whole numbers keep their own zeros: 50.000
    // becomes 50. and then 50, while 0.500 becomes 0.5.
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.')
        shown.pop_back();
    // A small negative value rounds to a signed zero: -0.0001 gives -0.000, then -0, and is shown
    // as 0.
    if (shown == "-0")
        shown = "0";
    return std::wstring(shown.begin(), shown.end());
}

int RunSimulator(const zkprobe::Command& command, const Args& args)
{
    if (args.empty())
        return zkprobe::UsageError(command, L"the number of seconds is missing");
    const auto seconds = Decimal(args[0]);
    if (!seconds || *seconds < 0 || *seconds > 3600)
        return zkprobe::UsageError(command, L"seconds from 0 to 3600 expected: " + args[0]);
    bool remote = false;
    bool run = false;
    std::optional<double> setpoint;
    dravik::DravikParameterObjectVector vector;
    for (size_t i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == L"--remote") {
            remote = true;
        } else if (args[i] == L"--run") {
            run = true;
        } else if (args[i] == L"--setpoint" && hasValue) {
            setpoint = Decimal(args[++i]);
            if (!setpoint)
                return zkprobe::UsageError(command, L"the setpoint is not a number: " + args[i]);
        } else if (args[i] == L"--motor" && hasValue) {
            if (!PutMotor(args[++i], vector))
                return zkprobe::UsageError(command, L"seven numbers separated by commas expected: " + args[i]);
        } else {
            return zkprobe::UsageError(command, L"unexpected argument " + args[i]);
        }
    }

    // Declared before the simulator that takes it, so that it is destroyed after it.
    SteppedClock clock;
    dravik::DravikSimulator simulator(clock, 1);
    simulator.Reset();
    simulator.ExchangeWithVector(vector);
    if (setpoint)
        simulator.SetSetpoint(static_cast<float>(*setpoint));
    simulator.SetRemote(remote);
    simulator.SetRun(run);

    const uint64_t endMs = static_cast<uint64_t>(*seconds * 1000);
    // The end is tested at the bottom, so a run of 0 seconds still prints t=0.0, the state before
    // any tick. With 50 ms ticks, 1 second makes 20 ticks and three lines; 0.07 seconds runs on to
    // the tick at 100 ms.
    for (uint64_t ms = 0;; ms += dravik::DravikSimulator::kTickMs) {
        if (ms > 0) {
            clock.AdvanceMs(dravik::DravikSimulator::kTickMs);
            simulator.OnTick(clock.Monotonic());
        }
        if (ms % kPrintEveryMs == 0) {
            wchar_t time[32];
            // One decimal is enough because lines come every 500 ms: 1500 gives 1 and 5, shown as
            // 1.5.
            std::swprintf(time, 32, L"%llu.%llu", static_cast<unsigned long long>(ms / 1000),
                          static_cast<unsigned long long>(ms % 1000 / 100));
            zkprobe::Print(std::wstring(L"t=") + time + L" state=" + std::to_wstring(simulator.GetState()) +
                           L" f=" + Short(simulator.GetSimulatedValue(73)) +
                           L" U=" + Short(simulator.GetSimulatedValue(74)) +
                           L" I=" + Short(simulator.GetSimulatedValue(75)) +
                           L" T=" + Short(simulator.GetSimulatedValue(101)));
        }
        if (ms >= endMs)
            break;
    }
    return zkprobe::kSuccess;
}

} // namespace
