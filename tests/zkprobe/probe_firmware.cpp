// firmware-download: the serial firmware download of the dialog, run on the
// probe's own event loop with a line per step, so the link tests read what
// went to the drive and in which order.

#include "probe.h"
#include "probe_bytes.h"
#include "probe_ziv_arguments.h"
#include "probe_ziv_thread.h"

#include "commissioning/model/firmware_download_runner.h"
#include "commissioning/model/firmware_download_texts.h"
#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/srecord_file_check.h"
#include "drives/dravik/link/ziv_dez_ov.h"
#include "zk/app/headless_app_services.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using commissioning::DownloadState;
using commissioning::DownloadStatus;
using zkprobe::Args;
using zkprobe::Command;

// Application services for a run without a window: the access level is fixed at construction, and
// logged errors go to the probe's output among the step lines.
class FirmwareProbeServices : public zk::HeadlessAppServices {
public:
    explicit FirmwareProbeServices(int level) : level_(level) {}
    std::wstring GetDisplayName() const override { return L"zkprobe"; }
    int GetAccessLevel() const override { return level_; }
    void LogError(std::wstring_view line) override { zkprobe::Print(line); }

private:
    int level_;
};

std::wstring FormatPrefixedHex(uint32_t value, int digits)
{
    wchar_t text[16];
    // The width comes from digits and pads with zeros: 5 with 2 digits gives 0x05. A longer value
    // is not cut.
    std::swprintf(text, std::size(text), L"0x%0*X", digits, value);
    return text;
}

// Prints every step; aborts once the state asked for is reached.
class PrintingDownload : public commissioning::FirmwareDownloadView, public commissioning::FirmwareDownloadTrace {
public:
    // The loop is kept by reference and must outlive this object.
    PrintingDownload(std::optional<int> abortInState, wxEventLoopBase& loop)
        : abortInState_(abortInState), loop_(loop)
    {
    }

    // Set after construction, because the runner itself needs this object as its view. Until then
    // State prints but cannot abort.
    void SetRunner(commissioning::FirmwareDownloadRunner& runner) { runner_ = &runner; }
    std::optional<int> EndCode() const { return endCode_; }

    // Prints nothing itself; the text is kept and appears on the next state line, so a status has
    // to arrive before the state it belongs to.
    void ShowStatus(DownloadStatus status) override { status_ = commissioning::texts::StatusText(status).GetText(); }
    void SetGauge(int percent) override { zkprobe::Print(L"gauge " + std::to_wstring(percent)); }
    void DisableAbort() override { zkprobe::Print(L"abort off"); }
    void ReportError(const std::wstring& text, const std::vector<std::wstring>& details) override
    {
        zkprobe::Print(L"error " + text);
        for (const std::wstring& detail : details)
            zkprobe::Print(detail);
    }
    void ReportNoThread() override { zkprobe::Print(L"error " + commissioning::texts::NoThreadMessage.GetText()); }
    void Ended(int endCode) override
    {
        endCode_ = endCode;
        zkprobe::Print(L"end " + std::to_wstring(endCode));
        // Makes the Run call in RunFirmwareDownload return; the end code is stored before that.
        loop_.ScheduleExit();
    }

    // Reports changes only: the same state twice in a row gives one line, while a state entered
    // again after another one is printed again.
    void State(DownloadState state) override
    {
        const int number = static_cast<int>(state);
        if (number == lastState_)
            return;
        // Stored before the abort below, so a nested call with the same state would return early
        // instead of aborting a second time.
        lastState_ = number;
        zkprobe::Print(L"state " + std::to_wstring(number) + L" " + status_);
        // Comes after the print, so the line of the state stands before whatever the abort causes.
        if (abortInState_ && *abortInState_ == number && runner_)
            runner_->Abort();
    }
    void Connect(int baudRate) override { zkprobe::Print(L"connect " + std::to_wstring(baudRate)); }
    void Command(uint8_t command) override { zkprobe::Print(L"command " + FormatPrefixedHex(command, 2)); }
    void Write(uint32_t address, size_t length) override
    {
        zkprobe::Print(L"write " + FormatPrefixedHex(address, 8) + L" " + std::to_wstring(length));
    }
    void Disconnect() override { zkprobe::Print(L"disconnect"); }

private:
    std::optional<int> abortInState_;
    wxEventLoopBase& loop_;
    commissioning::FirmwareDownloadRunner* runner_ = nullptr;
    std::wstring status_;
    // Not a number a state is compared with at first, so state 0 would be printed too.
    int lastState_ = -1;
    // Empty until Ended is called, which keeps "no end reported" apart from every real code.
    std::optional<int> endCode_;
};

