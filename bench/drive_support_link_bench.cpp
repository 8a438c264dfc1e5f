// Status reads through the binding and DriveSupportWrapper.so to
// solvane-emu on a pseudo-terminal.
//
// StatusReadsAgainstRawRoundTrip: without line timing, against a raw round
// trip of the same sizes (a 9-byte request out, a 53-byte answer back)
// through a pseudo-terminal to a peer that only answers. Goal: a ratio
// within 3.
//
// StatusReadsOverWireTime: the emulator paces its line at 19200 baud, so
// each read takes at least the wire time of its 62 bytes; the baseline is
// that wire time. Goal: a ratio below 1.05 (the library's own time under
// 5 % of the wire's).
//
// Each round runs a block of each side; rounds repeat until their ratios
// agree.

#include "drives/solvane/link/drive_support_wrapper.h"
#include "ratio_rounds.h"
#include "raw_pty_peer.h"
#include "support/spawned_process.h"
#include "support/temp_folder.h"

#include "zk/platform/serial_port.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kStatusRequestBytes = 8 + 1;
constexpr std::size_t kStatusAnswerBytes = 9 + 44;
constexpr std::uint32_t kLineBaud = 19200;
constexpr double kStatusWireSeconds = (kStatusRequestBytes + kStatusAnswerBytes) * 10.0 / kLineBaud;
constexpr std::uint32_t kRawTimeoutMs = 1000;
constexpr int kStandardType = 2;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// solvane-emu on a pseudo-terminal and a wrapper with its line open.
class EmulatedLine {
public:
    explicit EmulatedLine(const char* baud)
        : link_((folder_.Path() / "tty").string()),
          emulator_({SOLVANE_EMU, "--pty", link_, "--baud", baud, "--fixture", FIXTURE}),
          wrapper_(pool_)
    {
        ready_ = emulator_.ReadLine().rfind("listening pty ", 0) == 0 && wrapper_.IsUsable() &&
                 wrapper_.SetDevicePath(L"COM3", fs::path(link_).wstring()) == 0 &&
                 wrapper_.InitializeDriveSupport(L"COM3", 0) == 0 && wrapper_.EnableCommunication() == 0;
    }
    bool Ready() const { return ready_; }

    // `count` status reads; false when one fails.
    bool ReadStatus(int count)
    {
        std::array<uint8_t, 44> area{};
        for (int i = 0; i < count; ++i) {
            if (wrapper_.ReadDriveStatus(1, kStandardType, area.data()) != 0)
                return false;
        }
        return true;
    }

private:
    zktest::TempFolder folder_{"drive-support-bench"};
    std::string link_;
    zktest::SpawnedProcess emulator_;
    zk::LibraryCopyPool pool_{LIBRARY_FOLDER L"/DriveSupportWrapper.so"};
    Solvane::DriveSupportWrapper wrapper_;
    bool ready_ = false;
};

// One run of the rounds, reported as the row.
template <typename Round>
void RunStatusRounds(benchmark::State& state, Round& round, int readsPerRound)
{
    for (auto _ : state) {
        const zkbench::RatioRounds result = zkbench::RunRatioRounds(round);
        if (result.rounds == 0) {
            state.SkipWithError("a status read failed");
            return;
        }
        zkbench::ReportRatioRounds(state, result, readsPerRound);
    }
}

void StatusReadsAgainstRawRoundTrip(benchmark::State& state)
{
    constexpr int kReadsPerRound = 200;
    EmulatedLine line("0");
    zkbench::RawPtyPeer peer(kStatusRequestBytes, kStatusAnswerBytes, kRawTimeoutMs);
    zk::SerialPort raw;
    if (!line.Ready() || raw.OpenDevice(peer.Path(), kLineBaud) != zk::SerialResult::kOk) {
        state.SkipWithError("the emulator, the library or the raw peer is not there");
        return;
    }
    const auto round = [&](int, zkbench::RoundTimes& times) {
        const auto start = Clock::now();
        if (!line.ReadStatus(kReadsPerRound))
            return false;
        times.measured = SecondsSince(start);
        std::array<std::byte, kStatusRequestBytes> request{};
        std::array<std::byte, kStatusAnswerBytes> answer{};
        const auto rawStart = Clock::now();
        for (int i = 0; i < kReadsPerRound; ++i) {
            raw.Write(request, kRawTimeoutMs);
            if (raw.Read(answer, kRawTimeoutMs).result != zk::SerialResult::kOk)
                return false;
        }
        times.baseline = SecondsSince(rawStart);
        return true;
    };
    RunStatusRounds(state, round, kReadsPerRound);
}

void StatusReadsOverWireTime(benchmark::State& state)
{
    constexpr int kReadsPerRound = 10;
    EmulatedLine line("19200");
    if (!line.Ready()) {
        state.SkipWithError("the emulator or the library is not there");
        return;
    }
    const auto round = [&](int, zkbench::RoundTimes& times) {
        const auto start = Clock::now();
        if (!line.ReadStatus(kReadsPerRound))
            return false;
        times.measured = SecondsSince(start);
        times.baseline = kReadsPerRound * kStatusWireSeconds;
        return true;
    };
    RunStatusRounds(state, round, kReadsPerRound);
}

// One run of the rounds is the measurement: its length is set by the
// ratios' agreement, not by a minimum time.
BENCHMARK(StatusReadsAgainstRawRoundTrip)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(StatusReadsOverWireTime)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
