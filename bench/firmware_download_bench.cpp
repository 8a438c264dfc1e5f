// Child processes: zkprobe firmware-download writes a 64 KiB image in
// 32-byte records into dravik-emu's firmware loader on a pseudo-terminal
// the emulator paces at 115200 baud, the loader's rate. The download's time
// (the probe's run, start to exit) against the wire time of every frame the
// emulator logged at that pace plus the fixed waits of the download (the
// loader's start, the programming wait and the wait before the port
// closes), both from the same run. Goal: at most 1.1. Beside it the time
// the emulated line was busy, from each request's first byte to its
// answer's last, which holds the emulator's own lateness too: what is
// left of the download's time beyond that and the waits is the program's.

#include "srecord_image.h"
#include "support/spawned_process.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kPaceBaud = 115200.0;
constexpr double kBitsPerByte = 10.0;
// Frame bytes around the payload.
constexpr double kRequestFrameBytes = 15.0;
constexpr double kAnswerFrameBytes = 8.0;
constexpr std::uint32_t kImageStart = 0x10000;
constexpr std::size_t kImageBytes = 0x10000;
constexpr std::size_t kRecordBytes = 32;
constexpr std::size_t kRecords = kImageBytes / kRecordBytes;
// The loader's start after the reset, the programming wait of a kind-1
// image, and the wait before the port closes after the disconnect.
constexpr double kFixedWaitsMs = 2000.0 + 4000.0 + 1500.0;

// A folder of its own that only this user can enter, made atomically.
class DownloadScratch {
public:
    DownloadScratch()
    {
        std::string pattern = (fs::temp_directory_path() / "firmware-bench.XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~DownloadScratch()
    {
        std::error_code ignored;
        if (!path_.empty())
            fs::remove_all(path_, ignored);
    }
    DownloadScratch(const DownloadScratch&) = delete;
    DownloadScratch& operator=(const DownloadScratch&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// S2 records whose first data byte, 1, is the device kind, then S8.
bool WriteImage(const fs::path& path)
{
    return zkbench::WriteSRecordImage(path, {3, kImageStart, kImageBytes, kRecordBytes}, [](std::size_t offset) {
        return offset == 0 ? 1u : static_cast<unsigned>(offset * 131 % 251);
    });
}

// The frames of one emulator log: how many page writes, their bytes and
// everyone else's on the wire, and how long requests waited for answers.
struct LoggedFrames {
    int pageWrites = 0;
    double wireBytes = 0;
    double lineBusyMs = 0;
};

LoggedFrames ReadFrameLog(const fs::path& path)
{
    LoggedFrames frames;
    std::ifstream log(path);
    std::string line;
    double requestMs = 0;
    while (std::getline(log, line)) {
        std::istringstream words(line);
        double ms = 0;
        std::string direction;
        std::string bus;
        std::string service;
        words >> ms >> direction >> bus >> service;
        if (direction != ">" && direction != "<")
            continue;
        int length = 0;
        for (std::string word; words >> word;) {
            if (word.rfind("len=", 0) == 0)
                length = std::stoi(word.substr(4));
        }
        frames.wireBytes += (direction == ">" ? kRequestFrameBytes : kAnswerFrameBytes) + length;
        frames.pageWrites += direction == ">" && service == "WR_PAGE" ? 1 : 0;
        if (direction == ">")
            requestMs = ms;
        else
            frames.lineBusyMs += ms - requestMs;
    }
    return frames;
}

// Runs the probe to its end, its output into a file; the exit status, or
// -1 when it could not run.
int RunProbe(const std::vector<std::string>& words, const fs::path& output)
{
    std::vector<std::string> arguments = words;
    std::vector<char*> argv;
    for (std::string& word : arguments)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool EndedWithSuccess(const fs::path& output)
{
    std::ifstream lines(output);
    std::string line;
    std::string last;
    while (std::getline(lines, line))
        last = line;
    return last == "end 5100";
}

void BM_DownloadAgainstWireTimeAndWaits(benchmark::State& state)
{
    double measuredMs = 0;
    double baselineMs = 0;
    double wireMs = 0;
    double lineBusyMs = 0;
    bool ok = true;
    for (auto _ : state) {
        const DownloadScratch folder;
        const fs::path image = folder.Path() / "fw.rec";
        const fs::path link = folder.Path() / "com3";
        const fs::path log = folder.Path() / "frames.log";
        const fs::path output = folder.Path() / "probe.out";
        if (folder.Path().empty() || !WriteImage(image)) {
            ok = false;
            break;
        }
        zktest::SpawnedProcess emulator({DRAVIK_EMU, "--pty", link.string(), "--loader", "--baud", "115200", "--log",
                                         log.string(), "--flash-range", "0x10000:0x20000"});
        if (!emulator.Running() || emulator.ReadLine().rfind("listening", 0) != 0) {
            ok = false;
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const int status = RunProbe({ZKPROBE_PATH, "firmware-download", "serial.ziv:COM3", image.string(), "--port",
                                     "COM3=" + link.string()},
                                    output);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        emulator.End();
        const LoggedFrames frames = ReadFrameLog(log);
        if (status != 0 || !EndedWithSuccess(output) || frames.pageWrites != static_cast<int>(kRecords)) {
            ok = false;
            break;
        }
        const double wire = frames.wireBytes * kBitsPerByte / kPaceBaud * 1000.0;
        measuredMs += ms;
        wireMs += wire;
        lineBusyMs += frames.lineBusyMs;
        baselineMs += wire + kFixedWaitsMs;
    }
    if (!ok || baselineMs <= 0) {
        state.SkipWithError("the emulator or the probe did not run, or the download did not write every record");
        return;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["ratio"] = measuredMs / baselineMs;
    state.counters["measured_ms"] = measuredMs / runs;
    state.counters["wire_ms"] = wireMs / runs;
    state.counters["waits_ms"] = kFixedWaitsMs;
    state.counters["line_busy_ms"] = lineBusyMs / runs;
    state.counters["program_ms"] = (measuredMs - lineBusyMs) / runs - kFixedWaitsMs;
}
BENCHMARK(BM_DownloadAgainstWireTimeAndWaits)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
