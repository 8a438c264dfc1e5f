#include "probe.h"

#include "zk/app/headless_app_services.h"
#include "zk/log/run_log.h"

#include <clocale>

namespace {

using zkprobe::Args;

// The switches a command-line run of the program would have.
class ProbeRun : public zk::HeadlessAppServices {
public:
    bool warningsOnly = false;
    std::wstring batchInterface = L"serial.ziv:";

    bool IsWarningsOnly() const override { return warningsOnly; }
    std::wstring GetBatchInterface() const override { return batchInterface; }
    std::wstring GetDisplayName() const override { return L"zkprobe"; }
    void LogError(std::wstring_view line) override { zk::LogError(std::wstring(line)); }
};

int LogRun(const Args& args);

const zkprobe::Command kLogRun{"log-run", "[-i PORT] [-w] (message:TEXT | error:TEXT)...", LogRun};

// Runs the log as a command-line run of the program would: attach, log the
// lines in order, then the exit line.
int LogRun(const Args& args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        const bool known = (arg == L"-i" && ++i < args.size()) || arg == L"-w" || arg.starts_with(L"message:") ||
                           arg.starts_with(L"error:");
        if (!known)
            return zkprobe::UsageError(kLogRun, L"unknown or incomplete argument " + arg);
    }
    // The run speaks the user's locale, as the program does after start-up.
    const locale_t user = newlocale(LC_ALL_MASK, "", nullptr);
    const locale_t previous = user ? uselocale(user) : nullptr;
    ProbeRun run;
    const zk::AppServicesInstallation installation(run);
    zk::TheRunLog().AttachConsole();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        if (arg == L"-i")
            run.batchInterface = L"serial.ziv:" + args[++i];
        else if (arg == L"-w")
            run.warningsOnly = true;
        else if (arg.starts_with(L"message:"))
            zk::LogMessage(arg.substr(8));
        else
            zk::LogError(arg.substr(6));
    }
    zk::WriteExitLine();
    if (user) {
        uselocale(previous);
        freelocale(user);
    }
    return zkprobe::kSuccess;
}

const zkprobe::Registration logRun(kLogRun);

} // namespace
