/*
 * Queues oscilloscope work on the drive's thread and carries it out there. The Post functions pack
 * their arguments into a command and hand it to the thread; later the thread calls Execute, which
 * selects the bus address of its recorder and calls the matching scope function of the thread.
 * Results take two ways back: the drive oscilloscope posts a reply event, while the internal
 * recorder reports through the notifier in the thread's scope links. A page run is a chain of
 * commands that share one run object, each reading one page and queuing its successor.
 */
#include "drives/dravik/commands/dravik_scope_commands.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/link/ziv_result.h"
#include "zkx/scope/scope_notifiers.h"

#include <memory>
#include <utility>
#include <vector>

namespace ZIV {

namespace {

// The thread holds one selected bus address for all its commands, so a command must select its own
// index before its transfer; otherwise it would talk to whatever the command before it had chosen.
constexpr uint32_t kDeviceScopeBusIndex = 0;
constexpr uint32_t kInternalScopeBusIndex = 1;

// The null test comes first, so the thread is dereferenced only when there is one; without one the
// command is simply destroyed with its pointer.
bool QueueScopeCommand(DravikComThread* thread, std::unique_ptr<DravikCommandProcessor> command)
{
    return thread != nullptr && QueueDravikCommand(*thread, std::move(command));
}

bool QueueInternal(DravikComThread* thread, uint32_t mode, const zkx::InternalScopeSettings& settings,
                   const DravikInternalScopeCommand::Page& page = {})
{
    return QueueScopeCommand(thread, std::make_unique<DravikInternalScopeCommand>(mode, settings, page));
}

} // namespace

DravikOscilloscopeCommand::DravikOscilloscopeCommand(uint32_t operation, const Start& start)
    : operation_(operation)
    , start_(start)
{
}

int32_t DravikOscilloscopeCommand::ReplyOperation() const
{
    // Replies count from 1 while the enum counts from 0, which leaves 0 free for an operation that
    // is neither: kStart (0) gives 1, kStop (1) gives 2 and 7 gives 0.
    switch (operation_) {
    case kStart: return 1;
    case kStop: return 2;
    default: return 0;
    }
}

void DravikOscilloscopeCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    PostReply(&thread, DravikOscilloscopeWxEvent(result, ReplyOperation()));
}

int32_t DravikOscilloscopeCommand::Execute(DravikComThread& thread)
{
    thread.SelectBusAddressIndex(kDeviceScopeBusIndex);
    int32_t result = kZivOk;
    if (operation_ == kStart)
        result = thread.StartDeviceScope(start_.runTimeMs, start_.periodMs, start_.endless, start_.triggerOption1,
                                         start_.triggerOption2);
    else if (operation_ == kStop)
        result = thread.StopDeviceScope();
    // Posted for failures and unknown operations too, so whoever waits for the reply gets one for
    // each command run.
    PostReply(&thread, DravikOscilloscopeWxEvent(result, ReplyOperation()));
    return result;
}

DravikInternalScopeCommand::DravikInternalScopeCommand(uint32_t mode, const zkx::InternalScopeSettings& settings,
                                                       const Page& page)
    : mode_(mode)
    , settings_(settings)
    , page_(page)
{
}

void DravikInternalScopeCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    // The local pointer keeps the notifier alive during the call; with none set the cancel goes
    // unreported.
    if (const auto notifier = thread.GetScopeLinks().internalNotifier)
        notifier->Error(result);
}

int32_t DravikInternalScopeCommand::Execute(DravikComThread& thread)
{
    thread.SelectBusAddressIndex(kInternalScopeBusIndex);
    // A working copy, because the stored settings are const and the command word is decided by the
    // mode here.
    zkx::InternalScopeSettings settings = settings_;
    switch (mode_) {
    case kStartRecording:
        settings.command = 1;
        return thread.ConfigureInternalScope(settings);
    // Stopping and writing settings are the same transfer with command word 0; they differ only in
    // the settings the caller passed.
    case kStopRecording:
    case kWriteSettings:
        settings.command = 0;
        return thread.ConfigureInternalScope(settings);
    case kReadState:
        return thread.ReadInternalScopeState();
    case kReadPage:
        return thread.ReadInternalScopeDataPage(page_.recordingAddress, page_.channel, page_.block);
    default:
        return kZivOk;
    }
}

