// The thread's side of the device oscilloscope: the drive has no recorder of
// its own, so each poll reads every channel's value and stores one record.
// Everything here runs on the worker; the store takes its own lock.

#include "drives/solvane/commands/solvane_com_thread.h"

#include "drives/solvane/commands/solvane_thread_result.h"
#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/link/solvane_ids.h"
#include "drives/solvane/link/solvane_value_ids.h"
#include "drives/solvane/link/solvane_parameter_address.h"
#include "drives/solvane/link/solvane_result.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_notifiers.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace Solvane {

namespace {

// Status word 0 of a tripped drive.
constexpr int32_t kDriveTripped = 2;
// Positions in the status area, counted in 32-bit words and not in bytes.
constexpr uint32_t kStateWord = 0;
constexpr uint32_t kFaultWord = 1;
constexpr uint32_t kSpeedWord = 8;

// Copies the word out byte by byte because the area is a byte array with no promise of int32_t
// alignment. Word 8 starts at byte 32; the index is not checked.
int32_t Word(const Connection::Area& area, uint32_t index)
{
    int32_t word = 0;
    std::memcpy(&word, area.data() + 4 * index, sizeof word);
    return word;
}

// Status and variables words reach the samples through single precision.
double ThroughSingle(int32_t word)
{
    // Single precision holds whole numbers exactly up to 2^24, so 16777217 is recorded as
    // 16777216.
    return static_cast<double>(static_cast<float>(word));
}

// Each group-7 channel records its own word of the status area.
double StatusValue(zkx::NativeID channelId, const Connection::Area& status)
{
    switch (channelId) {
    case kDriveStateId: return ThroughSingle(Word(status, kStateWord));
    case kErrorWord2Id:
        // The fault word counts only while the state word says tripped; in any other state the
        // channel records 0, whatever the fault word holds.
        return Word(status, kStateWord) == kDriveTripped ? ThroughSingle(Word(status, kFaultWord)) : 0.0;
    case kSolvaneDriveSpeedId: return ThroughSingle(Word(status, kSpeedWord));
    default: return 0.0;
    }
}

} // namespace

// The areas one poll has read so far. An empty result means not read yet; a set one, failures
// included, is reused, so all channels on an area share one read and one moment.
struct SolvaneComThread::PollAreas {
    std::optional<int> statusResult;
    Connection::Area status{};
    std::optional<int> variablesResult;
    Connection::Area variables{};
};

// Stops the running schedule before anything else, so an early return leaves no poll due. The
// result goes to the notifier, if there is one, as well as to the caller.
int SolvaneComThread::StartDeviceScope(const SolvaneScopeSettings& settings)
{
    StopPolls();
    const ScopeLinks links = GetScopeLinks();
    const auto answer = [&links](int result) {
        if (links.deviceNotifier)
            links.deviceNotifier->StartResult(result);
        return result;
    };
    if (!links.deviceData)
        return answer(zkx::kNoSampleStore);
    scopeSchedule_.triggerOption1 = settings.stopOnError;
    scopeSchedule_.triggerOption2 = settings.stopOnVirtualOutput;
    scopeSchedule_.headerLength = settings.stopOnVirtualOutput ? 2 : 1;
    links.deviceData->Clear();
    scopeChannels_.clear();
    const uint32_t used = links.deviceData->GetNoOfUsedChannels();
    for (uint32_t i = 0; i < used; ++i) {
        ScopeChannelAddress channel;
        channel.channelId = static_cast<zkx::NativeID>(links.deviceData->GetUsedChannelID(i));
        // The request id decides which read is made, the channel id which word of the answer is
        // recorded, so both are kept.
        channel.requestId = GetSolvaneRequestId(channel.channelId);
        const uint16_t group = zkx::NativeIdGroup(channel.requestId);
        if (group == zkx::kParameterGroup || group == zkx::kActualValueGroup) {
            SolvaneParameterAddress address;
            // Split once at the start, so the polls reuse the three parts without looking at the
            // drive id again.
            if (!SplitSolvaneAddress(GetDriveId(), channel.requestId, address))
                return answer(kUnknownDriveId);
            channel.a = address.a;
            channel.b = address.b;
            channel.c = address.c;
        }
        scopeChannels_.push_back(channel);
    }
    // One clock reading serves the start, the end and the first poll, which is therefore due at
    // once.
    const uint64_t now = clock_.Monotonic();
    scopeSchedule_.startTicks = now;
    scopeSchedule_.runTicks = uint64_t{settings.runTimeMs} * zk::kTicksPerMillisecond;
    // An endless run gets an end no clock reading can exceed. runTicks keeps its length all the
    // same, because the end after a trip is worked out from it.
    scopeSchedule_.endTicks = settings.endless ? UINT64_MAX : now + scopeSchedule_.runTicks;
    // A period of 0 would poll on every pass and never move on.
    scopeSchedule_.periodTicks = uint64_t{std::max<uint32_t>(settings.periodMs, 1)} * zk::kTicksPerMillisecond;
    scopeSchedule_.nextPollTicks = now;
    scopeSchedule_.running = true;
    return answer(0);
}

