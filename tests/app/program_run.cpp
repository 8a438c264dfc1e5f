#include "app/program_run.h"

#include "support/file_bytes.h"
#include "support/killed_with_starter.h"
#include "support/sanitizer_defaults.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace zktest {
namespace {

using namespace std::chrono_literals;

// A sanitized program reads its leak suppressions from a file; the display
// variables keep GTK's helpers out of the run.
void PrepareEnvironment(const std::filesystem::path& folder)
{
    const auto file = folder / "lsan.supp";
    std::ofstream(file) << kLeakSuppressions;
    setenv("LSAN_OPTIONS", ("suppressions=" + file.string()).c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
}

} // namespace

ProgramRun::ProgramRun(const std::vector<std::string>& arguments, const std::filesystem::path& folder)
    : folder_(folder), output_(folder / "stdout.txt"), errors_(folder / "stderr.txt")
{
    std::vector<std::string> texts{DRAVIKPC_EXE};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    Spawn(std::move(texts), false);
}

ProgramRun::ProgramRun(const std::string& script, const std::filesystem::path& folder, const std::string& name)
    : folder_(folder), output_(folder / (name + ".out")), errors_(folder / (name + ".err"))
{
    Spawn({"/bin/bash", "-c", script}, true);
}

void ProgramRun::Spawn(std::vector<std::string> texts, bool ownGroup)
{
    PrepareEnvironment(folder_);
    texts = KilledWithStarter(std::move(texts));
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    if (posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), environ) != 0)
        pid_ = -1;
    else if (ownGroup)
        group_ = pid_;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

ProgramRun::~ProgramRun()
{
    if (group_ > 0)
        kill(-group_, SIGKILL);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool ProgramRun::Running() const
{
    siginfo_t info{};
    return pid_ > 0 && waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

int ProgramRun::Wait(std::chrono::milliseconds timeout)
{
    if (pid_ <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(20ms);
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ProgramRun::Output() const
{
    return ReadBytes(output_);
}

std::string ProgramRun::Errors() const
{
    return ReadBytes(errors_);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

namespace {

// Under a window manager, wx 3.2 shows a frame for the first time only once
// the manager has told it the frame's border sizes, and GTK then lays the
// frame out once at a few pixels' size before its real one: its menu bar,
// tool bar and scroll bars complain of the space they lack, whatever the
// program asks for. These lines are the toolkit's own, no fault of a window.
bool IsFirstShowComplaint(const std::string& line)
{
    return Contains(line, "gtk_distribute_natural_allocation: assertion 'extra_space >= 0' failed") ||
           Contains(line, "gtk_box_gadget_distribute: assertion 'size >= 0' failed in GtkScrollbar");
}

} // namespace

bool HasToolkitFault(const std::string& errors)
{
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (IsFirstShowComplaint(line))
            continue;
        if (Contains(line, "-CRITICAL **") || Contains(line, "assert") || Contains(line, "Assert"))
            return true;
    }
    return false;
}

} // namespace zktest
