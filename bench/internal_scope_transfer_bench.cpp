// Child processes: zkprobe internal-scope-read records four channels with
// dravik-emu's internal oscilloscope (unthrottled, over TCP) and reads the
// 625 pages back through the online panel's acquisition engine (the drive's
// thread asks for each page once the one before was answered, the GUI
// thread takes them as they come); against zkprobe
// ziv-session reading the same 625 pages in a plain loop on its thread. Both
// spans come from the emulator's frame log, first page request to last page
// answer; the two alternate within one run. Counter "ratio": the engine's
// span over the loop's (goal: within 1.2, no idle time between pages on a
// drive other than "MP").

#include "support/spawned_process.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRecordingPages = 5 * 125;
constexpr unsigned kRecordingBase = 0x30000;
constexpr unsigned kPageBytes = 64;
constexpr const char* kScopeSelector = "64";

// The recording's page reads in one frame log.
struct PageTraffic {
    int answers = 0;
    double firstRequestMs = -1;
    double lastAnswerMs = 0;

    double SpanMs() const { return lastAnswerMs - firstRequestMs; }
};

PageTraffic ReadPageTraffic(const std::string& path)
{
    PageTraffic traffic;
    std::ifstream log(path);
    bool pending = false;
    for (std::string line; std::getline(log, line);) {
        std::istringstream words(line);
        double ms = 0;
        std::string direction;
        std::string bus;
        std::string service;
        words >> ms >> direction >> bus >> service;
        if (service != "RD_PAGE")
            continue;
        if (direction == ">") {
            pending = line.find(std::string(" table=") + kScopeSelector + " ") != std::string::npos;
            if (pending && traffic.firstRequestMs < 0)
                traffic.firstRequestMs = ms;
        } else if (direction == "<" && pending) {
            ++traffic.answers;
            traffic.lastAnswerMs = ms;
            pending = false;
        }
    }
    return traffic;
}

// One probe run against a fresh unthrottled emulator with the recorder; its
// frame log read afterwards.
PageTraffic RunProbe(const std::vector<std::string>& probeWords, bool& ok)
{
    const zktest::TempFolder folder("internal-scope-bench");
    if (folder.Path().empty()) {
        ok = false;
        return {};
    }
    const std::string log = (folder.Path() / "frames.log").string();
    zktest::SpawnedProcess emulator({DRAVIK_EMU, "--tcp", "0", "--baud", "0", "--log", log, "--fixture", FIXTURE});
    const std::string ready = emulator.ReadLine();
    const size_t colon = ready.rfind(':');
    if (!emulator.Running() || ready.rfind("listening", 0) != 0 || colon == std::string::npos) {
        ok = false;
        return {};
    }
    const std::string settings = (folder.Path() / "settings.conf").string();
    {
        std::ofstream file(settings);
        file << "[DriveLink]\nTcpServicePort=" << ready.substr(colon + 1) << "\n";
    }
    std::string command = "'" ZKPROBE_PATH "' " + probeWords[0] + " 'tcp.ziv:drive?127.0.0.1' --settings '" +
                          settings + "'";
    for (size_t i = 1; i < probeWords.size(); ++i)
        command += " " + probeWords[i];
    // Its lines go nowhere: reading them meanwhile would wake this process.
    zktest::SpawnedProcess probe({"/bin/sh", "-c", command + " >/dev/null 2>&1; echo ended"});
    probe.ReadLine();
    probe.End();
    emulator.End();
    const PageTraffic traffic = ReadPageTraffic(log);
    ok = ok && traffic.answers == kRecordingPages;
    return traffic;
}

std::vector<std::string> PlainPageLoop()
{
    std::vector<std::string> words{"ziv-session"};
    for (int page = 0; page < kRecordingPages; ++page)
        words.insert(words.end(), {"read-page", kScopeSelector,
                                   std::to_string(kRecordingBase + static_cast<unsigned>(page) * kPageBytes),
                                   std::to_string(kPageBytes)});
    return words;
}

void BM_InternalScopeTransferAgainstPlainPageLoop(benchmark::State& state)
{
    const std::vector<std::string> engine{"internal-scope-read", "--channels", "9,8,0,32"};
    const std::vector<std::string> loop = PlainPageLoop();
    double engineMs = 0;
    double loopMs = 0;
    bool ok = true;
    for (auto _ : state) {
        engineMs += RunProbe(engine, ok).SpanMs();
        loopMs += RunProbe(loop, ok).SpanMs();
    }
    if (!ok || loopMs <= 0) {
        state.SkipWithError("the emulator or a probe did not run, or not every page was read");
        return;
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["ratio"] = engineMs / loopMs;
    state.counters["engine_ms"] = engineMs / rounds;
    state.counters["loop_ms"] = loopMs / rounds;
}
BENCHMARK(BM_InternalScopeTransferAgainstPlainPageLoop)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
