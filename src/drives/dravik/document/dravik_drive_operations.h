#pragma once

#include "model/drive_operations.h"
#include "model/native_id.h"
#include "model/write_token.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace dravik {

class DravikDocumentCore;

// What a Dravik document can ask of its drive, handed to the document's
// thread: value requests by list, the drive's commands, the writes of the
// control values, both oscilloscopes and the operating-panel read. What the
// document knows (its state, feature bits and parameters) decides what is
// asked. Owned by the document; GUI thread only. Each answers false, or 4,
// when it queued nothing (no thread, or the queue refused); a reply goes to
// the target given, to the document for none.
class DravikDriveOperations : public zkx::DriveOperations {
public:
    explicit DravikDriveOperations(DravikDocumentCore& document) : document_(document) {}

    // The ids read after identification.
    std::vector<zkx::NativeID> GetReadIds() const override;
    // The readable actual values, then the scaled values and the drive's
    // other recordable values it has.
    std::vector<zkx::NativeID> GetScopeSignalIds() const override;
    // The ids value panels poll.
    void GetPolledValueIds(std::vector<zkx::NativeID>& ids) const;
    // Only when ready: a formula object asks for its "request_ids" instead,
    // groups 13 and 17 are never read, the analog values are asked through
    // their raw values. False without a thread.
    bool RequestValue(zkx::NativeID id) override;
    // A failure leaves an existing target as it was.
    bool ExportEtherCatFile(const std::wstring& path) override;

    bool RequestUrgentValue(zkx::NativeID id) override;
    bool RequestAllParameters() override;
    void RequestExtraValues() override;
    bool RequestZivType11Values() override;
    // A block of another size than the drive's layout is refused.
    bool SendLut(std::span<const uint8_t> table, std::span<const uint8_t> header, zkx::ReplyToken target) override;
    bool SendPulseMap(std::span<const uint8_t> map, zkx::ReplyToken target) override;
    bool InitSimulation(zkx::ReplyToken target) override;
    bool ResetSimulation(zkx::ReplyToken target) override;
    bool AcknowledgeError(zkx::ReplyToken target) override;
    bool DeleteErrorHistory(zkx::ReplyToken target, int32_t mode) override;
    bool ResetEthernetIp(zkx::ReplyToken target) override;
    bool Reboot(int32_t argument, zkx::ReplyToken target) override;
    bool SendTftpStatus(zkx::ReplyToken target, int32_t status) override;
    bool SendTftpMd5Checksum(zkx::ReplyToken target, std::span<const uint8_t> digest) override;
    bool StartSelfCommissioning(zkx::ReplyToken target) override;
    bool StopSelfCommissioning(zkx::ReplyToken target) override;
    bool ContinueSelfCommissioning(zkx::ReplyToken target) override;
    bool AcknowledgeMultipumpErrors(zkx::ReplyToken target) override;
    bool RequestDriveTypeFlags(zkx::ReplyToken target) override;
    // Each write hook numbers its write with the next token; the forms with
    // a token write under the one a waiting window was registered with.
    zkx::ParameterError WriteIoStimulation(zkx::ReplyToken target) override;
    zkx::ParameterError WriteIoStimulation(zkx::ReplyToken target, zkx::WriteToken token);
    zkx::ParameterError WriteSimulationValue(zkx::NativeID id, zkx::ReplyToken target, zkx::WriteToken token);
    zkx::ParameterError DeviceScopeCommand(ScopeCommand command, const ScopeSettings& settings) override;
    zkx::ParameterError InternalScopeCommand(int32_t command, const zkx::InternalScopeSettings& settings) override;
    zkx::ParameterError ReadInternalScopeData(uint32_t recordingAddress, uint8_t channel, uint8_t block) override;
    // Only a document with its drive's thread reads runs; the thread chains
    // the pages.
    bool ReadsInternalScopePageRuns() const override;
    zkx::ParameterError ReadInternalScopePageRun(std::shared_ptr<zkx::InternalScopePageRun> run) override;
    // Starts the chain of operating-panel reads at record 0; none for the
    // simulator, and nothing while a chain runs on an unbroken link.
    void StartMmiRead() override;

    // The setpoints and the remote switch of the control values: 3 without
    // the control value; a send that could not be queued leaves "value"
    // modified, so the next write tries again.
    zkx::ParameterError SendSetpoint(zkx::ReplyToken target) override;
    zkx::ParameterError SendSetpoint(zkx::ReplyToken target, zkx::WriteToken token);
    zkx::ParameterError SendRemoteSetpoint(zkx::ReplyToken target) override;
    zkx::ParameterError SendRemoteSetpoint(zkx::ReplyToken target, zkx::WriteToken token);
    zkx::ParameterError SendRemoteOnOff(zkx::ReplyToken target) override;
    zkx::ParameterError SendRemoteOnOff(zkx::ReplyToken target, zkx::WriteToken token);
    // Every control value leaves manual override; the drive is told only
    // when the user had confirmed manual control.
    void ClearManualOverrides(zkx::ListenerHandle panel, int32_t eventId) override;

private:
    bool RequestValueOnPath(zkx::NativeID id);
    // 0 when queued, else 4.
    zkx::ParameterError QueueSetpoint(zkx::NativeID id, double setpoint, zkx::ReplyToken target,
                                      zkx::WriteToken token);

    DravikDocumentCore& document_;
    // The formula objects whose requests are being asked, against cycles.
    std::vector<zkx::NativeID> requestPath_;
};

} // namespace dravik
