// The firmware file check of a 16 MiB image in 32-byte S3 records (about
// 40 MB of text) against srec_info reading the same file in a child
// process. A round runs both, the first side alternating; rounds repeat
// until their ratios (check over srec_info) agree within 20 %. Goal: the
// check is not slower than srec_info.

#include "drives/dravik/commands/srecord_file_check.h"
#include "ratio_rounds.h"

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

// Writes the image as srec_cat would: a header, S3 records and S7.
bool WriteImage(const fs::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fputs("S00600004844521B\n", file);
    char line[128];
    for (std::size_t offset = 0; offset < kImageBytes; offset += kRecordBytes) {
        const auto address = static_cast<std::uint32_t>(kImageStart + offset);
        unsigned sum = kRecordBytes + 5;
        int at = std::snprintf(line, sizeof line, "S3%02X%08X", static_cast<unsigned>(kRecordBytes + 5), address);
        for (int shift = 0; shift < 32; shift += 8)
            sum += address >> shift & 0xFF;
        for (std::size_t i = 0; i < kRecordBytes; ++i) {
            const unsigned byte = static_cast<unsigned>((offset + i) * 131 % 251);
            sum += byte;
            at += std::snprintf(line + at, sizeof line - at, "%02X", byte);
        }
        std::snprintf(line + at, sizeof line - at, "%02X\n", ~sum & 0xFF);
        std::fputs(line, file);
    }
    std::fputs("S70500010000F9\n", file);
    return std::fclose(file) == 0;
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
