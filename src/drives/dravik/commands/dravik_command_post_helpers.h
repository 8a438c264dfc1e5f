#pragma once

// What the GUI thread calls to have a Dravik thread write, control or
// restart its drive: each answers false at once for no thread, else whether
// the thread took the command within 50 ms. Without a target argument the
// reply goes to the thread's owner. A write a document numbered carries its
// token, which the reply returns.

#include "drives/dravik/commands/flash_record_write.h"
#include "drives/dravik/link/ziv_buffer.h"
#include "drives/dravik/link/ziv_records.h"
#include "drives/dravik/link/ziv_services.h"
#include "model/native_id.h"
#include "model/write_token.h"
#include "zkx/threads/reply_target.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZIV {

class DravikComThread;

bool PostSetParameter(DravikComThread* thread, const ZivParameterRecord& record, uint8_t accessLevel, int32_t mode,
                      zkx::WriteToken token = zkx::kNoWriteToken);
bool PostSetMmiData(DravikComThread* thread, const ZivParameterRecord& record, int32_t mode);
bool PostSetName(DravikComThread* thread, zkx::NativeID id, const std::wstring& name);
bool PostSendLut(DravikComThread* thread, const ZivLookupTable& table, const ZivLookupTableHeader& header,
                 zkx::ReplyToken target);
bool PostSendPulseMap(DravikComThread* thread, const ZivPulseMap& map, zkx::ReplyToken target);

bool PostInitSimulation(DravikComThread* thread, zkx::ReplyToken target);
bool PostResetSimulation(DravikComThread* thread, zkx::ReplyToken target);
bool PostWriteSimulationValue(DravikComThread* thread, uint16_t table, float value, zkx::ReplyToken target,
                              zkx::WriteToken token = zkx::kNoWriteToken);
bool PostWriteIoStimulation(DravikComThread* thread, uint32_t value, const ZivStimulationInputs& inputs,
                            const ZivStimulationOutputs& outputs, zkx::ReplyToken target,
                            zkx::WriteToken token = zkx::kNoWriteToken);

bool PostErrorAck(DravikComThread* thread, zkx::ReplyToken target);
bool PostDeleteErrorHistory(DravikComThread* thread, zkx::ReplyToken target, int32_t mode);
bool PostResetEthernetIp(DravikComThread* thread, zkx::ReplyToken target);
// One byte of the status is sent.
bool PostTftpStatus(DravikComThread* thread, zkx::ReplyToken target, int32_t status);
bool PostTftpMd5Checksum(DravikComThread* thread, zkx::ReplyToken target, const ZivMd5Digest& digest);
bool PostSendCommand(DravikComThread* thread, uint8_t command, int32_t argument);
// The records go in order, none read back.
bool PostWriteFlashRecords(DravikComThread* thread, std::vector<FlashRecordWrite> records);
bool PostReboot(DravikComThread* thread, int32_t argument, zkx::ReplyToken target);

bool PostStartSelfCom(DravikComThread* thread, zkx::ReplyToken target);
bool PostStopSelfCom(DravikComThread* thread, zkx::ReplyToken target);
bool PostContinueSelfCom(DravikComThread* thread, zkx::ReplyToken target);
bool PostAckMultipumpErrors(DravikComThread* thread, zkx::ReplyToken target);
bool PostRequestDriveTypeFlags(DravikComThread* thread, zkx::ReplyToken target);
bool PostSendSetpoint(DravikComThread* thread, zkx::ReplyToken target, double setpoint,
                      zkx::WriteToken token = zkx::kNoWriteToken);
bool PostRemoteOnOff(DravikComThread* thread, uint8_t channel, uint8_t on, zkx::ReplyToken target,
                     zkx::WriteToken token = zkx::kNoWriteToken);

} // namespace ZIV
