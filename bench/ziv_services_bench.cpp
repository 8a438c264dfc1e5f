// A parameter record read through the connection's service operation against
// the bare library call: 600 ReadParameterRecord of record 1 and 600
// WR_RD_Table calls of the same request through the library binding, each
// to its own dravik-emu on a pseudo-terminal without baud-rate timing. The
// two alternate request by request within one run. Counter "ratio": the
// service operation's time over the bare call's (goal: within 1.05).

#include "support/spawned_process.h"
#include "support/temp_folder.h"

#include "drives/dravik/link/ziv_connection.h"

#include "zk/library_copies/library_copy_pool.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRequests = 600;
constexpr int kConnectionPort = 1;
constexpr int kBarePort = 2;

void BM_ReadParameterRecordAgainstBareCall(benchmark::State& state)
{
    const zktest::TempFolder folder("ziv-services-bench");
    const std::string connectionLink = (folder.Path() / "tty1").string();
    const std::string bareLink = (folder.Path() / "tty2").string();
    zktest::SpawnedProcess connectionDrive({DRAVIK_EMU, "--pty", connectionLink, "--baud", "0", "--fixture", FIXTURE});
    zktest::SpawnedProcess bareDrive({DRAVIK_EMU, "--pty", bareLink, "--baud", "0", "--fixture", FIXTURE});
    // Each is ready once it has said so.
    connectionDrive.ReadLine();
    bareDrive.ReadLine();
    zk::LibraryCopyPool pool(fs::path(LIBRARY_FOLDER "/Dez_OV.so").wstring());

    ZIV::Connection::Services services;
    services.makeDriver = [&pool](const zkx::DevicePort&) { return std::make_unique<ZIV::DEZ_OV>(pool); };
    services.readSettings = [&connectionLink] {
        ZIV::ZivLinkSettings settings;
        settings.portEntries = {{kConnectionPort, fs::path(connectionLink).wstring()}};
        return settings;
    };
    auto connection = std::make_unique<ZIV::Connection>(std::move(services));
    ZIV::DEZ_OV bare(pool);
    if (!connectionDrive.Running() || !bareDrive.Running() || !bare.HasLibrary() ||
        connection->ConnectTo(zkx::DevicePort(L"serial.ziv:COM1")) != 0 ||
        bare.SetDevicePath(kBarePort, bareLink.c_str()) != 0 || bare.SetCOMPort(kBarePort, 38400) != 0 ||
        bare.Online() != 0) {
        state.SkipWithError("the emulators or the library are not there");
        return;
    }

    Clock::duration serviceTime{};
    Clock::duration bareTime{};
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            ZIV::ZivParameterRecord record;
            const auto start = Clock::now();
            const int result = connection->ReadParameterRecord(1, record);
            const auto middle = Clock::now();
            uint8_t data[250] = {1, 0, 5};
            uint8_t length = 3;
            const uint8_t bareResult = bare.WR_RD_Table(9, 1, &length, data);
            const auto end = Clock::now();
            if (result != 0 || bareResult != 0 || length != 60) {
                state.SkipWithError("a request failed");
                break;
            }
            serviceTime += middle - start;
            bareTime += end - middle;
        }
    }
    bare.Offline();
    connection.reset();
    const double requests = static_cast<double>(state.iterations()) * kRequests;
    state.counters["service_per_s"] = benchmark::Counter(requests / std::chrono::duration<double>(serviceTime).count());
    state.counters["bare_per_s"] = benchmark::Counter(requests / std::chrono::duration<double>(bareTime).count());
    state.counters["ratio"] =
        std::chrono::duration<double>(serviceTime).count() / std::chrono::duration<double>(bareTime).count();
}
BENCHMARK(BM_ReadParameterRecordAgainstBareCall)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
