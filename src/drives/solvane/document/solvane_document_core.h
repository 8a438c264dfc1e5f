#pragma once

#include "drives/common/connect_timer.h"
#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/document/solvane_drive_link.h"
#include "drives/solvane/document/solvane_drive_operations.h"
#include "drives/solvane/document/solvane_family.h"
#include "drives/solvane/document/solvane_family_features.h"
#include "drives/solvane/document/solvane_parameter_object_vector.h"
#include "model/drive_state_display.h"
#include "model/inverter_document_core.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace zkx {
class ModifiedOrCreatedCollector;
}

namespace Solvane {

struct SolvaneValueBuffer;

// The document of one Solvane drive or Solvane document file, without
// windows: its communication thread, the values it asks for, the limits,
// scales and access levels that follow other parameters, the writes of
// edited parameters and the PC's control of the drive. The variant is known
// once the templates are set; until then nothing variant-specific is sent.
// GUI thread only.
class SolvaneDocumentCore : public zkx::InverterDocumentCore {
public:
    using ThreadMaker = SolvaneDriveLink::ThreadMaker;
    static ThreadMaker DefaultThreadMaker();
    // The catalogue of a variant, made once the variant is known; tests
    // hand in fixed ones.
    using TemplatesMaker = std::function<std::unique_ptr<zkx::InverterParameterTemplates>(bool eVariant)>;
    TemplatesMaker DefaultTemplatesMaker() const;
    void SetTemplatesMaker(TemplatesMaker maker) { templatesMaker_ = std::move(maker); }
    // Told once, when a connect decides the E variant: the toolkit document
    // takes the E variant's document template then.
    void SetEVariantChosenHook(std::function<void()> hook) { eVariantChosen_ = std::move(hook); }

    explicit SolvaneDocumentCore(zkx::DocumentShell& shell, ThreadMaker maker = DefaultThreadMaker());
    // The thread gets a bounded time to stop; one that does not is let go
    // with what it uses.
    ~SolvaneDocumentCore() override;

    SolvaneParameterObjectVector& GetSolvaneParameters() const { return *vector_; }
    // The vector learns the variant with the document.
    void SetEVariant(bool eVariant);
    bool IsEVariant() const { return eVariant_; }

    // Its family and the fixed records of a drive that has none of the
    // other family's descriptions.
    const zkx::DriveFamily& Family() const override { return SolvaneFamily::Of(eVariant_); }
    static constexpr size_t kIdentificationRecordBytes = 128;
    static constexpr size_t kNameRecordBytes = 36;
    static std::array<uint8_t, kIdentificationRecordBytes> GetIdentificationRecord();
    static std::array<uint8_t, kNameRecordBytes> GetNameRecord();

    // What the family adds to the document: whether it is a drive's.
    SolvaneFamilyFeatures& SolvaneFeatures() { return features_; }
    // A "serial.drivesupport" port string connects; any other path is read
    // as a Solvane parameter file whose extension picks the variant. True
    // when the document is usable; a failure was reported.
    bool OpenDevicePath(const std::wstring& path);
    // Title after the port, state 4, then 5 once the connect is queued;
    // false, the state staying 4, when no thread could run.
    bool OpenPort(const std::wstring& portString);
    // A drive's properties stay modified, since they still differ from what
    // the drive holds; a file's are all marked saved.
    bool SaveParameterFile(const std::wstring& path);

    // The replies of the document's thread; GUI thread. The connect info
    // decides the variant once and moves the state on, value replies store
    // by group and the read-complete id ends the initial read, write
    // replies answer the pending writers of the id that wait for the write
    // with the reply's token.
    void OnConnectInfo(int32_t result);
    void OnValue(const SolvaneValueBuffer& value);
    void OnValueList(const std::vector<int32_t>& values, int32_t result);
    void OnParameterSet(const SolvaneValueBuffer& value, zkx::WriteToken token);
    // A setpoint took the place of the older ones still queued, so its
    // reply answers their writers too.
    void OnSetpointReply(int32_t result, zkx::WriteToken token);
    void OnRemoteOnOffReply(int32_t result, zkx::WriteToken token);
    void OnResetDriveReply(int32_t result);
    // The PC-side control values, then the speed rule once.
    void AddControlParameters();

