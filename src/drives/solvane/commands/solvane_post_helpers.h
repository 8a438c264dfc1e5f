#pragma once

// How the Solvane document and the tool dialogs hand work to the thread:
// each function answers false for no thread or a queue whose lock was not
// taken within 50 ms, else true; nothing waits for the drive. A write a
// document numbered carries its token, which the reply returns.

#include "model/native_id.h"
#include "model/write_token.h"
#include "zkx/threads/reply_target.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Solvane {

class SolvaneComThread;
class SolvaneCommandProcessor;
struct SolvaneScopeSettings;

bool QueueSolvaneCommand(SolvaneComThread* thread, std::unique_ptr<SolvaneCommandProcessor> command);

bool PostSolvaneConnect(SolvaneComThread* thread, const std::wstring& portString);
// The id as the drive answers it (a state bit as the drive state), on the
// normal or the urgent list.
bool PostSolvaneValueRequest(SolvaneComThread* thread, zkx::NativeID id);
bool PostSolvaneUrgentValueRequest(SolvaneComThread* thread, zkx::NativeID id);
// The ids unchanged, on the normal list.
bool PostSolvaneValueRequests(SolvaneComThread* thread, const std::vector<zkx::NativeID>& ids);
// Parameters 0 to 599 on the normal list; ids it holds already stay once.
bool PostSolvaneReadAllParameters(SolvaneComThread* thread);
bool PostSolvaneReadParameterList(SolvaneComThread* thread, zkx::ReplyToken target);
bool PostSolvaneSetParameter(SolvaneComThread* thread, zkx::NativeID id, uint16_t raw, zkx::ReplyToken target,
                             zkx::WriteToken token = zkx::kNoWriteToken);
// A setpoint still waiting is replaced, so at most one is ever pending.
bool PostSolvaneSetpoint(SolvaneComThread* thread, double setpoint, zkx::ReplyToken target,
                         zkx::WriteToken token = zkx::kNoWriteToken);
bool PostSolvaneRemoteOnOff(SolvaneComThread* thread, bool on, zkx::ReplyToken target,
                            zkx::WriteToken token = zkx::kNoWriteToken);
// The write of the self-commissioning start value to the id, answered as
// the start of any family.
bool PostSolvaneStartSelfCommissioning(SolvaneComThread* thread, zkx::NativeID id, uint16_t raw,
                                       zkx::ReplyToken target);
bool PostSolvaneRestoreDefaults(SolvaneComThread* thread, zkx::ReplyToken target);
bool PostSolvaneResetDrive(SolvaneComThread* thread, zkx::ReplyToken target);
bool PostSolvaneStartDeviceScope(SolvaneComThread* thread, const SolvaneScopeSettings& settings);
bool PostSolvaneStopDeviceScope(SolvaneComThread* thread);

} // namespace Solvane
