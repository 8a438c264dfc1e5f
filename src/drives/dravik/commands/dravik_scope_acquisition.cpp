// The thread's side of both oscilloscopes: it samples the drive oscilloscope
// at a fixed rate and moves the internal recorder's settings, state and pages.
// Everything here runs on the worker; the stores take their own locks, and
// each block is stored before its notice is posted.

#include "drives/dravik/commands/dravik_com_thread.h"

#include "drives/dravik/link/ziv_result.h"
#include "zk/platform/clock.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_notifiers.h"

#include <vector>

namespace ZIV {

namespace {

// Polls the drive may leave unanswered in a row before each one is reported.
constexpr uint32_t kQuietUnansweredPolls = 3;
// A failed poll leaves nextPollTicks where it was, so this pause is what spaces out the retries.
constexpr uint32_t kFailedPollPauseMs = 20;

// The order of this list matters: the request names the channels' tables in it, and each block's
// values are matched to channels by the same order.
std::vector<int32_t> UsedChannelIds(const zk::ScopeRawData& data)
{
    std::vector<int32_t> ids(data.GetNoOfUsedChannels());
    for (uint32_t i = 0; i < ids.size(); ++i)
        ids[i] = data.GetUsedChannelID(i);
    return ids;
}

void ReportPollError(const InverterComThread::ScopeLinks& links, int result)
{
    if (links.deviceNotifier)
        links.deviceNotifier->Error(result);
}

} // namespace

// Arms the poll schedule only once the drive has accepted the request. Without a data buffer it
// returns before any notice; every later outcome, a refusal for too many channels included, also
// reaches the notifier through StartResult.
int DravikComThread::StartDeviceScope(uint32_t runTimeMs, uint32_t periodMs, bool endless, bool triggerOption1,
                                      bool triggerOption2)
{
    StopPolls();
    const ScopeLinks links = GetScopeLinks();
    if (!links.deviceData)
        return kZivNoDataBuffer;
    const std::vector<int32_t> channels = UsedChannelIds(*links.deviceData);
    // Channels past the request's slots would never be sampled and every
    // block would then fail: refuse before anything is sent.
    int result = kZivWrongValueCount;
    if (DeviceScopeChannelsFit(channels.size(), triggerOption2)) {
        // Kept for PollDeviceScope, which must decode each block by the layout requested here.
        scopeSchedule_.triggerOption1 = triggerOption1;
        scopeSchedule_.triggerOption2 = triggerOption2;
        scopeSchedule_.headerLength = DeviceScopeHeaderLength(triggerOption2);
        // Cleared only after the channels are known to fit, so a refused start keeps the earlier
        // samples; a start that fails at the drive has already lost them.
        links.deviceData->Clear();
        const std::vector<uint8_t> request =
            BuildDeviceScopeRequest(channels, triggerOption2, connection_.GetFeatureBlock());
        result = connection_.StartDeviceScope(request);
    }
    if (result == kZivOk) {
        const uint64_t now = zk::MonotonicTicks();
        scopeSchedule_.startTicks = now;
        scopeSchedule_.runTicks = uint64_t{runTimeMs} * zk::kTicksPerMillisecond;
        // An endless run gets an end that the clock won't pass. runTicks is still set for it,
        // because a trigger uses it to give even an endless run an end.
        scopeSchedule_.endTicks = endless ? UINT64_MAX : now + scopeSchedule_.runTicks;
        scopeSchedule_.unansweredPolls = 0;
        SchedulePolls(now, uint64_t{periodMs} * zk::kTicksPerMillisecond);
    }
    if (links.deviceNotifier)
        links.deviceNotifier->StartResult(result);
    return result;
}

// Ends the polling and makes no call on the connection. It reports kZivOk even when an error ended
// the run; that error is reported separately beforehand.
int DravikComThread::StopDeviceScope()
{
    StopPolls();
    if (const ScopeLinks links = GetScopeLinks(); links.deviceNotifier)
        links.deviceNotifier->Stopped(kZivOk);
    return kZivOk;
}

void DravikComThread::PollDeviceScope()
{
    const ScopeLinks links = GetScopeLinks();
    if (!links.deviceData) {
        ReportPollError(links, kZivNoDataBuffer);
        StopDeviceScope();
        return;
    }
    SelectBusAddressIndex(0);
    // Taken before the exchange, so the time spent waiting for the answer does not count towards
    // the run's end in this poll.
    const uint64_t now = zk::MonotonicTicks();
    ZivBuffer block;
    const int result = connection_.PollDeviceScope(block);
    if (result != kZivOk) {
        // Three missing answers in a row stay quiet and the fourth is the first one reported.
        // Other errors are reported at once and leave the count alone; only a successful poll
        // resets it.
        if (result == kZivNoAnswer)
            ++scopeSchedule_.unansweredPolls;
        if (result != kZivNoAnswer || scopeSchedule_.unansweredPolls > kQuietUnansweredPolls)
            ReportPollError(links, result);
    } else {
        scopeSchedule_.unansweredPolls = 0;
        const std::vector<int32_t> channels = UsedChannelIds(*links.deviceData);
        const DeviceScopeBlockLayout layout{scopeSchedule_.headerLength, scopeSchedule_.triggerOption1,
                                            scopeSchedule_.triggerOption2};
        DeviceScopeSample sample;
        const int decoded =
            DecodeDeviceScopeBlock(block, channels, layout, connection_.GetFeatureBlock(), sample);
        // A block that doesn't match the requested layout ends the run, whereas a failed exchange
        // is tried again.
        if (decoded != kZivOk) {
            ReportPollError(links, decoded);
            StopDeviceScope();
        } else {
            // After the trigger the run goes on for a tenth of its set time: with 5000 ms, another
            // 500 ms. Both options are cleared so that a later trigger can't move the end again.
            // headerLength stays, since the blocks keep the header they were requested with.
            if (sample.triggered) {
                scopeSchedule_.endTicks = now + scopeSchedule_.runTicks / 10;
                scopeSchedule_.triggerOption1 = false;
                scopeSchedule_.triggerOption2 = false;
            }
            links.deviceData->PushSample(sample.values);
            // Counted from the previous due time and not from now, so one slow answer doesn't
            // shift all later samples.
            scopeSchedule_.nextPollTicks += scopeSchedule_.periodTicks;
        }
    }
    if (connection_.IsStateChanged() && links.deviceNotifier)
        links.deviceNotifier->ConnectionState(connection_.IsOpen() ? 1 : 0);
    CheckConnection();
    // A run already stopped above must not reach the end check, which could report Stopped a
    // second time.
    if (!scopeSchedule_.running)
        return;
    if (now > scopeSchedule_.endTicks)
        StopDeviceScope();
    else if (result != kZivOk)
        WaitUnlessStopped(kFailedPollPauseMs);
}

int DravikComThread::ConfigureInternalScope(const zkx::InternalScopeSettings& settings)
{
    const ScopeLinks links = GetScopeLinks();
    if (!links.internalData)
        return kZivNoDataBuffer;
    std::array<int32_t, kInternalScopeChannels> channelIds{};
    for (uint32_t i = 0; i < kInternalScopeChannels; ++i)
        channelIds[i] = links.internalData->GetChannelID(i);
    const zk::ScopeConfig config =
        MakeInternalScopeConfig(links.internalData->GetScopeConfig(), settings, channelIds);
    // Stored before it is sent, so the store holds the new settings even if the drive refuses
    // them.
    links.internalData->SetScopeConfig(config);
    const ZivBuffer bytes = InternalScopeConfigBytes(config);
    const int result = connection_.ConfigureInternalScope(std::span(bytes.data, bytes.length));
    if (links.internalNotifier) {
        // Command and word1 both 0 mean a stop; anything else is reported as a start, with the
        // result telling whether it worked.
        if (settings.command != 0 || settings.word1 != 0)
            links.internalNotifier->Started(result);
        else
            links.internalNotifier->Stopped(result);
    }
    return result;
}

int DravikComThread::ReadInternalScopeState()
{
    const ScopeLinks links = GetScopeLinks();
    if (!links.internalData)
        return kZivNoDataBuffer;
    ZivBuffer answer;
    const int result = connection_.ReadInternalScopeState(answer);
    // A failed read goes on with an emptied answer: status and configuration are still overwritten
    // and StateRead is still sent, so only the return value shows the failure.
    if (result != kZivOk)
        answer.Clear();
    const InternalScopeState state = ParseInternalScopeState(answer);
    links.internalData->SetScopeStatus(state.status.wide, state.status.narrow);
    links.internalData->SetScopeConfig(state.config);
    if (links.internalNotifier)
        links.internalNotifier->StateRead();
    return result;
}

int DravikComThread::ReadInternalScopeDataPage(uint32_t recordingAddress, uint8_t channel, uint8_t block,
                                               zkx::InternalScopePageRun* run)
{
    const ScopeLinks links = GetScopeLinks();
    if (!links.internalData)
        return kZivNoDataBuffer;
    ZivBuffer page;
    // The read call takes no size argument, so the page size is set in the buffer beforehand.
    page.length = kInternalScopePageBytes;
    const int result =
        connection_.ReadInternalScopeData(InternalScopePageAddress(recordingAddress, channel, block), page);
    // A failed page changes no data and sends no notice; the caller learns of it from the result
    // alone.
    if (result != kZivOk)
        return result;
    // A run receives the page in place of the store, yet the store must exist and DataPageRead is
    // sent in both cases.
    if (run != nullptr)
        run->Deliver(ParseInternalScopePage(page));
    else
        links.internalData->SetDataPage(ParseInternalScopePage(page));
    if (links.internalNotifier)
        links.internalNotifier->DataPageRead();
    return kZivOk;
}

} // namespace ZIV
