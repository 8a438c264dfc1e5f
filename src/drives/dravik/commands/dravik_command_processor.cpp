#include "drives/dravik/commands/dravik_command_processor.h"

#include "drives/dravik/commands/dravik_com_thread.h"

namespace ZIV {

DravikCommandProcessor::DravikCommandProcessor(zkx::ReplyToken target)
    : InverterCommandProcessor(target)
{
}

void DravikCommandProcessor::Execute(zkx::DeviceComThread& thread)
{
    Run(dynamic_cast<DravikComThread*>(&thread));
}

int32_t DravikCommandProcessor::Run(DravikComThread* thread)
{
    if (thread == nullptr) {
        SetResult(1);
        return 0;
    }
    const int32_t result = Execute(*thread);
    SetResult(result);
    return result;
}

void DravikCommandProcessor::Cancel(const DravikComThread&, int32_t) {}

int32_t DravikCommandProcessor::Execute(DravikComThread&)
{
    return 1;
}

} // namespace ZIV