    // The document's link with its family's thread.
    SolvaneDriveLink& Link() const { return *link_; }
    drives::ConnectTimer& GetConnectTimer() { return connectTimer_; }

    // Dependent parameters: the common step, then the variant's rules.
    void UpdateDependentParameters(zkx::NativeID id);
    void UpdateDependentStandard(zkx::NativeID id);
    void UpdateDependentE(zkx::NativeID id);
    void SetGroupAccessLevel(uint32_t group, int32_t level);

    // Writes of edited parameters. Errors: 0 queued or nothing to do, 1 a
    // value that cannot be sent, 3 the control value is missing, 4 no thread
    // or the queue refused.
    zkx::ParameterError WriteParameterValue(zkx::NativeID id, std::wstring_view key, zkx::ListenerHandle handler,
                                            int32_t eventId);
    // The drive's operations of this document.
    SolvaneDriveOperations& SolvaneDrive() { return driveOperations_; }

    // The drive state field; a state no row knows is logged once per state.
    zkx::DriveStateDisplay ShowDriveState();

protected:
    // Tests that fix the link state hand over their link.
    void UseSolvaneLink(std::unique_ptr<SolvaneDriveLink> link);

private:
    friend class SolvaneDriveOperations;

    // Reply steps (solvane_document_replies.cpp).
    bool ChooseVariant(int32_t driveId);
    bool IsOtherDrive() const;
    void DetachFromOtherDrive();
    void FailConnect(int32_t result);
    void FinishIdentification();
    void OnFailedRead();
    void StoreValue(const SolvaneValueBuffer& value, zkx::ModifiedOrCreatedCollector& collector);
    void AnswerWrite(zkx::NativeID id, zkx::WriteToken token, int32_t result,
                     zkx::WriteMatch match = zkx::WriteMatch::kOwn);
    bool OpenParameterFile(const std::wstring& path);
    bool IsRuleTrigger(zkx::NativeID id, zkx::NativeID trigger) const;
    double TriggerValue(zkx::NativeID id) const;
    void Set(zkx::NativeID id, std::wstring_view key, const zk::VariantValue& value,
             zkx::ModifiedOrCreatedCollector* collector);
    void SetScale(zkx::NativeID id, double lo, double hi);
    void ApplyCommonStep();
    // The speed's scale, the bounds' upper limits and the setpoint's range
    // follow the maximum speed.
    void ApplyMaximumSpeed(zkx::NativeID id, zkx::NativeID trigger, const std::array<zkx::NativeID, 4>& bounds,
                           bool withUnit);
    void ApplyEMinimumSpeed(zkx::NativeID id);
    void ApplyStandardAccessLevels();
    void ApplyEAccessLevels();
    void FinishAccessLevels();
    // The write of a control value under manual override.
    zkx::ParameterError WriteControlValue(zkx::NativeID id, std::wstring_view key, zkx::ListenerHandle handler,
                                          int32_t eventId);
    // What a control value sends to the drive; the drive has no stimulation
    // of its other control values, which are refused as the base does.
    zkx::ParameterError SendControlValue(zkx::NativeID id, zkx::WriteToken token);


    // The base's vector with its family type; owned by the base.
    SolvaneParameterObjectVector* const vector_;
    // Destroyed after the other members, once the destructor stopped its thread.
    std::unique_ptr<SolvaneDriveLink> link_;
    bool eVariant_ = false;
    TemplatesMaker templatesMaker_;
    std::function<void()> eVariantChosen_;
    drives::ConnectTimer connectTimer_;
    std::set<uint32_t> reportedStates_;
    SolvaneDriveOperations driveOperations_{*this};
    SolvaneFamilyFeatures features_{*this};
};

// The drive's integer for a setpoint in the speed values' unit divided by
// the scale, halves rounded upward and held within 32 bits; false for a
// quotient that is no finite number.
bool SolvaneSetpointToSpeed(double setpoint, double scale, int32_t& speed);

// The background of the drive-state field for states 0 to 8.
std::optional<zk::Colour> SolvaneDriveStateColour(uint32_t state);

// The field for a drive state: the state text on the state's colour while
// connected, on white without a colour while not; a state above 8 clears
// the text on white.
zkx::DriveStateDisplay ComputeSolvaneDriveStateDisplay(uint32_t state, bool connected,
                                                       const std::function<std::wstring(uint32_t)>& stateText);

} // namespace Solvane
