// What the Dravik document's drive operations hand its thread besides the
// control values: value requests by list, the drive's commands, both
// oscilloscopes and the operating-panel read. Nothing here waits for the
// drive.

#include "drives/dravik/document/dravik_document_core.h"

#include "drives/dravik/commands/dravik_command_post_helpers.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_queue_results.h"
#include "drives/dravik/commands/dravik_scope_commands.h"
#include "drives/dravik/decoders/dravik_io_decoders.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "zk/app/software_errors.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>

namespace dravik {

namespace {

// The operations interface takes these blocks as plain byte spans, while the link layer has its
// own fixed-size types. The asserts tie both sets of sizes together at compile time. CopyBlock
// compares sizes only at run time, so without them a mismatch would show up merely as sends that
// return false.
static_assert(ZIV::ZivLookupTable::kSize == zkx::DriveOperations::kLutTableBytes);
static_assert(ZIV::ZivLookupTableHeader::kSize == zkx::DriveOperations::kLutHeaderBytes);
static_assert(ZIV::ZivPulseMap::kSize == zkx::DriveOperations::kPulseMapBytes);
static_assert(std::tuple_size_v<ZIV::ZivMd5Digest> == zkx::DriveOperations::kMd5DigestBytes);

// False, copying nothing, for bytes of another size than the block.
bool CopyBlock(std::span<const uint8_t> bytes, std::span<uint8_t> block)
{
    // The sizes must match exactly: std::copy writes as many bytes as it is given, so longer input
    // would run past the block, and shorter input would leave its tail unfilled.
    if (bytes.size() != block.size())
        return false;
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return true;
}

} // namespace

bool DravikDriveOperations::RequestUrgentValue(zkx::NativeID id)
{
    // The id is posted just as given. Unlike RequestValue, this path neither expands a list of
    // request ids nor swaps an analog input for its raw value.
    if (document_.GetState() != zkx::DocumentState::kReady || zkx::NativeIdGroup(id) == ZIV::kGroupStimulation)
        return false;
    return ZIV::PostUrgentValueRequest(document_.Link().GetComThread(), id);
}

bool DravikDriveOperations::RequestAllParameters()
{
    return ZIV::PostAllParameterRequests(document_.Link().GetComThread());
}

void DravikDriveOperations::RequestExtraValues()
{
    // RequestValue applies its own state check, so outside the ready state this loop posts
    // nothing. Its result is dropped on purpose-neutral grounds: it is false for an id that stands
    // for a list, even when the ids in that list were posted.
    for (zkx::NativeID id : document_.Ids().GetExtraReadIds())
        RequestValue(id);
}

bool DravikDriveOperations::RequestZivType11Values()
{
    return ZIV::PostGroup11Requests(document_.Link().GetComThread());
}

bool DravikDriveOperations::SendLut(std::span<const uint8_t> table, std::span<const uint8_t> header,
                                    zkx::ReplyToken target)
{
    ZIV::ZivLookupTable lut;
    ZIV::ZivLookupTableHeader lutHeader;
    // The && chain fixes the order: the post is reached only when both blocks have been copied, so
    // a good table with a header of the wrong size sends nothing. True means the command was
    // posted, not that the drive has taken the table.
    return CopyBlock(table, lut.bytes) && CopyBlock(header, lutHeader.bytes) &&
           ZIV::PostSendLut(document_.Link().GetComThread(), lut, lutHeader, target);
}

bool DravikDriveOperations::SendPulseMap(std::span<const uint8_t> map, zkx::ReplyToken target)
{
    ZIV::ZivPulseMap pulseMap;
    // As in SendLut, a map of the wrong size ends the chain before anything is posted, and the
    // caller gets the same false as for a refused post.
    return CopyBlock(map, pulseMap.bytes) && ZIV::PostSendPulseMap(document_.Link().GetComThread(), pulseMap, target);
}

// This and the plain commands below check no document state, unlike RequestUrgentValue. Their
// result is whatever the post returned, so a caller that needs a ready document has to test for
// that itself.
bool DravikDriveOperations::InitSimulation(zkx::ReplyToken target)
{
    return ZIV::PostInitSimulation(document_.Link().GetComThread(), target);
}

bool DravikDriveOperations::ResetSimulation(zkx::ReplyToken target)
{
    return ZIV::PostResetSimulation(document_.Link().GetComThread(), target);
}

bool DravikDriveOperations::AcknowledgeError(zkx::ReplyToken target)
{
    return ZIV::PostErrorAck(document_.Link().GetComThread(), target);
}

bool DravikDriveOperations::DeleteErrorHistory(zkx::ReplyToken target, int32_t mode)
{
    return ZIV::PostDeleteErrorHistory(document_.Link().GetComThread(), target, mode);
}

bool DravikDriveOperations::ResetEthernetIp(zkx::ReplyToken target)
{
    return ZIV::PostResetEthernetIp(document_.Link().GetComThread(), target);
}

bool DravikDriveOperations::Reboot(int32_t argument, zkx::ReplyToken target)
{
    return ZIV::PostReboot(document_.Link().GetComThread(), argument, target);
}

bool DravikDriveOperations::SendTftpStatus(zkx::ReplyToken target, int32_t status)
{
    return ZIV::PostTftpStatus(document_.Link().GetComThread(), target, status);
}

bool DravikDriveOperations::SendTftpMd5Checksum(zkx::ReplyToken target, std::span<const uint8_t> digest)
{
    ZIV::ZivMd5Digest md5;
    // The digest is raw bytes, not hexadecimal text: a text form would have twice the length and
    // fail the size check in CopyBlock.
    return CopyBlock(digest, md5) && ZIV::PostTftpMd5Checksum(document_.Link().GetComThread(), target, md5);
}

bool DravikDriveOperations::StartSelfCommissioning(zkx::ReplyToken target)
{
    return ZIV::PostStartSelfCom(document_.Link().GetComThread(), target);
}

bool DravikDriveOperations::StopSelfCommissioning(zkx::ReplyToken target)
{
    return ZIV::PostStopSelfCom(document_.Link().GetComThread(), target);
}

bool DravikDriveOperations::ContinueSelfCommissioning(zkx::ReplyToken target)
{
    return ZIV::PostContinueSelfCom(document_.Link().GetComThread(), target);
}

bool DravikDriveOperations::AcknowledgeMultipumpErrors(zkx::ReplyToken target)
{
    return ZIV::PostAckMultipumpErrors(document_.Link().GetComThread(), target);
}

bool DravikDriveOperations::RequestDriveTypeFlags(zkx::ReplyToken target)
{
    return ZIV::PostRequestDriveTypeFlags(document_.Link().GetComThread(), target);
}

zkx::ParameterError DravikDriveOperations::WriteIoStimulation(zkx::ReplyToken target)
{
    // Draws a fresh token for this write. A caller that has to know the token beforehand, to match
    // the outcome to its write, takes one itself and uses the other overload.
    return WriteIoStimulation(target, document_.Listeners().NextWriteToken());
}

zkx::ParameterError DravikDriveOperations::WriteIoStimulation(zkx::ReplyToken target, zkx::WriteToken token)
{
    // The mask and both arrays start at zero, so anything BuildIoStimulation leaves untouched goes
    // out as zero. The array lengths are taken from the link types, which is why the two copies
    // below fit without a check.
    uint32_t mask = 0;
    uint8_t inputBytes[std::tuple_size_v<ZIV::ZivStimulationInputs>] = {};
    uint8_t outputBytes[std::tuple_size_v<ZIV::ZivStimulationOutputs>] = {};
    // The values come from the document's parameters, not from arguments, so a caller must have
    // stored the wanted stimulation in the document before calling.
    BuildIoStimulation(document_.GetDravikParameters(), mask, inputBytes, outputBytes);
    ZIV::ZivStimulationInputs inputs;
    ZIV::ZivStimulationOutputs outputs;
    std::copy(std::begin(inputBytes), std::end(inputBytes), inputs.begin());
    std::copy(std::begin(outputBytes), std::end(outputBytes), outputs.begin());
    return QueueResult(ZIV::PostWriteIoStimulation(document_.Link().GetComThread(), mask, inputs, outputs, target, token));
}

zkx::ParameterError DravikDriveOperations::WriteSimulationValue(zkx::NativeID id, zkx::ReplyToken target,
                                                                zkx::WriteToken token)
{
    // The value is read from the document under the given id, with 0.0 as the fallback, and
    // narrowed to float for the message. A new value must therefore be stored before this call.
    const auto value = static_cast<float>(document_.Values().GetDouble(id, zkx::kValueKey, 0.0));
    // The message carries just the low 16 bits of the id: 0x00120034 would go out as 0x0034. Two
    // ids that differ only in their upper bits look the same to the receiver.
    return QueueResult(
        ZIV::PostWriteSimulationValue(document_.Link().GetComThread(), static_cast<uint16_t>(id & 0xFFFF), value, target,
                                      token));
}

zkx::ParameterError DravikDriveOperations::DeviceScopeCommand(ScopeCommand command, const ScopeSettings& settings)
{
    // The switch runs on the number because 0 is accepted too, as a command that does nothing and
    // still counts as queued.
    switch (static_cast<int32_t>(command)) {
    case 0:
        return kQueued;
    case static_cast<int32_t>(ScopeCommand::kStart): {
        // The first two settings are passed on as numbers, the next three as flags where any
        // non-zero value means true: 0, 5, 1 becomes false, true, true.
        const bool queued = ZIV::PostStartDeviceScope(document_.Link().GetComThread(), settings[0], settings[1],
                                                      settings[2] != 0, settings[3] != 0, settings[4] != 0);
        // The state moves to waiting for the trigger only once the start is posted. After a
        // refused post the scope keeps its former state, so the display does not wait for a
        // recording nobody started.
        if (queued)
            document_.Scopes().SetDeviceScopeState(zkx::ScopeData::eScopeWaitForTrigger);
        return QueueResult(queued);
    }
    case static_cast<int32_t>(ScopeCommand::kStop):
        return QueueResult(ZIV::PostStopDeviceScope(document_.Link().GetComThread()));
    case static_cast<int32_t>(ScopeCommand::kWaitForMotor):
        // Nothing is posted here: waiting for the motor is a state of the document alone, so there
        // is no post that could fail.
        document_.Scopes().SetDeviceScopeState(zkx::ScopeData::eScopeWaitForMotor);
        return kQueued;
    default:
        // An unknown command is reported once per cause, so a caller that repeats it does not
        // flood the user. It returns kQueued, so the report is the only sign of it.
        zk::ReportUnexpectedCase(static_cast<int32_t>(command), __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
        return kQueued;
    }
}

zkx::ParameterError DravikDriveOperations::InternalScopeCommand(int32_t command,
                                                                const zkx::InternalScopeSettings& settings)
{
    ZIV::DravikComThread* thread = document_.Link().GetComThread();
    switch (command) {
    case 0:
        return kQueued;
    case 1:
    case 4:
    case 2:
        // Commands 1, 2 and 4 share one start message and differ in its second argument: 0 for
        // command 2, 1 for commands 1 and 4.
        return QueueResult(ZIV::PostInternalScopeStart(thread, command == 2 ? 0 : 1, settings.word1, settings.trigger,
                                                       settings.threshold, settings.prescaler));
    case 3:
        // The internal record keeps its own state apart from the device one.
        document_.Scopes().SetInternalScopeState(zkx::ScopeData::eScopeWaitForMotor);
        return kQueued;
    case 6:
        // Commands 6 and 7 pass the same four settings as a start, but without the 0 or 1 that
        // tells the starts apart.
        return QueueResult(ZIV::PostInternalScopeSettings(thread, settings.word1, settings.trigger,
                                                          settings.threshold, settings.prescaler));
    case 7:
        return QueueResult(ZIV::PostInternalScopeStateRead(thread, settings.word1, settings.trigger,
                                                           settings.threshold, settings.prescaler));
    default:
        zk::ReportUnexpectedCase(command, __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
        return kQueued;
    }
}

zkx::ParameterError DravikDriveOperations::ReadInternalScopeData(uint32_t recordingAddress, uint8_t channel,
                                                                 uint8_t block)
{
    return QueueResult(ZIV::PostInternalScopeDataRead(document_.Link().GetComThread(), recordingAddress, channel, block));
}

bool DravikDriveOperations::ReadsInternalScopePageRuns() const
{
    // The answer holds only while the thread exists: it turns false once the thread is shut down,
    // so it should not be remembered across a disconnect.
    return document_.Link().GetComThread() != nullptr;
}

zkx::ParameterError DravikDriveOperations::ReadInternalScopePageRun(std::shared_ptr<zkx::InternalScopePageRun> run)
{
    // The pointer is moved on, so this method keeps no share in the run. A caller that wants to
    // look at the run later must hold its own copy of the pointer.
    return QueueResult(ZIV::PostInternalScopePageRun(document_.Link().GetComThread(), std::move(run)));
}

void DravikDriveOperations::StartMmiRead()
{
    // The panel read is run by the document's MmiReads object, the same one the connect sequence
    // asks to restart an interrupted read.
    document_.MmiReads().ReadMmiData();
}

} // namespace dravik
