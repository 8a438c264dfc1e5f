/*
 * Carries out the two write commands for simulation values and input/output stimulation. Execute
 * first selects a bus address on the thread, then writes through its connection and posts the
 * result as a write reply. Cancel posts the same kind of reply with the result it is handed and
 * does not touch the connection, so whoever waits gets an answer of one shape either way.
 */
#include "drives/dravik/commands/dravik_simulation_commands.h"

#include "drives/dravik/commands/dravik_write_reply.h"
#include "drives/dravik/link/dravik_ids.h"

namespace ZIV {

uint32_t SimulationBusIndex(const DravikComThread& thread)
{
    // Device type text "MP" gives index 1, and other text gives 0.
    return thread.GetDeviceTypeText() == L"MP" ? 1 : 0;
}

DravikWriteSimulationCommand::DravikWriteSimulationCommand(uint16_t table, float value, zkx::ReplyToken target)
    : DravikCommandProcessor(target)
    , table_(table)
    , value_(value)
{
}

void DravikWriteSimulationCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    PostWriteReply(*this, thread, kZivWriteValues, dravik::kSimulationReplyId, result);
}

int32_t DravikWriteSimulationCommand::Execute(DravikComThread& thread)
{
    // The write call takes no bus index, so the selection has to come before it.
    thread.SelectBusAddressIndex(SimulationBusIndex(thread));
    const int32_t result = thread.GetZivConnection().WriteSimulationValue(table_, value_);
    PostWriteReply(*this, thread, kZivWriteValues, dravik::kSimulationReplyId, result);
    return result;
}

DravikWriteIOStimulationCommand::DravikWriteIOStimulationCommand(const ZivStimulationInputs& inputs,
                                                                 const ZivStimulationOutputs& outputs, uint32_t value,
                                                                 zkx::ReplyToken target)
    : DravikCommandProcessor(target)
    , inputs_(inputs)
    , outputs_(outputs)
    , value_(value)
{
}

void DravikWriteIOStimulationCommand::Cancel(const DravikComThread& thread, int32_t result)
{
    PostWriteReply(*this, thread, kZivWriteValues, dravik::kStimulationReplyId, result);
}

int32_t DravikWriteIOStimulationCommand::Execute(DravikComThread& thread)
{
    // Stimulation stays on index 0 even for the type that simulates on index 1.
    thread.SelectBusAddressIndex(0);
    const int32_t result = thread.GetZivConnection().WriteIoStimulation(inputs_, outputs_, value_);
    PostWriteReply(*this, thread, kZivWriteValues, dravik::kStimulationReplyId, result);
    return result;
}

} // namespace ZIV
