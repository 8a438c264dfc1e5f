#pragma once

// The base of the Solvane commands: run on the communication thread, each
// posts one reply; one taken out unrun is answered with a failure instead.

#include "model/inverter_command_processor.h"

#include <cstdint>

namespace zkx {
class DeviceComThread;
}

namespace Solvane {

class SolvaneComThread;

class SolvaneCommandProcessor : public InverterCommandProcessor {
public:
    explicit SolvaneCommandProcessor(zkx::ReplyToken target = zkx::kNoReplyTarget);

    // What the thread calls: Run on a Solvane thread, else result 1.
    void Execute(zkx::DeviceComThread& thread) final;
    // Without a thread: result 1 and answer 0, the work not done.
    int32_t Run(SolvaneComThread* thread);
    // Answers a command that will never run with the result, as its reply
    // would; the base has no reply.
    virtual void Cancel(const SolvaneComThread& thread, int32_t result);

protected:
    // The command's work; answers the result it posted. The base answers 1.
    virtual int32_t Execute(SolvaneComThread& thread);
};

} // namespace Solvane
