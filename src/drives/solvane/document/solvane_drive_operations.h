#pragma once

#include "model/drive_operations.h"
#include "model/native_id.h"
#include "model/write_token.h"

#include <cstdint>
#include <vector>

namespace Solvane {

class SolvaneDocumentCore;

// What a Solvane document can ask of its drive, handed to the document's
// thread: value requests, the reset, self-commissioning, the device
// oscilloscope and the PC's control of the drive. Values are asked only when
// the document is ready, never the PC-side control values; until the variant
// is known nothing variant-specific is sent. Owned by the document; GUI
// thread only.
class SolvaneDriveOperations : public zkx::DriveOperations {
public:
    explicit SolvaneDriveOperations(SolvaneDocumentCore& document) : document_(document) {}

    bool RequestValue(zkx::NativeID id) override;
    bool RequestUrgentValue(zkx::NativeID id) override;
    bool RequestAllParameters() override;
    void RequestExtraValues() override;
    // The last id handed over; 0 for none or an unknown variant.
    zkx::NativeID RequestVariantExtraValues();
    std::vector<zkx::NativeID> GetReadIds() const override;
    // The actual values an oscilloscope may record: no texts, no sub-fields.
    std::vector<zkx::NativeID> GetScopeSignalIds() const override;
    bool AcknowledgeError(zkx::ReplyToken target) override;
    bool StartSelfCommissioning(zkx::ReplyToken target) override;
    zkx::ParameterError DeviceScopeCommand(ScopeCommand command, const ScopeSettings& settings) override;

    // The PC's control of the drive. Errors: 0 queued or nothing to do, 1 a
    // value that cannot be sent, 3 the control value is missing, 4 no thread
    // or the queue refused. Each write queued takes the next token; the
    // forms with a token write under the one a waiting window was
    // registered with.
    zkx::ParameterError SendPcSetpoint(zkx::ReplyToken target);
    zkx::ParameterError SendPcSetpoint(zkx::ReplyToken target, zkx::WriteToken token);
    zkx::ParameterError SendRemoteOnOff(zkx::ReplyToken target) override;
    zkx::ParameterError SendRemoteOnOff(zkx::ReplyToken target, zkx::WriteToken token);
    zkx::ParameterError SendRemoteOff(zkx::ReplyToken target);
    zkx::ParameterError SendRemoteOff(zkx::ReplyToken target, zkx::WriteToken token);
    void ClearManualOverrides(zkx::ListenerHandle panel, int32_t eventId) override;

private:
    SolvaneDocumentCore& document_;
};

} // namespace Solvane
