// Uploads of a 1153434-byte file to the system's TFTP server on the loopback:
// zkprobe tftp-put against the system's tftp client, zkprobe waiting
// through the console event loop against zkprobe waiting in poll, and the
// firmware upload model (event-loop waits, in this process) against the
// system's tftp client. Every
// upload is a child process, and the server's copy is compared after each
// one, since tftp exits 0 even when it failed. A round is one upload of
// each side, the first side alternating; rounds repeat until their ratios
// (first side over second) agree within 20 %, at most 10 of them.

#include "ratio_rounds.h"

#include "commissioning/model/tftp_upload_model.h"
#include "model/detached_document_shell.h"
#include "model/inverter_document_core.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <pwd.h>
#include <random>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <wx/init.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kFileSize = 1153434;

// Answers the exit status, or -1 when the program could not be started.
int Run(const std::vector<std::string>& args, pid_t* started = nullptr)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    if (started != nullptr) {
        *started = pid;
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A loopback port that is free now.
std::string FreePort()
{
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return std::to_string(ntohs(address.sin_port));
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// in.tftpd serving a scratch folder that the user tftp owns, and the file
// to upload beside it.
class Server {
public:
    Server()
    {
        const passwd* account = getpwnam("tftp");
        if (geteuid() != 0 || account == nullptr) {
            problem_ = "needs root and the user tftp (scripts/setup)";
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "tftp-bench.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            problem_ = "no scratch folder";
            return;
        }
        folder_ = pattern;
        root_ = folder_ / "root";
        fs::create_directory(root_);
        if (chown(root_.c_str(), account->pw_uid, account->pw_gid) != 0) {
            problem_ = "cannot hand the server folder to the user tftp";
            return;
        }
        fs::permissions(root_, fs::perms::owner_all);
        source_ = folder_ / "upload.bin";
        std::mt19937 generator(1153434);
        content_.resize(kFileSize);
        for (char& c : content_)
            c = static_cast<char>(generator());
        std::ofstream(source_, std::ios::binary).write(content_.data(), static_cast<std::streamsize>(content_.size()));

        port_ = FreePort();
        if (Run({"in.tftpd", "-L", "-4", "-a", "127.0.0.1:" + port_, "-s", "-c", "-u", "tftp", root_.string()}, &pid_) !=
            0) {
            problem_ = "in.tftpd is missing";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != 0) {
            pid_ = 0;
            problem_ = "in.tftpd did not start (it needs an interface besides the loopback)";
        }
    }

    ~Server()
    {
        if (pid_ != 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        if (!folder_.empty())
            fs::remove_all(folder_, ignored);
    }

    const std::string& Problem() const { return problem_; }
    const fs::path& Folder() const { return folder_; }
    const fs::path& Root() const { return root_; }
    std::uint16_t Port() const { return static_cast<std::uint16_t>(std::stoi(port_)); }

    // Times one upload made by the function and checks the server's copy.
    bool UploadBy(const std::function<void()>& upload, const std::string& name, double& seconds)
    {
        std::error_code ignored;
        fs::remove(root_ / name, ignored);
        const Clock::time_point start = Clock::now();
        upload();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return ReadFile(root_ / name) == content_;
    }

    // Times one upload by the command and checks the server's copy.
    bool Upload(std::vector<std::string> command, const std::string& name, double& seconds)
    {
        for (std::string& arg : command) {
            if (arg == "PORT")
                arg = port_;
            else if (arg == "FILE")
                arg = source_.string();
            else if (arg == "NAME")
                arg = name;
        }
        return UploadBy([&] { Run(command); }, name, seconds);
    }

private:
    fs::path folder_;
    fs::path root_;
    fs::path source_;
    std::string content_;
    std::string port_;
    pid_t pid_ = 0;
    std::string problem_;
};

// One side of a round: an upload under the name, timed and checked.
using Side = std::function<bool(Server& server, const std::string& name, double& seconds)>;

Side Command(std::vector<std::string> command)
{
    return [command](Server& server, const std::string& name, double& seconds) {
        return server.Upload(command, name, seconds);
    };
}

void Alternate(benchmark::State& state, Server& server, const Side& measured, const Side& baseline)
{
    if (!server.Problem().empty()) {
        state.SkipWithError(server.Problem().c_str());
        return;
    }
    auto round = [&](int number, zkbench::RoundTimes& times) {
        for (int side = 0; side < 2; ++side) {
            const bool measuredSide = (side + number) % 2 == 0;
            double seconds = 0;
            if (!(measuredSide ? measured : baseline)(server, measuredSide ? "measured.bin" : "baseline.bin", seconds))
                return false;
            (measuredSide ? times.measured : times.baseline) += seconds;
        }
        return true;
    };
    for (auto _ : state) {
        const zkbench::RatioRounds result = zkbench::RunRatioRounds(round);
        if (result.rounds == 0) {
            state.SkipWithError("the server's copy differs from the file");
            return;
        }
        zkbench::ReportRatioRounds(state, result, 1);
        state.SetBytesProcessed(static_cast<std::int64_t>(kFileSize));
    }
}

const std::vector<std::string> kProbe{ZKPROBE_PATH, "tftp-put", "127.0.0.1", "PORT", "FILE", "--name", "NAME"};
const std::vector<std::string> kSystemClient{"tftp", "127.0.0.1", "PORT", "-m", "binary", "-c", "put", "FILE", "NAME"};

void ZkprobeAgainstTftp(benchmark::State& state)
{
    Server server;
    Alternate(state, server, Command(kProbe), Command(kSystemClient));
}

void EventLoopAgainstPoll(benchmark::State& state)
{
    std::vector<std::string> eventLoop = kProbe;
    eventLoop.push_back("--event-loop");
    Server server;
    Alternate(state, server, Command(eventLoop), Command(kProbe));
}

// A drive connected over TCP whose digest and status are taken at once.
class UploadBenchDocument : public zkx::InverterDocumentCore, public zkx::DriveOperations, public zkx::DriveLink {
public:
    explicit UploadBenchDocument(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, nullptr, nullptr), DriveLink(static_cast<zkx::InverterDocumentCore&>(*this))
    {
        UseDriveOperations(*this);
        UseDriveLink(*this);
        Connection().SetDevicePort(zkx::DevicePort(L"tcp.ziv:?127.0.0.1"));
    }
    bool IsConnected() const override { return true; }
    bool SendTftpMd5Checksum(zkx::ReplyToken, std::span<const uint8_t>) override { return true; }
    bool SendTftpStatus(zkx::ReplyToken, int32_t) override { return true; }
};

class SilentUploadView : public commissioning::TftpUploadView {
public:
    void ShowLabel(const std::wstring&) override {}
    void SetGauge(int) override {}
    void EnableUpdate(bool) override {}
    void ShowError(const std::wstring&) override {}
    void DriveRestarted() override {}
};

void UploadModelAgainstTftp(benchmark::State& state)
{
    const wxInitializer toolkit;
    Server server;
    // The model sends the image by its name, with the PLC file beside it.
    const fs::path firmware = server.Folder() / "firmware";
    std::error_code ignored;
    fs::create_directory(firmware, ignored);
    fs::copy_file(server.Folder() / "upload.bin", firmware / "IMGMP.BIN", ignored);
    std::ofstream(firmware / "SPSMP.BIN") << "plc";
    zkx::DetachedDocumentShell shell;
    UploadBenchDocument document(shell);
    SilentUploadView view;
    commissioning::TftpUploadModel model(&document, view, server.Port());
    const Side upload = [&](Server& target, const std::string&, double& seconds) {
        return target.UploadBy(
            [&] {
                model.Update(firmware / "IMGMP.BIN");
                model.OnDigestReply(0);
            },
            "IMGMP.BIN", seconds);
    };
    Alternate(state, server, upload, Command(kSystemClient));
}

} // namespace

// One run of the rounds is the measurement: its length is set by the
// ratios' agreement, not by a minimum time.
BENCHMARK(ZkprobeAgainstTftp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EventLoopAgainstPoll)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UploadModelAgainstTftp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
