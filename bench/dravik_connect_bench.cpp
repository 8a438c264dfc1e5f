// A Dravik document connected and read in full, to the end of its
// operating-panel chain, as the main window runs it (the read dialog's
// transfer of the language and the read ids as one run, then the read's
// end and the panel's records), against dravik-emu's default drive (600
// parameters, 38 panel records) on a pseudo-terminal. The document has the
// shipped templates of the source tree, so the read takes in the actual
// values the templates list, as the program's own read does.
// - At 38400 baud: counter "over_wire" is the whole time over the wire time
//   of every frame in the emulator's log, bytes x 10 / 38400 (goal: at most
//   1.05); "ratio" (with its smallest and largest round) the whole time over
//   the emulator's own time in the same round, each exchange from its
//   request's first byte to its answer's last byte, its pacing counted
//   (goal: at most 1.01). The whole time also holds the thread's start and
//   the port's opening before the first request, so the ratio errs high.
// - Without baud-rate timing: the same requests, replayed from that run's
//   frame log through the library's entries in a bare loop against a fresh
//   emulator; counters per parameter and "ratio", the document's time over
//   the loop's (goal: within 2).

#include "frame_log_line.h"
#include "ratio_rounds.h"
#include "support/silent_document_shell.h"
#include "support/spawned_process.h"
#include "support/temp_folder.h"
#include "zkprobe/probe_document_read.h"

#include "documents/document_transfer.h"
#include "documents/read_request.h"
#include "drives/dravik/document/dravik_reply_routing.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "drives/dravik/link/ziv_dez_ov.h"
#include "frame/ziv_frame.h"
#include "model/description_sources.h"
#include "model/main_window_requests.h"
#include "model/transfer/parameter_transfer.h"
#include "zk/message/message_style.h"
#include "zk/library_copies/library_copy_pool.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using zkx::DocumentState;
using zkx::NativeID;

constexpr int kComPort = 1;
constexpr double kBaud = 38400;
constexpr int32_t kMmiDoneEvent = 1;
constexpr NativeID kMmiDoneNoticeId = 0x10006;
constexpr auto kRunLimit = std::chrono::seconds(120);
constexpr int kStopTries = 200;
constexpr int kStopWaitMs = 50;

// dravik-emu on a pseudo-terminal in the folder, logging its frames.
struct Emulator {
    Emulator(const fs::path& folder, const std::string& name, const char* baud)
        : link((folder / name).string()), log((folder / (name + ".log")).string()),
          process({DRAVIK_EMU, "--pty", link, "--baud", baud, "--fixture", FIXTURE, "--log", log})
    {
        ready = process.Running() && !process.ReadLine().empty();
    }
    std::string link;
    std::string log;
    zktest::SpawnedProcess process;
    bool ready = false;
};

struct FrameLog {
    std::vector<ziv_link::Request> requests;
    // Every byte of every frame, both ways.
    double wireBytes = 0;
    // The emulator's time for the exchanges.
    double emulatorSeconds = 0;
};

// The emulator's frame log; empty when a frame's line cannot be read.
FrameLog ReadFrameLog(const std::string& path)
{
    FrameLog log;
    std::ifstream file(path);
    std::string line;
    // None while no request waits for its answer.
    double requestAt = -1;
    while (std::getline(file, line)) {
        const zkbench::FrameLogLine read = zkbench::ReadFrameLogLine(line);
        switch (read.kind) {
        case zkbench::FrameLogLineKind::kOther:
            break;
        case zkbench::FrameLogLineKind::kMalformed:
            return {};
        case zkbench::FrameLogLineKind::kRequest:
            log.wireBytes += ziv_link::kRequestHeader + read.request.length + ziv_link::kChecksumSize;
            log.requests.push_back(read.request);
            requestAt = read.milliseconds;
            break;
        case zkbench::FrameLogLineKind::kAnswer:
            log.wireBytes += ziv_link::kAnswerHeader + read.answer.length + ziv_link::kChecksumSize;
            if (requestAt >= 0)
                log.emulatorSeconds += (read.milliseconds - requestAt) / 1000;
            requestAt = -1;
            break;
        }
    }
    return log;
}