// Takes "NAME N" out of the arguments.
bool TakeNumber(Args& args, const std::wstring& name, int max, std::optional<int>& value, std::wstring& problem)
{
    // Removes the first occurrence with its number and leaves value alone when the name is absent,
    // which also counts as success. "COM3 FILE --level 3" becomes "COM3 FILE" with value 3. A
    // second occurrence stays in args for the later checks.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name)
            continue;
        const auto number = i + 1 < args.size() ? zkprobe::Number(args[i + 1], max) : std::nullopt;
        if (!number) {
            problem = name + L" expects a number";
            return false;
        }
        value = static_cast<int>(*number);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + 2));
        return true;
    }
    return true;
}

int RunFirmwareDownload(const Command& command, const Args& given)
{
    Args args = given;
    std::wstring problem;
    std::optional<int> level;
    std::optional<int> abortInState;
    // Both options are taken out first, so that the file is at index 1 wherever they stood.
    if (!TakeNumber(args, L"--level", 5, level, problem) || !TakeNumber(args, L"--abort-in-state", 14, abortInState, problem))
        return zkprobe::UsageError(command, problem);
    if (args.size() < 2)
        return zkprobe::UsageError(command, L"expected a port string and a file");
    const std::wstring file = args[1];
    // ReadLinkArguments is to see only the port string and the --port options.
    args.erase(args.begin() + 1);
    const auto link = zkprobe::ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);
    // Next is the index at which reading stopped; anything short of the end was not understood.
    if (link->next != args.size())
        return zkprobe::UsageError(command, L"unknown argument " + args[link->next]);
    // Declared before the loop, the printer and the thread, so the toolkit is shut down after they
    // are gone.
    const wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        zkprobe::PrintError(L"the toolkit did not start");
        return zkprobe::kFailure;
    }
    FirmwareProbeServices services(level.value_or(zk::kStartAccessLevel));
    // Declared after the services it refers to, so it is destroyed before them.
    const zk::AppServicesInstallation installation(services);

    // The caller's check, as the firmware job makes it before the download.
    const dravik::SRecordFileCheck check = dravik::CheckSRecordFile(file, services.GetAccessLevel());
    // The line count and device kind of this check go to the runner below, so a file that fails
    // must not get that far.
    if (!check.valid_) {
        zkprobe::Print(L"error the file does not check");
        return zkprobe::kFailure;
    }
    // Stays null when the library is not available; the runner is then started with an empty
    // pointer.
    std::shared_ptr<ZIV::DravikComThread> thread;
    if (ZIV::IsZivLibraryAvailable())
        thread = std::make_shared<ZIV::DravikComThread>(zkprobe::ProbeServices(link->settings));

    const std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetTraitsIfExists()->CreateEventLoop());
    wxEventLoopActivator active(loop.get());
    PrintingDownload printer(abortInState, *loop);
    // Declared outside the block below, because the result is needed after the runner is
    // destroyed. The printer outlives the runner, which refers to it.
    std::optional<int> endCode;
    {
        commissioning::FirmwareDownloadRunner runner(printer, thread, link->port, file, check.lineCount_,
                                                     check.deviceKind_);
        // Trace, access level and the printer's way back to the runner must be set before Start,
        // which may already report steps.
        runner.SetTrace(&printer);
        runner.SetAccessLevel(services.GetAccessLevel());
        printer.SetRunner(runner);
        runner.Start();
        // A download that is over when Start returns would not end the loop any more, so the loop
        // is not entered then.
        if (!runner.HasEnded())
            loop->Run();
        endCode = printer.EndCode();
    }
    zkprobe::DeliverReplies();
    // An empty end code compares unequal to success, so a run that never reported its end counts
    // as a failure.
    return endCode == commissioning::kEndSuccess ? zkprobe::kSuccess : zkprobe::kFailure;
}

const zkprobe::Registration firmwareDownload(zkprobe::MakeCommand(
    "firmware-download", "PORT-STRING FILE [--port COMn=PATH]... [--level N] [--abort-in-state S]",
    RunFirmwareDownload));

} // namespace
