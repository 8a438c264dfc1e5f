// Child processes: zkprobe dravik-transfer reads the 600 parameters of
// dravik-emu's default drive over TCP, one request at a time. Both figures
// come from the emulator's frame log, from the first parameter request to
// the last answer:
// - at 38400 baud against the wire time of those frames (counter "ratio",
//   goal: at most 1.05);
// - unthrottled against zkprobe ziv-read, which queues the same parameters
//   on a communication thread at once, per parameter read (counter "ratio",
//   goal: within 1.2). The two alternate within one run.
//
// And zkprobe solvane-transfer list reads a Solvane drive's parameter list
// of ten pages from solvane-emu on a socat pair, against zkprobe ds-call
// reading the same list straight from the drive-support library (counter
// "ratio", goal: within 1.1): both spans from the emulator's frame log, first
// list request to last list answer; the two alternate within one run.

#include "support/spawned_process.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kBaud = 38400.0;
constexpr double kBitsPerByte = 10.0;
// Frame bytes around the payload.
constexpr double kRequestOverhead = 15.0;
constexpr double kAnswerOverhead = 8.0;
constexpr int kParameters = 600;
constexpr int kFirstParameterId = 0x20000;

// The parameter reads of one frame log.
struct ParameterTraffic {
    int reads = 0;
    double firstRequestMs = 0;
    double lastAnswerMs = 0;
    // The bytes of those requests and answers on the wire.
    double bytes = 0;

    double SpanMs() const { return lastAnswerMs - firstRequestMs; }
};

ParameterTraffic ReadFrameLog(const std::string& path)
{
    ParameterTraffic traffic;
    std::ifstream log(path);
    std::string line;
    bool answerIsParameter = false;
    while (std::getline(log, line)) {
        std::istringstream words(line);
        double ms = 0;
        std::string direction;
        std::string bus;
        std::string service;
        words >> ms >> direction >> bus >> service;
        int length = 0;
        bool table9 = false;
        for (std::string word; words >> word;) {
            if (word.rfind("len=", 0) == 0)
                length = std::stoi(word.substr(4));
            table9 = table9 || word == "table=9";
        }
        if (direction == ">") {
            answerIsParameter = service == "WR_RD_TABLE" && table9;
            if (answerIsParameter) {
                if (traffic.reads == 0)
                    traffic.firstRequestMs = ms;
                ++traffic.reads;
                traffic.bytes += kRequestOverhead + length;
            }
        } else if (direction == "<" && answerIsParameter) {
            traffic.lastAnswerMs = ms;
            traffic.bytes += kAnswerOverhead + length;
            answerIsParameter = false;
        }
    }
    return traffic;
}

// A folder of its own that only this user can enter, made atomically.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "transfer-bench.XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One probe run against a fresh emulator; the emulator's frame log read.
ParameterTraffic RunAgainstEmulator(const std::string& baud, const std::vector<std::string>& probeWords,
                                    bool& ok)
{
    const ScratchFolder folder;
    if (folder.Path().empty()) {
        ok = false;
        return {};
    }
    const std::string log = (folder.Path() / "frames.log").string();
    zktest::SpawnedProcess emulator(
        {DRAVIK_EMU, "--tcp", "0", "--baud", baud, "--log", log, "--fixture", FIXTURE});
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
    // The probe's event lines go nowhere: reading them as they come would
    // wake this process on every line while the transfer is timed.
    std::string command = "'" ZKPROBE_PATH "' " + probeWords[0] + " 'tcp.ziv:drive?127.0.0.1' --settings '" +
                          settings + "'";
    for (size_t i = 1; i < probeWords.size(); ++i)
        command += " " + probeWords[i];
    zktest::SpawnedProcess probe({"/bin/sh", "-c", command + " >/dev/null 2>&1; echo ended"});
    probe.ReadLine();
    probe.End();
    emulator.End();
    const ParameterTraffic traffic = ReadFrameLog(log);
    ok = ok && traffic.reads >= kParameters;
    return traffic;
}

const std::vector<std::string> kTransfer{"dravik-transfer", "read"};

// ziv-read of every parameter the transfer reads.
std::vector<std::string> QueuedRead()
{
    std::vector<std::string> words{"ziv-read"};
    for (int i = 0; i < kParameters; ++i)
        words.push_back(std::to_string(kFirstParameterId + i));
    return words;
}