// Sends one logged request through the library's entry; answers its result.
uint8_t Replay(ZIV::DEZ_OV& library, const ziv_link::Request& request)
{
    uint8_t data[ziv_link::kMaxFramedPayload] = {};
    std::copy_n(request.payload.begin(), request.length, data);
    uint8_t length = request.length;
    switch (static_cast<ziv_link::Service>(request.service)) {
    case ziv_link::Service::kOnline:
        return library.Online();
    case ziv_link::Service::kLogin:
        return library.Login(reinterpret_cast<char*>(data));
    case ziv_link::Service::kReadTable:
        return library.RD_Table(request.table, &length, data);
    case ziv_link::Service::kWriteReadTable:
        return library.WR_RD_Table(request.table, request.mode, &length, data);
    case ziv_link::Service::kReadPage:
        return library.RD_Page(static_cast<uint8_t>(request.table), request.address, request.wanted, data);
    default:
        return UINT8_MAX;
    }
}

class RunShell;

// The templates come from the source tree's tables, in English.
void UseShippedTemplates()
{
    zkx::SetDescriptionSources({fs::path(ZK_SOURCE_RESOURCES).wstring(), fs::path(ZK_SOURCE_DEVELOPER).wstring(),
                                L"en_US"});
    dravik::InvalidateDravikTemplates();
}

// The document's thread reaches the emulator through the library copies of
// the pool, its COM1 mapped to the emulator's terminal.
class BenchLink : public dravik::DravikDriveLink {
public:
    BenchLink(dravik::DravikDocumentCore& core, zk::LibraryCopyPool& pool, std::string link)
        : DravikDriveLink(core), pool_(pool), link_(std::move(link))
    {
    }

    bool MakeComThread() override
    {
        if (thread_)
            return false;
        ZIV::Connection::Services services;
        services.makeDriver = [this](const zkx::DevicePort&) { return std::make_unique<ZIV::DEZ_OV>(pool_); };
        services.readSettings = [link = link_] {
            ZIV::ZivLinkSettings settings;
            settings.portEntries = {{kComPort, fs::path(link).wstring()}};
            return settings;
        };
        thread_ = std::make_shared<ZIV::DravikComThread>(std::move(services));
        return true;
    }

private:
    zk::LibraryCopyPool& pool_;
    std::string link_;
};

class BenchDocument : public dravik::DravikDocumentCore {
public:
    BenchDocument(zkx::DocumentShell& shell, zk::LibraryCopyPool& pool, std::string link)
        : DravikDocumentCore(shell, std::make_unique<dravik::DravikParameterTemplates>())
    {
        UseDravikLink(std::make_unique<BenchLink>(*this, pool, std::move(link)));
    }
};

// The end of the panel chain stops the run's loop.
class RunShell : public zktest::SilentDocumentShell {
public:
    zkx::ReplyToken token = zkx::kNoReplyTarget;
    wxEventLoopBase* loop = nullptr;
    std::optional<Clock::time_point> chainEnd;

    zkx::ReplyToken GetReplyToken() const override { return token; }
    void PostListenerEvent(zkx::ListenerHandle, int32_t eventId, int32_t, int32_t) override
    {
        if (eventId != kMmiDoneEvent || chainEnd)
            return;
        chainEnd = Clock::now();
        loop->ScheduleExit();
    }
};

// The read dialog's part without its window: the transfer starts at once,
// as the dialog starts it on its first idle once shown, and its end ends
// the loop it runs in, as it ends the dialog's modal loop. The probes' runner
// looks for the end on a 10 ms tick, which would count as the program's time.
class ModalLoopTransferView : public zkprobe::QuietTransferView {
public:
    wxEventLoopBase* loop = nullptr;

    void EndTransfer(int) override
    {
        if (loop != nullptr && loop->IsRunning())
            loop->ScheduleExit();
    }
};

class ModalLoopTransferRunner : public TransferRunner {
public:
    // The ids of the value reads run so far.
    size_t readIds = 0;

    TransferOutcome Run(zkx::InverterDocumentCore& document, InverterComThread* thread, zkx::TransferJob job,
                        const zkx::DriveFamily& family) override
    {
        if (job.kind == zkx::TransferJobKind::kReadList)
            readIds += job.ids.size();
        ModalLoopTransferView view;
        DocumentTransfer transfer(view, family, std::move(job), thread);
        transfer.SetDocument(&document);
        TransferOutcome outcome;
        if (zkx::ParameterTransfer* running = transfer.Get()) {
            const std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetTraitsIfExists()->CreateEventLoop());
            view.loop = loop.get();
            running->OnIdle();
            if (!running->IsEnded())
                loop->Run();
            outcome.result = static_cast<int>(running->GetResult());
        }
        transfer.Release();
        outcome.doneIds = transfer.GetDoneIds();
        outcome.missedIds = transfer.GetMissedIds();
        return outcome;
    }
};

