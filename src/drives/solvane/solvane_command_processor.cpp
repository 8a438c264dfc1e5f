#include "drives/solvane/solvane_command_processor.h"

#include "drives/solvane/solvane_com_thread.h"

namespace Solvane {

SolvaneCommandProcessor::SolvaneCommandProcessor(zkx::ReplyToken target)
    : InverterCommandProcessor(target)
{
}

void SolvaneCommandProcessor::Execute(zkx::DeviceComThread& thread)
{
    Run(dynamic_cast<SolvaneComThread*>(&thread));
}

int32_t SolvaneCommandProcessor::Run(SolvaneComThread* thread)
{
    if (thread == nullptr) {
        SetResult(1);
        return 0;
    }
    const int32_t result = Execute(*thread);
    SetResult(result);
    return result;
}

void SolvaneCommandProcessor::Cancel(const SolvaneComThread&, int32_t) {}

int32_t SolvaneCommandProcessor::Execute(SolvaneComThread&)
{
    return 1;
}

} // namespace Solvane
