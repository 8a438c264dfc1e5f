/*
 * Sends or holds a reply for the processor's own target if it has one, else for the thread's
 * default, looked up anew for each reply so that an exchanged target counts from the next one.
 */
#include "model/inverter_command_processor.h"

#include "model/inverter_com_thread.h"

InverterCommandProcessor::InverterCommandProcessor(zkx::ReplyToken target)
    : target_(target)
{
}

zkx::ReplyToken InverterCommandProcessor::ReplyTokenFor(const InverterComThread* thread) const
{
    // Without a thread there is no default to ask, so this may answer kNoReplyTarget.
    if (target_ != zkx::kNoReplyTarget || thread == nullptr)
        return target_;
    return thread->GetDefaultReplyTarget();
}

bool InverterCommandProcessor::PostReply(const InverterComThread* thread, const wxEvent& event) const
{
    return zkx::PostToReplyTarget(ReplyTokenFor(thread), event);
}

void InverterCommandProcessor::HoldReply(const InverterComThread* thread, const wxEvent& event) const
{
    zkx::HoldForReplyTarget(ReplyTokenFor(thread), event);
}
