// Requests of the drive library over a pseudo-terminal without baud-rate
// timing: WR_RD_Table of parameter record 1 (table 9) through Dez_OV.so to
// dravik-emu, against a raw round trip of the same bytes (an 18-byte request
// out, a 68-byte answer back) through a pseudo-terminal to a peer that only
// answers. The two alternate within one run. Counters: "ratio" is the
// library's time per request over the raw round trip's (goal: within 3), and
// "wire_fraction" the library's whole time per request over the wire time of
// its 86 bytes at 38400 baud (goal: below 0.05).

#include "raw_pty_peer.h"
#include "support/spawned_process.h"
#include "support/temp_folder.h"

#include "zk/platform/dynamic_library.h"
#include "zk/platform/serial_port.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kRequestBytes = 15 + 3;
constexpr std::size_t kAnswerBytes = 8 + 60;
constexpr double kWireSeconds = (kRequestBytes + kAnswerBytes) * 10.0 / 38400.0;
constexpr std::uint32_t kTimeoutMs = 1000;

// The library's entries the benchmark calls.
struct Library {
    explicit Library(const std::string& file)
        : handle(zk::LoadLibraryFile(fs::path(file).wstring())),
          setDevicePath(reinterpret_cast<uint8_t (*)(int, const char*)>(zk::FindLibraryEntry(handle, "ZivSetDevicePath"))),
          setComPort(reinterpret_cast<uint8_t (*)(int, int)>(zk::FindLibraryEntry(handle, "SetCOMPort"))),
          online(reinterpret_cast<uint8_t (*)()>(zk::FindLibraryEntry(handle, "Online"))),
          offline(reinterpret_cast<void (*)()>(zk::FindLibraryEntry(handle, "Offline"))),
          wrRdTable(reinterpret_cast<uint8_t (*)(uint16_t, uint8_t, uint8_t*, uint8_t*)>(
              zk::FindLibraryEntry(handle, "WR_RD_Table")))
    {
    }
    ~Library() { zk::FreeLibraryFile(handle); }
    bool Complete() const { return setDevicePath && setComPort && online && offline && wrRdTable; }

    zk::LibraryHandle handle;
    uint8_t (*setDevicePath)(int, const char*);
    uint8_t (*setComPort)(int, int);
    uint8_t (*online)();
    void (*offline)();
    uint8_t (*wrRdTable)(uint16_t, uint8_t, uint8_t*, uint8_t*);
};

void BM_WrRdTable9AgainstRawRoundTrip(benchmark::State& state)
{
    const zktest::TempFolder folder("drive-link-bench");
    const std::string link = (folder.Path() / "tty").string();
    zktest::SpawnedProcess emulator({DRAVIK_EMU, "--pty", link, "--baud", "0", "--fixture", FIXTURE});
    emulator.ReadLine(); // ready once it has said so
    Library library(LIBRARY_FOLDER "/Dez_OV.so");
    zkbench::RawPtyPeer peer(kRequestBytes, kAnswerBytes, kTimeoutMs);
    zk::SerialPort raw;
    if (!emulator.Running() || !library.Complete() || library.setDevicePath(1, link.c_str()) != 0 ||
        library.setComPort(1, 38400) != 0 || library.online() != 0 ||
        raw.OpenDevice(peer.Path(), 38400) != zk::SerialResult::kOk) {
        state.SkipWithError("the emulator, the library or the raw peer is not there");
        return;
    }

    std::array<std::byte, kRequestBytes> request{};
    std::array<std::byte, kAnswerBytes> answer{};
    Clock::duration libraryTime{};
    Clock::duration rawTime{};
    for (auto _ : state) {
        std::array<uint8_t, 250> data{1, 0, 5};
        uint8_t length = 3;
        const auto start = Clock::now();
        const uint8_t result = library.wrRdTable(9, 1, &length, data.data());
        const auto middle = Clock::now();
        raw.Write(request, kTimeoutMs);
        const zk::SerialTransfer back = raw.Read(answer, kTimeoutMs);
        const auto end = Clock::now();
        if (result != 0 || length != 60 || back.result != zk::SerialResult::kOk) {
            state.SkipWithError("a request failed");
            break;
        }
        libraryTime += middle - start;
        rawTime += end - middle;
    }
    library.offline();
    const double perRequest = std::chrono::duration<double>(libraryTime).count() / static_cast<double>(state.iterations());
    state.counters["library_per_s"] = benchmark::Counter(1.0 / perRequest);
    state.counters["raw_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / std::chrono::duration<double>(rawTime).count());
    state.counters["ratio"] = std::chrono::duration<double>(libraryTime).count() /
                              std::chrono::duration<double>(rawTime).count();
    state.counters["wire_fraction"] = perRequest / kWireSeconds;
}
BENCHMARK(BM_WrRdTable9AgainstRawRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
