// A Solvane thread whose drive answers from the input: value reads of any
// id, every command, and device-oscilloscope starts and polls over channels
// from the input, with results, areas and parameter lists from it too.
// Nothing may crash, every command and read posts exactly one reply, a
// failing poll stores nothing and stops, a good one stores one record.

#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/commands/solvane_commands.h"
#include "drives/solvane/commands/solvane_reply_events.h"
#include "fuzz_input_bytes.h"
#include "solvane_fuzz_results.h"
#include "support/scripted_drive_support.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_notifiers.h"

#include <wx/app.h>
#include <wx/init.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Also called from event handlers and notifier callbacks, so it ends the process on the spot
// instead of returning an error through the thread's code.
void SolvaneFuzzFail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Every result that reaches a reply or a notifier passes through here. The input yields only 0,
// 512 to 638 and 4208 (byte 254 gives 512 + 254 - 128 = 638); the other accepted codes are not
// drawn from it. A new code in the thread must be added here, or the target aborts on it.
void CheckSolvaneResult(int32_t result)
{
    const bool known = result == 0 || result == 1 || result == 8 || result == 4201 || result == 4205 ||
                       result == 4208 || result == 4251 || (result >= 512 && result < 640);
    if (!known)
        SolvaneFuzzFail("an unknown result");
}

// Start-up operations such as InitializeDriveSupport and EnableCommunication are left out, so the
// input scripts no failures for them and its bytes go to the services used once connected.
const char* const kLibraryOperations[] = {
    "ReadDriveID", "ReadDriveInfo", "ReadDriveStatus", "ReadDriveVariables", "ReadSingleParameterFromDrive",
    "ReadParameterListFromDrive", "WriteSingleParameterToDrive", "SetDriveSpeedRef", "RunDrive", "StopDrive",
    "RestoreDefaultParamSet", "ResetDrive"};

// Runs once per input, before the connect, and takes its bytes ahead of the steps.
void ScriptLibrary(zkfuzz::InputBytes& input, zktest::ScriptedDriveSupport& library)
{
    library.SetDriveId(input.Next32());
    for (const char* area : {"ReadDriveStatus", "ReadDriveVariables", "ReadSingleParameterFromDrive"}) {
        zktest::ScriptedDriveSupport::Area bytes{};
        for (uint8_t& byte : bytes)
            byte = input.Next();
        library.SetArea(area, bytes);
    }
    std::vector<std::pair<int32_t, int32_t>> list(input.Next() % 8);
    // The second number takes all 32 bits and may be negative; the first is a single byte, 0 to
    // 255.
    for (auto& pair : list)
        pair = {input.Next(), input.Next32()};
    library.SetList(std::move(list));
    for (const char* operation : kLibraryOperations) {
        std::vector<int32_t> results(input.Next() % 4);
        for (int32_t& result : results)
            result = zkfuzz::SolvaneResultOf(input.Next());
        library.Answer(operation, std::move(results));
    }
}