// Clears the flag and moves the next poll to the end of time, so neither of them shows a poll as
// due. The channels and the end time stay as they were.
void SolvaneComThread::StopPolls()
{
    scopeSchedule_.running = false;
    scopeSchedule_.nextPollTicks = UINT64_MAX;
}

// Tells the notifier even if nothing was running. A new start calls StopPolls instead, so a
// restart does not report a stop.
int SolvaneComThread::StopDeviceScope()
{
    StopPolls();
    if (const ScopeLinks links = GetScopeLinks(); links.deviceNotifier)
        links.deviceNotifier->Stopped(0);
    return 0;
}

// The value is set even when the read fails, so the caller has to check the result before using
// it.
int SolvaneComThread::ReadChannel(const ScopeChannelAddress& channel, PollAreas& areas, double& value)
{
    value = 0.0;
    switch (zkx::NativeIdGroup(channel.requestId)) {
    case zkx::kActualValueGroup: {
        Connection::Area area{};
        const int result = connection_.ReadSingleParameter(channel.a, channel.b, channel.c, area);
        value = Word(area, 0);
        return result;
    }
    case zkx::kIntegerValueGroup:
        // Only the first channel of this group in a poll reads the drive; later ones take their
        // word from the same area and get the same result.
        if (!areas.statusResult)
            areas.statusResult = connection_.ReadDriveStatus(areas.status);
        value = StatusValue(channel.channelId, areas.status);
        return *areas.statusResult;
    case kSolvaneVariablesGroup:
        if (!areas.variablesResult)
            areas.variablesResult = connection_.ReadDriveVariables(areas.variables);
        // Other channels of this group record 0 and still succeed if the read did.
        value = channel.channelId == kSolvaneStateVariableId ? ThroughSingle(Word(areas.variables, 0)) : 0.0;
        return *areas.variablesResult;
    default:
        return kSolvaneValueNotRead;
    }
}

void SolvaneComThread::PollDeviceScope()
{
    const ScopeLinks links = GetScopeLinks();
    // The error is reported before the stop, so the notifier gets the cause first.
    const auto fail = [this, &links](int result) {
        if (links.deviceNotifier)
            links.deviceNotifier->Error(result);
        StopDeviceScope();
    };
    if (!links.deviceData) {
        fail(zkx::kNoSampleStore);
        return;
    }
    const uint64_t now = clock_.Monotonic();
    PollAreas areas;
    std::vector<double> values(scopeChannels_.size());
    for (size_t i = 0; i < scopeChannels_.size(); ++i) {
        // The first failing channel ends the recording, and its record is dropped whole, so the
        // store gets no partly filled one.
        if (const int result = ReadChannel(scopeChannels_[i], areas, values[i]); result != 0) {
            fail(result);
            return;
        }
    }
    links.deviceData->PushSample(values);
    // Counted from the time the poll was due and not from now, so a late poll does not shift the
    // later ones: with a period of 10 ms, a poll due at 10 and made at 13 is followed by one due
    // at 20.
    scopeSchedule_.nextPollTicks += scopeSchedule_.periodTicks;
    // A trip is noticed only if some channel made this poll read the status area.
    const bool tripped = areas.statusResult && Word(areas.status, kStateWord) == kDriveTripped;
    if (tripped && scopeSchedule_.triggerOption1) {
        // The recording ends a tenth of its run after the trip, once.
        scopeSchedule_.endTicks = now + scopeSchedule_.runTicks / 10;
        // Without this, a drive that stays tripped would push the end further away at every poll.
        // With a run of 20 s the end lies 2 s after the poll that saw the trip.
        scopeSchedule_.triggerOption1 = false;
        scopeSchedule_.triggerOption2 = false;
    }
    if (connection_.IsStateChanged()) {
        if (links.deviceNotifier)
            links.deviceNotifier->ConnectionState(connection_.IsOpen() ? 1 : 0);
        CheckConnection();
    }
    // Compared after the record is stored, so the poll that passes the end still adds its record.
    if (now > scopeSchedule_.endTicks)
        StopDeviceScope();
}

} // namespace Solvane
