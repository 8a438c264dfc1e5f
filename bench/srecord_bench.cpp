// The firmware file check of a 16 MiB image in 32-byte S3 records (about
// 40 MB of text) against srec_info reading the same file in a child
// process. A round runs both, the first side alternating; rounds repeat
// until their ratios (check over srec_info) agree within 20 %. Goal: the
// check is not slower than srec_info.

#include "drives/dravik/commands/srecord_file_check.h"
#include "ratio_rounds.h"
#include "srecord_image.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kImageBytes = std::size_t{16} << 20;
constexpr std::size_t kRecordBytes = 32;
constexpr std::uint32_t kImageStart = 0x10000;

// S3 records and S7, as srec_cat would write them.
bool WriteImage(const fs::path& path)
{
    return zkbench::WriteSRecordImage(path, {4, kImageStart, kImageBytes, kRecordBytes},
                                      [](std::size_t offset) { return static_cast<unsigned>(offset * 131 % 251); });
}

// srec_info's exit status, or -1 when it could not run.
int RunSrecInfo(const fs::path& path)
{
    char program[] = "srec_info";
    std::string file = path.string();
    char* argv[] = {program, file.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void CheckAgainstSrecInfo(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("zkbench-srecord-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path image = folder / "image.s37";
    if (!WriteImage(image)) {
        state.SkipWithError("the image could not be written");
        return;
    }
    bool agreed = true;
    auto round = [&](int number, zkbench::RoundTimes& times) {
        for (int side = 0; side < 2; ++side) {
            const Clock::time_point start = Clock::now();
            if ((side + number) % 2 == 0) {
                const dravik::SRecordFile file = dravik::ParseSRecordFile(image.wstring(), 2);
                times.measured += Seconds(start);
                agreed = agreed && file.valid_ && file.records_.size() == kImageBytes / kRecordBytes;
            } else {
                const int status = RunSrecInfo(image);
                times.baseline += Seconds(start);
                agreed = agreed && status == 0;
            }
        }
        return agreed;
    };
    for (auto _ : state) {
        const zkbench::RatioRounds result = zkbench::RunRatioRounds(round);
        if (result.rounds == 0) {
            state.SkipWithError("the check or srec_info refused the image");
            break;
        }
        zkbench::ReportRatioRounds(state, result, 1);
        state.SetBytesProcessed(static_cast<std::int64_t>(fs::file_size(image)));
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

BENCHMARK(CheckAgainstSrecInfo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
