#include "model/inverter_command_processor.h"

#include "model/inverter_com_thread.h"

InverterCommandProcessor::InverterCommandProcessor(zkx::ReplyToken target)
    : target_(target)
{
}

bool InverterCommandProcessor::PostReply(const InverterComThread* thread, const wxEvent& event) const
{
    if (target_ != zkx::kNoReplyTarget)
        return zkx::PostToReplyTarget(target_, event);
    if (thread == nullptr)
        return false;
    return zkx::PostToReplyTarget(thread->GetDefaultReplyTarget(), event);
}
