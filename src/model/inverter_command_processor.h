#pragma once

// The base of the commands of both drive families: it knows where its reply
// goes and posts it from the communication thread.

#include "zkx/threads/reply_target.h"
#include "zkx/threads/thread_command_processor.h"

#include <cstdint>

class wxEvent;

class InverterComThread;

class InverterCommandProcessor : public zkx::ThreadCommandProcessor {
public:
    // target: the reply target of the window that asked, or none for the
    // thread's owner.
    explicit InverterCommandProcessor(zkx::ReplyToken target);

    zkx::ReplyToken GetTarget() const { return target_; }
    std::int32_t GetResult() const { return result_; }

    // Posts a copy of the event to the command's target; a command without
    // one replies to the thread's default target. A target that is gone gets
    // nothing, and the reply goes nowhere else. The communication thread
    // posts replies; a thread that answers commands it will not run (a stop,
    // a detach) posts them from wherever that happens.
    bool PostReply(const InverterComThread* thread, const wxEvent& event) const;

protected:
    void SetResult(std::int32_t result) { result_ = result; }

private:
    const zkx::ReplyToken target_;
    std::int32_t result_ = 1;
};
