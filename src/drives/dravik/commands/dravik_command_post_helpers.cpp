/*
 * Puts each request for a Dravik drive on its communication thread's queue as a command object.
 * Two templates carry the work: one builds the command from its arguments and queues it, the other
 * also stamps a write token on it before it is handed over. The named functions choose the command
 * class and arrange the arguments in the order its constructor takes, with the reply target last
 * where there is one. The bool that comes back is the queue's answer about taking the command; the
 * outcome on the drive arrives later as a reply.
 */
#include "drives/dravik/commands/dravik_command_post_helpers.h"

#include "drives/dravik/commands/dravik_drive_commands.h"
#include "drives/dravik/commands/dravik_firmware_commands.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_simulation_commands.h"
#include "drives/dravik/commands/dravik_write_commands.h"

#include <memory>
#include <utility>

namespace ZIV {

namespace {

// Makes nothing for no thread.
template <typename Command, typename... Args>
bool Post(DravikComThread* thread, Args&&... args)
{
    // The null test has to stay on the left: the right side dereferences the pointer and uses up
    // moved arguments, and && skips both when there is no thread.
    return thread != nullptr && QueueDravikCommand(*thread, std::make_unique<Command>(std::forward<Args>(args)...));
}

// A write, under the token its document gave it.
template <typename Command, typename... Args>
bool PostWrite(DravikComThread* thread, zkx::WriteToken token, Args&&... args)
{
    if (thread == nullptr)
        return false;
    auto command = std::make_unique<Command>(std::forward<Args>(args)...);
    // The token must be on the command before the move below, since from then on the queue has it
    // and the communication thread may already be running it.
    command->SetWriteToken(token);
    return QueueDravikCommand(*thread, std::move(command));
}

} // namespace

// Callers give the access level before the mode, while the command takes the mode first. Both are
// plain integers, so the compiler is unlikely to notice a swapped pair.
bool PostSetParameter(DravikComThread* thread, const ZivParameterRecord& record, uint8_t accessLevel, int32_t mode,
                      zkx::WriteToken token)
{
    return PostWrite<DravikSetParameterCommand>(thread, token, record, mode, accessLevel);
}

bool PostSetMmiData(DravikComThread* thread, const ZivParameterRecord& record, int32_t mode)
{
    return Post<DravikSetMMIDataCommand>(thread, record, mode);
}

bool PostSetName(DravikComThread* thread, zkx::NativeID id, const std::wstring& name)
{
    return Post<DravikSetNameCommand>(thread, id, name);
}

bool PostSendLut(DravikComThread* thread, const ZivLookupTable& table, const ZivLookupTableHeader& header,
                 zkx::ReplyToken target)
{
    return Post<DravikSetSendLUTCommand>(thread, table, header, target);
}

bool PostSendPulseMap(DravikComThread* thread, const ZivPulseMap& map, zkx::ReplyToken target)
{
    return Post<DravikSetSendPulsMapCommand>(thread, map, target);
}

bool PostInitSimulation(DravikComThread* thread, zkx::ReplyToken target)
{
    return Post<DravikInitSimulationCommand>(thread, target);
}

bool PostResetSimulation(DravikComThread* thread, zkx::ReplyToken target)
{
    return Post<DravikResetSimulationCommand>(thread, target);
}

bool PostWriteSimulationValue(DravikComThread* thread, uint16_t table, float value, zkx::ReplyToken target,
                              zkx::WriteToken token)
{
    return PostWrite<DravikWriteSimulationCommand>(thread, token, table, value, target);
}

// The value comes first here but goes after the inputs and outputs in the command.
bool PostWriteIoStimulation(DravikComThread* thread, uint32_t value, const ZivStimulationInputs& inputs,
                            const ZivStimulationOutputs& outputs, zkx::ReplyToken target, zkx::WriteToken token)
{
    return PostWrite<DravikWriteIOStimulationCommand>(thread, token, inputs, outputs, value, target);
}

bool PostErrorAck(DravikComThread* thread, zkx::ReplyToken target)
{
    return Post<DravikErrorAckCommand>(thread, target);
}

// Target and mode change places on the way to the command; the mode decides which table the
// command writes.
bool PostDeleteErrorHistory(DravikComThread* thread, zkx::ReplyToken target, int32_t mode)
{
    return Post<DravikDeleteErrorHistoryCommand>(thread, mode, target);
}

bool PostResetEthernetIp(DravikComThread* thread, zkx::ReplyToken target)
{
    return Post<DravikResetEthernetipParameterCommand>(thread, target);
}

bool PostTftpStatus(DravikComThread* thread, zkx::ReplyToken target, int32_t status)
{
    return Post<DravikPutSendTFTPStatusCommand>(thread, status, target);
}

bool PostTftpMd5Checksum(DravikComThread* thread, zkx::ReplyToken target, const ZivMd5Digest& digest)
{
    return Post<DravikSendTFTPMD5ChecksumCommand>(thread, digest, target);
}

bool PostSendCommand(DravikComThread* thread, uint8_t command, int32_t argument)
{
    return Post<DravikSendCommandCommand>(thread, command, argument);
}

// The records are taken by value and moved through to the command, so a caller that passes a
// temporary or moves its vector in causes no copy of the page data here.
bool PostWriteFlashRecords(DravikComThread* thread, std::vector<FlashRecordWrite> records)
{
    return Post<DravikWriteFlashRecordCommand>(thread, std::move(records));
}

// A true answer means only that the restart is queued. The command then holds the thread for a
// pause of twelve seconds before its reply, and commands queued behind it wait that long.
bool PostReboot(DravikComThread* thread, int32_t argument, zkx::ReplyToken target)
{
    return Post<DravikRebootCommand>(thread, argument, target);
}

bool PostStartSelfCom(DravikComThread* thread, zkx::ReplyToken target)
{
    return Post<DravikStartSelfComCommand>(thread, target);
}

bool PostStopSelfCom(DravikComThread* thread, zkx::ReplyToken target)
{
    return Post<DravikStopSelfComCommand>(thread, target);
}

bool PostContinueSelfCom(DravikComThread* thread, zkx::ReplyToken target)
{
    return Post<DravikContinueSelfComCommand>(thread, target);
}

bool PostAckMultipumpErrors(DravikComThread* thread, zkx::ReplyToken target)
{
    return Post<DravikAckMultipumpErrorsCommand>(thread, target);
}

bool PostRequestDriveTypeFlags(DravikComThread* thread, zkx::ReplyToken target)
{
    return Post<DravikRequestDriveTypFlagsCommand>(thread, target);
}

// The target precedes the setpoint here and follows it in the command, while the token goes to the
// template and not to the constructor.
bool PostSendSetpoint(DravikComThread* thread, zkx::ReplyToken target, double setpoint, zkx::WriteToken token)
{
    return PostWrite<DravikSendSetpointCommand>(thread, token, setpoint, target);
}

bool PostRemoteOnOff(DravikComThread* thread, uint8_t channel, uint8_t on, zkx::ReplyToken target,
                     zkx::WriteToken token)
{
    return PostWrite<DravikSendRemoteOnOffCommand>(thread, token, channel, on, target);
}

} // namespace ZIV