// The main window's part: once told, it reads the drive as its read
// command does, the program's own transfers run without their dialogs.
class ReadingMainWindow : public zkx::MainWindowRequests, public wxEvtHandler {
public:
    void RequestReadParameters(zkx::InverterDocumentCore& document) override
    {
        CallAfter([this, &document] {
            const ReadSteps steps{
                [this](zkx::InverterDocumentCore& read) { return ReadDocumentParameterList(runner, read); },
                [this](zkx::InverterDocumentCore& read) { return ReadDocumentValues(runner, read); }};
            if (ReadDocumentParameters(document, steps) == zk::message_id::kOk)
                document.Drive().StartMmiRead();
        });
    }
    void RequestDeviceConnect(const std::wstring&) override {}

    ModalLoopTransferRunner runner;

private:
    zkx::MainWindowRequestsInstallation installation_{*this};
};

struct ReadResult {
    double seconds = 0;
    size_t parameters = 0;
    // The ids the read dialog's part asked for.
    size_t requested = 0;
};

// Connects a document to the emulator and reads it to the chain's end.
std::optional<ReadResult> ConnectAndReadAll(const Emulator& emulator)
{
    if (!emulator.ready)
        return std::nullopt;
    zk::LibraryCopyPool pool(fs::path(LIBRARY_FOLDER "/Dez_OV.so").wstring());
    ReadingMainWindow mainWindow;
    RunShell shell;
    BenchDocument document(shell, pool, emulator.link);
    dravik::DravikReplyRouter router(document);
    const std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetTraitsIfExists()->CreateEventLoop());
    shell.token = router.GetToken();
    shell.loop = loop.get();
    document.Listeners().AddValueListener(&shell, kMmiDoneEvent, kMmiDoneNoticeId);
    wxTimer limit;
    limit.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop->ScheduleExit(); });
    limit.StartOnce(static_cast<int>(std::chrono::milliseconds(kRunLimit).count()));

    document.Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM" + std::to_wstring(kComPort)));
    document.SetState(DocumentState::kConnecting);
    const auto start = Clock::now();
    if (document.Link().Reconnect())
        loop->Run();
    limit.Stop();
    std::vector<NativeID> parameters;
    document.GetParameters()->Groups().CollectGroupIds(2, parameters);
    document.Link().DestroyComThread(kStopTries, kStopWaitMs);
    if (!shell.chainEnd || document.GetState() != DocumentState::kReady)
        return std::nullopt;
    return ReadResult{std::chrono::duration<double>(*shell.chainEnd - start).count(), parameters.size(),
                      mainWindow.runner.readIds};
}

void BM_ConnectAndReadAllAt38400(benchmark::State& state)
{
    const wxInitializer toolkit;
    UseShippedTemplates();
    const zktest::TempFolder folder("dravik-connect-bench");
    for (auto _ : state) {
        double wireSeconds = 0;
        size_t requested = 0;
        const zkbench::RatioRounds rounds = zkbench::RunRatioRounds([&](int round, zkbench::RoundTimes& times) {
            const Emulator emulator(folder.Path(), "throttled" + std::to_string(round), "38400");
            const std::optional<ReadResult> read = ConnectAndReadAll(emulator);
            const FrameLog log = ReadFrameLog(emulator.log);
            if (!read || log.wireBytes == 0)
                return false;
            times.measured = read->seconds;
            times.baseline = log.emulatorSeconds;
            wireSeconds = log.wireBytes * 10 / kBaud;
            requested = read->requested;
            return true;
        });
        if (rounds.rounds == 0) {
            state.SkipWithError("the emulator or the read failed");
            return;
        }
        zkbench::ReportRatioRounds(state, rounds, 1);
        state.counters["wire_seconds"] = wireSeconds;
        state.counters["over_wire"] = rounds.total.measured / rounds.rounds / wireSeconds;
        state.counters["read_ids"] = static_cast<double>(requested);
    }
}
BENCHMARK(BM_ConnectAndReadAllAt38400)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The library's entries opened on a fresh emulator's terminal at the rate.
struct LibraryLoop {
    LibraryLoop(zk::LibraryCopyPool& pool, const Emulator& emulator, int baud) : library(pool)
    {
        ready = emulator.ready && library.HasLibrary() &&
                library.SetDevicePath(kComPort, emulator.link.c_str()) == 0 &&
                library.SetCOMPort(kComPort, baud) == 0;
    }
    ~LibraryLoop() { library.Offline(); }

