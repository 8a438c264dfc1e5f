#pragma once

#include "model/document_shell.h"
#include "model/internal_scope_settings.h"
#include "model/native_id.h"
#include "model/parameter_error.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zkx {

class InternalScopePageRun;

// What a document can ask of its drive. A family's core supplies its own
// and hands each operation to its thread; the bodies here are those of a
// document without a drive (a file) or of a family without the operation.
class DriveOperations {
public:
    DriveOperations() = default;
    DriveOperations(const DriveOperations&) = delete;
    DriveOperations& operator=(const DriveOperations&) = delete;
    virtual ~DriveOperations() = default;

    enum class ScopeCommand : int32_t { kStart = 1, kStop = 2, kWaitForMotor = 3 };
    using ScopeSettings = std::array<uint32_t, 5>;
    virtual ParameterError DeviceScopeCommand(ScopeCommand /*command*/, const ScopeSettings& /*settings*/)
    {
        return 4;
    }
    // The ids read after identification.
    virtual std::vector<NativeID> GetReadIds() const { return {}; }
    // The values the device oscilloscope may record, in the order its
    // channel choices offer them.
    virtual std::vector<NativeID> GetScopeSignalIds() const { return {}; }
    // Asks the drive for a value; its reply reaches the listeners. False
    // when nothing was queued.
    virtual bool RequestValue(NativeID /*id*/) { return false; }
    // The operating-panel data follow a confirmed parameter read.
    virtual void StartMmiRead() {}
    // Every control value leaves manual override; a family without control
    // values has nothing to clear.
    virtual void ClearManualOverrides(ListenerHandle /*panel*/, int32_t /*eventId*/) {}

    // The drive's operations. A family hands each to its thread and answers
    // whether it did (bool) or 0 and 4 (error); a reply goes to the target
    // given, to the document for none. The bodies here are the answers of a
    // family without the operation, which queue nothing: a refusal, or true
    // where the caller may go on as if it had been done.
    virtual bool RequestUrgentValue(NativeID /*id*/) { return false; }
    virtual bool RequestAllParameters() { return false; }
    virtual void RequestExtraValues() {}
    virtual bool RequestZivType11Values() { return false; }
    // The blocks keep the drive's byte layout: a lookup table of
    // kLutTableBytes with its header of kLutHeaderBytes, a pulse map of
    // kPulseMapBytes, a digest of kMd5DigestBytes. A block of another size
    // is refused.
    static constexpr size_t kLutTableBytes = 2312;
    static constexpr size_t kLutHeaderBytes = 32;
    static constexpr size_t kPulseMapBytes = 2228;
    static constexpr size_t kMd5DigestBytes = 16;
    virtual bool SendLut(std::span<const uint8_t> /*table*/, std::span<const uint8_t> /*header*/,
                         ReplyToken /*target*/)
    {
        return false;
    }
    virtual bool SendPulseMap(std::span<const uint8_t> /*map*/, ReplyToken /*target*/) { return false; }
    virtual bool InitSimulation(ReplyToken /*target*/) { return true; }
    virtual bool ResetSimulation(ReplyToken /*target*/) { return true; }
    virtual bool AcknowledgeError(ReplyToken /*target*/) { return false; }
    virtual bool DeleteErrorHistory(ReplyToken /*target*/, int32_t /*mode*/) { return false; }
    virtual bool ResetEthernetIp(ReplyToken /*target*/) { return false; }
    virtual bool Reboot(int32_t /*argument*/, ReplyToken /*target*/) { return false; }
    virtual bool SendTftpStatus(ReplyToken /*target*/, int32_t /*status*/) { return false; }
    virtual bool SendTftpMd5Checksum(ReplyToken /*target*/, std::span<const uint8_t> /*digest*/) { return false; }
    virtual bool StartSelfCommissioning(ReplyToken /*target*/) { return false; }
    virtual bool StopSelfCommissioning(ReplyToken /*target*/) { return true; }
    virtual bool ContinueSelfCommissioning(ReplyToken /*target*/) { return true; }
    virtual bool AcknowledgeMultipumpErrors(ReplyToken /*target*/) { return true; }
    virtual bool RequestDriveTypeFlags(ReplyToken /*target*/) { return true; }
    // The stimulation of the group-13 control values.
    virtual ParameterError WriteIoStimulation(ReplyToken /*target*/) { return 1; }
    virtual ParameterError SendSetpoint(ReplyToken /*target*/) { return 1; }
    virtual ParameterError SendRemoteSetpoint(ReplyToken /*target*/) { return 1; }
    virtual ParameterError SendRemoteOnOff(ReplyToken /*target*/) { return 1; }
    // The internal recorder: 1 and 4 start, 2 stops, 3 waits for the motor,
    // 6 writes the settings, 7 reads the state.
    virtual ParameterError InternalScopeCommand(int32_t /*command*/, const InternalScopeSettings& /*settings*/)
    {
        return 1;
    }
    virtual ParameterError ReadInternalScopeData(uint32_t /*recordingAddress*/, uint8_t /*channel*/,
                                                 uint8_t /*block*/)
    {
        return 1;
    }
    // Whether the drive's thread reads a whole run of pages on its own; a
    // family without it is asked page by page.
    virtual bool ReadsInternalScopePageRuns() const { return false; }
    // Reads the run's pages one after another on the drive's thread: each
    // goes to the run and is announced like a single page; a failed page or
    // a cancel ends the run.
    virtual ParameterError ReadInternalScopePageRun(std::shared_ptr<InternalScopePageRun> /*run*/) { return 1; }
    // Writes the EtherCAT slave description; a failure is shown.
    virtual bool ExportEtherCatFile(const std::wstring& /*path*/) { return false; }
};

} // namespace zkx