void BM_TransferReadAt38400AgainstWireTime(benchmark::State& state)
{
    double span = 0;
    double wire = 0;
    bool ok = true;
    for (auto _ : state) {
        const ParameterTraffic traffic = RunAgainstEmulator("38400", kTransfer, ok);
        span += traffic.SpanMs();
        wire += traffic.bytes * kBitsPerByte / kBaud * 1000.0;
    }
    if (!ok || wire <= 0) {
        state.SkipWithError("the emulator or the probe did not run, or not every parameter was read");
        return;
    }
    state.counters["ratio"] = span / wire;
    state.counters["wire_ms"] = wire / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TransferReadAt38400AgainstWireTime)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TransferReadAgainstQueuedRead(benchmark::State& state)
{
    const std::vector<std::string> queued = QueuedRead();
    double transferPerRead = 0;
    double queuedPerRead = 0;
    bool ok = true;
    for (auto _ : state) {
        const ParameterTraffic transfer = RunAgainstEmulator("0", kTransfer, ok);
        const ParameterTraffic baseline = RunAgainstEmulator("0", queued, ok);
        if (transfer.reads > 0 && baseline.reads > 0) {
            transferPerRead += transfer.SpanMs() / transfer.reads;
            queuedPerRead += baseline.SpanMs() / baseline.reads;
        }
    }
    if (!ok || queuedPerRead <= 0) {
        state.SkipWithError("the emulator or the probes did not run, or not every parameter was read");
        return;
    }
    state.counters["ratio"] = transferPerRead / queuedPerRead;
    state.counters["transfer_us_per_read"] = transferPerRead * 1000.0 / static_cast<double>(state.iterations());
    state.counters["queued_us_per_read"] = queuedPerRead * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TransferReadAgainstQueuedRead)->Iterations(5)->Unit(benchmark::kMillisecond);

constexpr int kSolvaneListWords = 640;

// First list request to last list answer in a solvane-emu frame log; no
// span when the log holds no complete list.
double SolvaneListSpanMs(const std::string& path)
{
    std::ifstream log(path);
    std::string line;
    double first = -1;
    double last = -1;
    int pages = 0;
    while (std::getline(log, line)) {
        std::istringstream words(line);
        double ms = 0;
        std::string direction;
        std::string address;
        std::string service;
        words >> ms >> direction >> address >> service;
        if (service != "LIST")
            continue;
        if (direction == ">" && first < 0)
            first = ms;
        if (direction == "<") {
            last = ms;
            ++pages;
        }
    }
    return first >= 0 && pages * 64 >= kSolvaneListWords ? last - first : -1;
}

// One probe run against a fresh solvane-emu on a socat pair; the span of
// its list read, or -1.
double RunSolvaneList(bool throughTransfer)
{
    const ScratchFolder folder;
    if (folder.Path().empty())
        return -1;
    const std::string a = (folder.Path() / "ttyA").string();
    const std::string b = (folder.Path() / "ttyB").string();
    const std::string fixture = (folder.Path() / "long.fixture").string();
    {
        std::ofstream file(fixture);
        file << "include " << SOLVANE_FIXTURES << "/standard.fixture\naccess =";
        for (int i = 0; i < kSolvaneListWords; ++i)
            file << ' ' << (i % 2);
        file << "\n";
    }
    zktest::SpawnedProcess pair({"socat", "pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b});
    for (int wait = 0; wait < 500 && !std::filesystem::exists(b); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string log = (folder.Path() / "frames.log").string();
    zktest::SpawnedProcess emulator({SOLVANE_EMU, "--serial", b, "--baud", "0", "--log", log, "--fixture", fixture});
    if (emulator.ReadLine().rfind("listening", 0) != 0)
        return -1;
    const std::string command =
        throughTransfer ? "'" ZKPROBE_PATH "' solvane-transfer serial.drivesupport:COM3 --port 'COM3=" + a + "' list"
                        : "'" ZKPROBE_PATH "' ds-call 'COM3=" + a + "' init list 1 2";
    zktest::SpawnedProcess probe({"/bin/sh", "-c", command + " >/dev/null 2>&1; echo ended"});
    probe.ReadLine();
    probe.End();
    emulator.End();
    return SolvaneListSpanMs(log);
}

void BM_SolvaneListReadAgainstLibraryCall(benchmark::State& state)
{
    double transfer = 0;
    double library = 0;
    bool ok = true;
    for (auto _ : state) {
        const double throughTransfer = RunSolvaneList(true);
        const double straight = RunSolvaneList(false);
        ok = ok && throughTransfer > 0 && straight > 0;
        transfer += throughTransfer;
        library += straight;
    }
    if (!ok) {
        state.SkipWithError("the emulator or a probe did not run, or the list was not read whole");
        return;
    }
    state.counters["ratio"] = transfer / library;
    state.counters["transfer_ms"] = transfer / static_cast<double>(state.iterations());
    state.counters["library_ms"] = library / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SolvaneListReadAgainstLibraryCall)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
