// dravik-open: a drive's document without windows opens a path as the
// program would (a port, a parameter file or the simulator's file) and
// tells what it became.

#include "probe.h"
#include "support/silent_document_shell.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/simulator/dravik_simulator.h"
#include "zk/app/headless_app_services.h"

#include <wx/init.h>

#include <string>
#include <vector>

namespace {

using OpenedAs = dravik::DravikDocumentOpening::OpenedAs;

int RunOpen(const zkprobe::Command& command, const zkprobe::Args& args);

const zkprobe::Registration openRegistration(zkprobe::MakeCommand(
    "dravik-open", "PATH [--program DIR] [--save OUT]\n"
                   "  opens PATH as a drive's document and prints kind port|file|simulator, state N, one line\n"
                   "  overlay FILE per overlay applied, and simulator-users N for the simulator; DIR is where\n"
                   "  the overlays are looked for (beside the probe by default); --save writes the document\n"
                   "  as a parameter file after opening it",
    RunOpen));

// What the user would read in a box goes to standard error.
class ErrorPrintingServices : public zk::HeadlessAppServices {
public:
    void LogError(std::wstring_view line) override { zkprobe::PrintError(line); }
    // Joins the message and its details into one line. The answer is kOk whatever buttons the
    // style asks for, so opening continues without a user.
    int ShowMessageBox(zk::WindowHandle, std::wstring_view message, const std::vector<std::wstring>* details,
                       zk::MessageStyle) override
    {
        std::wstring line(message);
        if (details)
            for (const std::wstring& detail : *details)
                line += L" " + detail;
        zkprobe::PrintError(line);
        return zk::message_id::kOk;
    }
};

const wchar_t* KindName(OpenedAs kind)
{
    switch (kind) {
    case OpenedAs::kPort: return L"port";
    case OpenedAs::kFile: return L"file";
    case OpenedAs::kSimulator: return L"simulator";
    case OpenedAs::kNothing: break;
    }
    // Reached for kNothing, and also for a value outside the enumeration, as the switch has no
    // default.
    return L"nothing";
}

int RunOpen(const zkprobe::Command& command, const zkprobe::Args& args)
{
    std::wstring path;
    std::wstring program;
    std::wstring saveTo;
    // Options and PATH may come in any order. A second plain argument is refused, and so is an
    // option in last place: "--save" without a value fails the hasValue test, and its dashes keep
    // it from being taken as PATH.
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == L"--program" && hasValue)
            program = args[++i];
        else if (args[i] == L"--save" && hasValue)
            saveTo = args[++i];
        else if (path.empty() && !args[i].starts_with(L"--"))
            path = args[i];
        else
            return zkprobe::UsageError(command, L"unknown argument " + args[i]);
    }
    if (path.empty())
        return zkprobe::UsageError(command, L"PATH is missing");
    // Declared before the services and the document, so the toolkit is shut down only after they
    // are destroyed.
    const wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        zkprobe::PrintError(L"the toolkit did not start");
        return zkprobe::kFailure;
    }

    ErrorPrintingServices services;
    // Installed before the document is created, so messages raised while it opens a path are
    // already printed.
    const zk::AppServicesInstallation installation(services);
    zktest::SilentDocumentShell shell;
    dravik::DravikDocumentCore document(shell, nullptr);
    // The device mark and the program folder are set before OpenDevicePath, so both are in force
    // while the path is opened.
    document.DravikFeatures().SetDeviceDocument(true);
    if (!program.empty())
        document.Files().SetProgramFolder(program);
    // The result is kept and not acted on yet: the kind, state and overlays are printed for a
    // failed opening too, and only then does the command return kFailure.
    const bool opened = document.Opening().OpenDevicePath(path);
    zkprobe::Print(std::wstring(L"kind ") + KindName(document.Opening().GetOpenedAs()));
    zkprobe::Print(L"state " + std::to_wstring(static_cast<int32_t>(document.GetState())));
    for (const std::wstring& overlay : document.Opening().GetAppliedOverlays())
        zkprobe::Print(L"overlay " + overlay);
    // Asked while the document is still alive, as its destruction at the end of this function
    // could change the count.
    if (document.Opening().GetOpenedAs() == OpenedAs::kSimulator)
        zkprobe::Print(L"simulator-users " + std::to_wstring(dravik::GetSimulator().GetUserCount()));
    if (!opened)
        return zkprobe::kFailure;
    // Saving is tried only after a successful opening. If it fails, the command fails although the
    // lines above are already printed.
    if (!saveTo.empty() && !document.Opening().SaveParameterFile(saveTo))
        return zkprobe::kFailure;
    return zkprobe::kSuccess;
}

} // namespace