    // Seconds to send every logged request; none when one is unknown.
    std::optional<double> Replay(const FrameLog& log)
    {
        const auto start = Clock::now();
        for (const ziv_link::Request& request : log.requests) {
            if (::Replay(library, request) == UINT8_MAX)
                return std::nullopt;
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    ZIV::DEZ_OV library;
    bool ready = false;
};

// The line's own floor: the pseudo-terminal's hand-over and the two
// processes' wake-ups cost every exchange some time that no client saves.
// Each round reads the document at 38400 baud as above, then sends the same
// requests from its log in a bare loop through the library's entries
// against a fresh emulator at the same rate: "ratio" is the document's time
// over the loop's, the program's share beyond that floor;
// "loop_over_emulator" the loop's time over its emulator's own time, the
// floor itself.
void BM_ConnectAndReadAllOverBareLoopAt38400(benchmark::State& state)
{
    const wxInitializer toolkit;
    UseShippedTemplates();
    const zktest::TempFolder folder("dravik-connect-bench");
    for (auto _ : state) {
        double loopSeconds = 0;
        double loopEmulatorSeconds = 0;
        const zkbench::RatioRounds rounds = zkbench::RunRatioRounds([&](int round, zkbench::RoundTimes& times) {
            const std::string name = std::to_string(round);
            const Emulator documentDrive(folder.Path(), "document" + name, "38400");
            const std::optional<ReadResult> read = ConnectAndReadAll(documentDrive);
            const FrameLog log = ReadFrameLog(documentDrive.log);
            const Emulator loopDrive(folder.Path(), "loop" + name, "38400");
            zk::LibraryCopyPool pool(fs::path(LIBRARY_FOLDER "/Dez_OV.so").wstring());
            std::optional<double> loop;
            {
                LibraryLoop bare(pool, loopDrive, static_cast<int>(kBaud));
                if (read && bare.ready && !log.requests.empty())
                    loop = bare.Replay(log);
            }
            const FrameLog loopLog = ReadFrameLog(loopDrive.log);
            if (!loop || loopLog.emulatorSeconds == 0)
                return false;
            times.measured = read->seconds;
            times.baseline = *loop;
            loopSeconds += *loop;
            loopEmulatorSeconds += loopLog.emulatorSeconds;
            return true;
        });
        if (rounds.rounds == 0) {
            state.SkipWithError("the emulators, the library or the read failed");
            return;
        }
        zkbench::ReportRatioRounds(state, rounds, 1);
        state.counters["loop_over_emulator"] = loopSeconds / loopEmulatorSeconds;
    }
}
BENCHMARK(BM_ConnectAndReadAllOverBareLoopAt38400)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_ConnectAndReadAllAgainstLibraryLoop(benchmark::State& state)
{
    const wxInitializer toolkit;
    UseShippedTemplates();
    const zktest::TempFolder folder("dravik-connect-bench");
    int run = 0;
    double documentSeconds = 0;
    double loopSeconds = 0;
    double parameters = 0;
    for (auto _ : state) {
        const std::string name = std::to_string(++run);
        const Emulator documentDrive(folder.Path(), "document" + name, "0");
        const std::optional<ReadResult> read = ConnectAndReadAll(documentDrive);
        const FrameLog log = ReadFrameLog(documentDrive.log);

        const Emulator loopDrive(folder.Path(), "loop" + name, "0");
        zk::LibraryCopyPool pool(fs::path(LIBRARY_FOLDER "/Dez_OV.so").wstring());
        LibraryLoop bare(pool, loopDrive, static_cast<int>(kBaud));
        if (!read || read->parameters == 0 || !bare.ready || log.requests.empty()) {
            state.SkipWithError("the emulators, the library or the read failed");
            return;
        }
        const std::optional<double> loop = bare.Replay(log);
        if (!loop) {
            state.SkipWithError("a request the loop does not know");
            return;
        }
        loopSeconds += *loop;
        documentSeconds += read->seconds;
        parameters += static_cast<double>(read->parameters);
    }
    state.counters["document_us_per_parameter"] = documentSeconds / parameters * 1e6;
    state.counters["loop_us_per_parameter"] = loopSeconds / parameters * 1e6;
    state.counters["ratio"] = documentSeconds / loopSeconds;
}
BENCHMARK(BM_ConnectAndReadAllAgainstLibraryLoop)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
