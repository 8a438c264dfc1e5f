#pragma once

// The base of the commands of both drive families: it knows where its reply
// goes and posts it from the communication thread.

#include "model/write_token.h"
#include "zkx/threads/reply_target.h"
#include "zkx/threads/thread_command_processor.h"

#include <cstdint>

class wxEvent;

namespace zkx {
class DeviceComThread;
}

class InverterComThread;

class InverterCommandProcessor : public zkx::ThreadCommandProcessor {
public:
    // target: the reply target of the window that asked, or none for the
    // thread's owner.
    explicit InverterCommandProcessor(zkx::ReplyToken target);

    zkx::ReplyToken GetTarget() const { return target_; }
    std::int32_t GetResult() const { return result_; }
    // The number a document gave the write this command makes, set before
    // it is queued; its reply returns it. None for other commands.
    zkx::WriteToken GetWriteToken() const { return writeToken_; }
    void SetWriteToken(zkx::WriteToken token) { writeToken_ = token; }

    // Posts a copy of the event to the command's target; a command without
    // one replies to the thread's default target. A target that is gone gets
    // nothing, and the reply goes nowhere else. The communication thread
    // posts replies; a thread that answers commands it will not run (a stop,
    // a detach) posts them from wherever that happens.
    bool PostReply(const InverterComThread* thread, const wxEvent& event) const;
    // The same reply held by the calling thread (zkx::HoldForReplyTarget).
    void HoldReply(const InverterComThread* thread, const wxEvent& event) const;

protected:
    void SetResult(std::int32_t result) { result_ = result; }

private:
    zkx::ReplyToken ReplyTokenFor(const InverterComThread* thread) const;

    const zkx::ReplyToken target_;
    zkx::WriteToken writeToken_ = zkx::kNoWriteToken;
    std::int32_t result_ = 1;
};

// The base of one family's commands, typed on its communication thread: run
// on that thread, each posts one reply; one taken out unrun is answered with
// a failure instead. Each family instantiates it once beside its thread.
template <class Thread>
class FamilyCommandProcessor : public InverterCommandProcessor {
public:
    explicit FamilyCommandProcessor(zkx::ReplyToken target = zkx::kNoReplyTarget) : InverterCommandProcessor(target) {}

    // What the thread calls: Run on the family's thread, else result 1.
    void Execute(zkx::DeviceComThread& thread) final;
    // Without a thread: result 1 and answer 0, the work not done.
    std::int32_t Run(Thread* thread);
    // Answers a command that will never run with the result, as its reply
    // would; the base has no reply.
    virtual void Cancel(const Thread&, std::int32_t) {}

protected:
    // The command's work; answers the result it posted. The base answers 1.
    virtual std::int32_t Execute(Thread&) { return 1; }
};

// Out of the class, so that the families' explicit instantiations alone make
// them, where the thread's type is complete.
template <class Thread>
void FamilyCommandProcessor<Thread>::Execute(zkx::DeviceComThread& thread)
{
    Run(dynamic_cast<Thread*>(&thread));
}

template <class Thread>
std::int32_t FamilyCommandProcessor<Thread>::Run(Thread* thread)
{
    if (thread == nullptr) {
        SetResult(1);
        return 0;
    }
    const std::int32_t result = Execute(*thread);
    SetResult(result);
    return result;
}