// Counts the replies and checks their results.
class ReplyCounter : public wxEvtHandler {
public:
    // One handler for each reply event. A reply type that is not bound here goes uncounted, and
    // its command then fails the check for exactly one reply.
    ReplyCounter()
    {
        using namespace Solvane;
        Bind(SolvaneEVT_VALUE, [this](SolvaneValueWxEvent& e) { Count(e.GetValue().result); });
        Bind(SolvaneEVT_VALUE_LIST, [this](SolvaneValueListWxEvent& e) { Count(e.GetResult()); });
        Bind(SolvaneEVT_PARAMETER_SET, [this](SolvaneParameterSetWxEvent& e) { Count(e.GetValue().result); });
        Bind(SolvaneEVT_SEND_SETPOINT_REPLY, [this](SolvaneSendSetpointReplyWxEvent& e) { Count(e.GetResult()); });
        Bind(SolvaneEVT_SEND_REMOTE_ON_OFF_REPLY,
             [this](SolvaneSendRemoteOnOffReplyWxEvent& e) { Count(e.GetResult()); });
        Bind(SolvaneEVT_RESTORE_DEFAULT_PARAM_SET_REPLY,
             [this](SolvaneRestoreDefaultParamSetReplyWxEvent& e) { Count(e.GetResult()); });
        Bind(SolvaneEVT_RESET_DRIVE_REPLY, [this](SolvaneResetDriveReplyWxEvent& e) { Count(e.GetResult()); });
        Bind(SolvaneEVT_OSCILLOSCOPE, [this](SolvaneOscilloscopeWxEvent& e) { Count(e.GetResult()); });
    }
    // The replies since the last look.
    int Take()
    {
        // No main loop runs in this target, so queued events are delivered by hand. The loop goes
        // on until the queue is empty, because a handler may queue further events. Without an app
        // object only the count so far is returned.
        wxAppConsole* app = wxAppConsole::GetInstance();
        while (app != nullptr && app->HasPendingEvents())
            app->ProcessPendingEvents();
        // Resets the count, so each step is judged by its own replies.
        return std::exchange(replies_, 0);
    }

private:
    void Count(int32_t result)
    {
        CheckSolvaneResult(result);
        ++replies_;
    }
    int replies_ = 0;
};

// Takes the scope's notices and checks their codes. The target reads failed directly after a poll,
// so Error has to be called before PollDeviceScope returns.
class PollNotices : public zkx::InverterScopeEventNotifier {
public:
    void StartResult(int32_t result) override { CheckSolvaneResult(result); }
    void Stopped(int32_t result) override
    {
        if (result != 0)
            SolvaneFuzzFail("a stop that did not answer 0");
    }
    // Sets failed but never clears it; the target does that before each poll.
    void Error(int32_t code) override
    {
        CheckSolvaneResult(code);
        failed = true;
    }
    void ConnectionState(int32_t open) override
    {
        if (open != 0 && open != 1)
            SolvaneFuzzFail("a connection state other than 0 and 1");
    }
    bool failed = false;
};

// Makes the poll and the running flag reachable, so the target can poll by itself at a moment the
// input chooses and see whether the thread would go on.
class FuzzSolvaneThread : public Solvane::SolvaneComThread {
public:
    using SolvaneComThread::SolvaneComThread;
    using SolvaneComThread::PollDeviceScope;
    bool Polling() const { return scopeSchedule_.running; }
};

// Commands take different numbers of bytes, so the choice also decides where the next step starts.
// Byte 9 gives 9 % 7 = 2, a setpoint.
std::unique_ptr<Solvane::SolvaneCommandProcessor> CommandOf(zkfuzz::InputBytes& input)
{
    using namespace Solvane;
    switch (input.Next() % 7) {
    case 0: return std::make_unique<SolvaneSetParameterCommand>(input.Next32(), input.Next(), zkx::kNoReplyTarget);
    case 1: return std::make_unique<SolvaneReadParameterListCommand>();
    case 2: {
        double setpoint = 0;
        // Two separate statements fix the order of the halves.
        const int32_t high = input.Next32();
        const int32_t low = input.Next32();
        // The casts to uint32_t prevent sign extension: a low half of -1 would otherwise set all
        // the upper bits. High 0x3FF00000 with low 0 gives 1.0; NaN and the infinities can occur
        // as well.
        const uint64_t bits = static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 | static_cast<uint32_t>(low);
        std::memcpy(&setpoint, &bits, sizeof setpoint);
        return std::make_unique<SolvaneSendSetpointCommand>(setpoint, zkx::kNoReplyTarget);
    }
    case 3: return std::make_unique<SolvaneSendRemoteOnOffCommand>(input.Next() & 1u, zkx::kNoReplyTarget);
    case 4: return std::make_unique<SolvaneRestoreDefaultParamSetCommand>();
    case 5: return std::make_unique<SolvaneResetDriveCommand>();
    default: {
        // One byte serves three arguments: 25 gives 25 % 3 = 1 with bits 8 and 16 both set. It is
        // read into a variable first so that each use sees the same byte.
        const uint8_t flags = input.Next();
        return std::make_unique<SolvaneOscilloscopeCommand>(
            flags % 3, SolvaneScopeSettings{input.Next(), input.Next(), (flags & 8) != 0, (flags & 16) != 0, false});
    }
    }
}

