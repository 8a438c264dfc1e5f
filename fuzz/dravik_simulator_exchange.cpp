// Whatever motor data, curves, setpoint and stimulation a document and its
// writes bring, every value the simulator answers or writes back is finite,
// through a whole demonstration cycle and under remote control.
//
// Input: nine doubles (f_N, n_N, U_N, I_N, P_N, cos phi, motor type, R,
// f_max), a flag byte (remote, run, setpoint id), two doubles (setpoint
// value, its upper limit), a setpoint float, 24 + 12 stimulation bytes, the
// override mask, then up to three curve texts separated by line breaks.

#include "drives/common/byte_order.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/simulator/dravik_simulator.h"
#include "drives/dravik/simulator/ziv_dez_ov_simulation.h"
#include "support/manual_clock.h"
#include "ziv_fuzz_input.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using zkx::NativeID;

constexpr NativeID kMotorIds[] = {0x2014A, 0x20149, 0x20144, 0x20146, 0x20147, 0x20148, 0x20170, 0x20173, 0x20001};
constexpr NativeID kOutputIds[] = {0x60049, 0x6004A, 0x6004B, 0x6004E, 0x60061, 0x60062, 0x60064, 0x60065, 0x60068};

double NextDouble(zkfuzz::InputBytes& input)
{
    const std::vector<uint8_t> bytes = input.Take(8);
    uint8_t raw[8] = {};
    std::copy(bytes.begin(), bytes.end(), raw);
    double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
}

void Put(dravik::DravikParameterObjectVector& vector, NativeID id, std::wstring_view key, const zk::VariantValue& value)
{
    vector.CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
}

void ExpectFinite(double value, const char* what, unsigned which)
{
    if (!std::isfinite(value)) {
        std::fprintf(stderr, "%s %u is %g\n", what, which, value);
        std::abort();
    }
}

void ExpectAllFinite(dravik::DravikSimulator& simulator, ZIV::DEZ_OV_Simulation& driver)
{
    for (uint16_t table = 0; table < 256; ++table)
        ExpectFinite(simulator.GetScopeValue(static_cast<uint8_t>(table)), "scope channel", table);
    const auto info = simulator.GetAnalogInfo();
    for (unsigned i = 0; i < info.size(); i += 4)
        ExpectFinite(drives::LoadFloat(&info[i]), "analog byte", i);
    ZIV::ZivBuffer block;
    driver.WR_RD_Table(1, 1, &block.length, block.data);
    for (unsigned i = 0; i + 4 <= block.length; i += 4)
        ExpectFinite(drives::LoadFloat(&block.data[i]), "scope block byte", i);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zkfuzz::InputBytes input(data, size);
    dravik::DravikParameterObjectVector vector;
    for (NativeID id : kMotorIds)
        Put(vector, id, L"value", NextDouble(input));
    const uint8_t flags = input.Next();
    Put(vector, 0xD005B, L"manual override", (flags & 1) != 0);
    Put(vector, 0xD005B, L"spc is started", (flags & 2) != 0);
    const NativeID setpointId = flags & 4 ? 0xD005D : 0xD005B;
    Put(vector, setpointId, L"value", NextDouble(input));
    Put(vector, setpointId, L"limit_hi", NextDouble(input));
    for (NativeID id : kOutputIds)
        Put(vector, id, L"value", 0.0f);
    Put(vector, 0x70058, L"value", uint32_t{0});

    std::vector<uint8_t> setpoint = input.Take(4);
    setpoint.resize(4);
    std::vector<uint8_t> blockA = input.Take(24);
    blockA.resize(24);
    std::vector<uint8_t> blockB = input.Take(12);
    blockB.resize(12);
    std::vector<uint8_t> mask = input.Take(4);
    mask.resize(4);
    std::wstring text;
    while (!input.Empty())
        text += static_cast<wchar_t>(input.Next());
    for (uint32_t k = 0; k < 3 && !text.empty(); ++k) {
        const size_t end = text.find(L'\n');
        Put(vector, 0x120000 + k, L"spline_data_points", text.substr(0, end));
        text = end == std::wstring::npos ? L"" : text.substr(end + 1);
    }

    zktest::ManualClock clock;
    dravik::DravikSimulator simulator(clock, 1);
    ZIV::DEZ_OV_Simulation driver(simulator, [] {});
    simulator.Reset();
    simulator.ExchangeWithVector(vector);
    for (NativeID id : kOutputIds)
        ExpectFinite(vector.GetDouble(id, L"value", 0), "written value of", id);
    driver.WR_Table(108, 4, setpoint.data());
    driver.WR_Table(154, 24, blockA.data());
    driver.WR_Table(155, 12, blockB.data());
    uint8_t maskLength = 4;
    driver.WR_RD_Table(153, 0, &maskLength, mask.data());
    uint8_t channels[] = {135, 136, 73, 74, 75, 97, 98, 100, 101};
    uint8_t count = sizeof channels;
    driver.WR_RD_Table(1, 0, &count, channels);

    ExpectAllFinite(simulator, driver);
    // Every phase of the cycle, then remote control with a run command.
    for (int step = 0; step < 60; ++step) {
        clock.AdvanceMs(500);
        simulator.OnTick(clock.Monotonic());
        if (step % 10 == 0)
            ExpectAllFinite(simulator, driver);
        if (step == 40) {
            simulator.SetRemote(true);
            simulator.SetRun(true);
        }
    }
    ExpectAllFinite(simulator, driver);
    return 0;
}