DravikInternalScopePageRunCommand::DravikInternalScopePageRunCommand(std::shared_ptr<zkx::InternalScopePageRun> run,
                                                                     size_t next)
    : run_(std::move(run))
    , next_(next)
{
}

void DravikInternalScopePageRunCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    if (const auto notifier = thread.GetScopeLinks().internalNotifier)
        notifier->Error(result);
}

int32_t DravikInternalScopePageRunCommand::Execute(DravikComThread& thread)
{
    const std::vector<zkx::InternalScopePageRun::Page>& pages = run_->Pages();
    // Tested before the bus is touched: a run cancelled while this command was queued, or one
    // without pages, ends here as a success.
    if (run_->IsCancelled() || next_ >= pages.size())
        return kZivOk;
    thread.SelectBusAddressIndex(kInternalScopeBusIndex);
    const zkx::InternalScopePageRun::Page page = pages[next_];
    // Passing the run directs the page into it instead of the document's page store, which single
    // reads use.
    const int32_t result = thread.ReadInternalScopeDataPage(run_->RecordingAddress(), page.set, page.block, run_.get());
    // A failed page ends the run as it would end a single request: the
    // transfer's watchdog sees no page.
    if (result != kZivOk || next_ + 1 >= pages.size() || run_->IsCancelled())
        return result;
    thread.LetIdleWorkThrough();
    // The next command shares the run and moves the index on by one. With three pages the indices
    // are 0, 1 and 2, and the last returns above because 2 + 1 reaches the size.
    QueueScopeCommand(&thread, std::make_unique<DravikInternalScopePageRunCommand>(run_, next_ + 1));
    return result;
}

bool PostStartDeviceScope(DravikComThread* thread, uint32_t runTimeMs, uint32_t periodMs, bool endless,
                          bool triggerOption1, bool triggerOption2)
{
    const DravikOscilloscopeCommand::Start start{runTimeMs, periodMs, endless, triggerOption1, triggerOption2};
    return QueueScopeCommand(thread, std::make_unique<DravikOscilloscopeCommand>(DravikOscilloscopeCommand::kStart, start));
}

bool PostStopDeviceScope(DravikComThread* thread)
{
    return QueueScopeCommand(thread, std::make_unique<DravikOscilloscopeCommand>(DravikOscilloscopeCommand::kStop,
                                                                     DravikOscilloscopeCommand::Start{}));
}

bool PostInternalScopeStart(DravikComThread* thread, uint8_t startFlag, uint32_t word1, uint32_t trigger,
                            double threshold, uint32_t prescaler)
{
    const uint32_t mode = startFlag == 1 ? DravikInternalScopeCommand::kStartRecording
                                         : DravikInternalScopeCommand::kStopRecording;
    // The leading 0 is only a placeholder for the command word, which Execute sets from the mode.
    return QueueInternal(thread, mode, {0, word1, trigger, threshold, prescaler});
}

bool PostInternalScopeSettings(DravikComThread* thread, uint32_t word1, uint32_t trigger, double threshold,
                               uint32_t prescaler)
{
    return QueueInternal(thread, DravikInternalScopeCommand::kWriteSettings, {0, word1, trigger, threshold, prescaler});
}

bool PostInternalScopeStateRead(DravikComThread* thread, uint32_t word1, uint32_t trigger, double threshold,
                                uint32_t prescaler)
{
    return QueueInternal(thread, DravikInternalScopeCommand::kReadState, {0, word1, trigger, threshold, prescaler});
}

bool PostInternalScopeDataRead(DravikComThread* thread, uint32_t recordingAddress, uint8_t channel, uint8_t block)
{
    return QueueInternal(thread, DravikInternalScopeCommand::kReadPage, {}, {recordingAddress, channel, block});
}

bool PostInternalScopePageRun(DravikComThread* thread, std::shared_ptr<zkx::InternalScopePageRun> run)
{
    // A null run is refused here because Execute dereferences the run without asking.
    return run != nullptr &&
           QueueScopeCommand(thread, std::make_unique<DravikInternalScopePageRunCommand>(std::move(run), 0));
}

} // namespace ZIV