// Records added since the last clear: the oldest make room for the newest,
// so a small store counts any number of polls (an empty store's last index
// is one below 0).
uint32_t AddedRecords(zk::ScopeRawData& data)
{
    data.Flush(true);
    // For an empty store the sum wraps around to 0; with a last index of 4 it is 5.
    return data.GetLastSampleIndex() + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so the toolkit is set up on the first input and stays up for all later ones; Take
    // needs its app object.
    static const wxInitializer toolkit;
    zkfuzz::InputBytes input(data, size);
    auto library = std::make_shared<zktest::ScriptedDriveSupport>();
    ScriptLibrary(input, *library);
    Solvane::ConnectionServices services;
    // Every wrapper is the same library, so a reconnect goes on with the script where it stood
    // instead of drawing a new one.
    services.makeWrapper = [library] { return std::shared_ptr<Solvane::DriveSupportWrapper>(library); };
    services.readPortEntries = [] { return zk::SerialPortEntries{{3, L"/dev/null"}}; };
    // Declared before the target and the thread, and so destroyed after them.
    ReplyCounter owner;
    const zkx::ReplyTarget target(owner);
    auto thread = std::make_shared<FuzzSolvaneThread>(services);
    // The commands are built without a reply target of their own, so their replies reach the
    // counter through this default.
    thread->ExchangeDefaultReplyTarget(target.GetToken());
    auto samples = std::make_shared<zk::ScopeRawData>(64, 4, true);
    auto notices = std::make_shared<PollNotices>();
    thread->SetScopeLinks({samples, notices, nullptr, nullptr});
    // How the connect ended is not looked at: the rule of one reply per command holds with and
    // without a link.
    thread->Connect(L"serial.drivesupport:COM3");
    while (!input.Empty()) {
        switch (input.Next() % 4) {
        case 0: {
            Solvane::SolvaneReadValueCommand read(static_cast<zkx::NativeID>(input.Next32()));
            read.Run(thread.get());
            // Neither the connect nor the scope steps empty the counter, so a counted reply posted
            // by one of them would show up here as one too many.
            if (owner.Take() != 1)
                SolvaneFuzzFail("a read without exactly one reply");
            break;
        }
        case 1: {
            const auto command = CommandOf(input);
            command->Run(thread.get());
            if (owner.Take() != 1)
                SolvaneFuzzFail("a command without exactly one reply");
            break;
        }
        case 2: {
            samples->SetInvalidID(0);
            // Sets 0 to 4 channels; byte 9 gives 9 % 5 = 4. Channels from n on are not touched
            // here.
            for (uint32_t i = 0, n = input.Next() % 5; i < n; ++i)
                samples->SetChannelID(i, input.Next32());
            thread->StartDeviceScope({input.Next(), input.Next(), false, (input.Next() & 1u) != 0, false});
            break;
        }
        default: {
            // A poll is only judged while a recording runs; before a start, or after a failed
            // poll, there is no record to expect.
            if (!thread->Polling())
                break;
            const uint32_t before = AddedRecords(*samples);
            // An error reported by an earlier start may have left this set, and it must not be
            // taken for a failure of this poll.
            notices->failed = false;
            thread->PollDeviceScope();
            const uint32_t stored = AddedRecords(*samples) - before;
            // A recording without a used channel has nothing to store.
            const uint32_t expected = samples->GetNoOfUsedChannels() > 0 ? 1 : stored;
            // After a failure nothing may be stored and polling must have ended. Otherwise the
            // number stored must match: exactly 1 with a used channel, while without one expected
            // equals stored and the test passes.
            if (notices->failed ? (stored != 0 || thread->Polling()) : stored != expected)
                SolvaneFuzzFail("a failed poll stored or went on, or a good one stored other than one record");
            break;
        }
        }
    }
    // Delivers what is still queued so that those results are checked too; the count itself no
    // longer matters.
    owner.Take();
    return 0;
}
