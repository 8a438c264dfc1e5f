#pragma once

#include "drives/dravik/dravik_com_thread.h"
#include "drives/dravik/dravik_drive_state_display.h"
#include "drives/dravik/dravik_parameter_object_vector.h"
#include "drives/dravik/ziv_device_kind.h"
#include "drives/dravik/ziv_value_buffer.h"
#include "model/inverter_document_core.h"
#include "zk/rpn/rpn_calculator.h"
#include "zk/spline/spline_table.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class wxTimer;
namespace zkx {
class ModifiedOrCreatedCollector;
}

namespace dravik {

// The document of one Dravik drive or Dravik document file, without
// windows: what the connection learnt about the drive (device type, board,
// table maps, feature bits), the requests by id, the id lists, and the rules
// that keep limits, scaling, control values and formulas consistent with
// what they depend on. GUI thread only.
class DravikDocumentCore : public zkx::InverterDocumentCore {
public:
    // With the family's templates, whose messages go to the shell's parent.
    explicit DravikDocumentCore(zkx::DocumentShell& shell);
    // With the templates given (none: objects start empty), for tools and tests.
    DravikDocumentCore(zkx::DocumentShell& shell, std::unique_ptr<zkx::InverterParameterTemplates> templates);
    ~DravikDocumentCore() override;

    DravikParameterObjectVector& GetDravikParameters() const { return *vector_; }

    // The family's answers to the document hooks.
    bool IsDravikFamily() const override { return true; }
    bool IsTypeM() const override;
    bool IsTypeMP() const override;
    bool IsTypeMPM() const override;
    bool IsTypeMPP() const override;
    bool IsTypeMC1() const override;
    bool GetFeaturesChanged() const override { return featuresChanged_; }
    void SetFeaturesChanged(bool changed) override { featuresChanged_ = changed; }
    FeatureBlock GetFeatureBlock() const override { return featureBlock_; }
    // The info held; refreshing it from a running thread comes with the
    // thread hooks.
    FeatureInfo GetFeatureInfo() const override { return featureInfo_; }
    TableAccessMaps GetTableAccessMaps() const override { return tableAccessMaps_; }
    void UpdateDependentParameters(zkx::NativeID id) override;

    // What the connection reports about the drive.
    ZIV::ApplBoardType GetApplBoardType() const { return applBoardType_; }
    void SetApplBoardType(ZIV::ApplBoardType board) { applBoardType_ = board; }
    void SetTableAccessMaps(const TableAccessMaps& maps) { tableAccessMaps_ = maps; }
    void SetFeatureBlock(const FeatureBlock& block) { featureBlock_ = block; }
    void SetFeatureInfo(const FeatureInfo& info) { featureInfo_ = info; }
    // "M", "MP", "MPM", "MPP", "MC1" or "???" as the thread reports it.
    const std::wstring& GetReportedDeviceType() const { return reportedDeviceType_; }
    void SetReportedDeviceType(const std::wstring& type) { reportedDeviceType_ = type; }
    int32_t GetMmiReadIndex() const { return mmiReadIndex_; }
    void SetMmiReadIndex(int32_t index) { mmiReadIndex_ = index; }

    // Feature bits of a document whose bits did not come from a connection:
    // the 512-character text of 0x230002, else derived from the device type
    // and the firmware version.
    bool ComputeFeatureBlock() override;
    // From 0x230001; a text with another character than "0" or "1" keeps
    // the info held.
    bool ReadFeatureInfo() override;
    void SetFeatureOptions();

    // The ids read after identification, and the ids value panels poll.
    std::vector<zkx::NativeID> GetReadIds() const override;
    void GetPolledValueIds(std::vector<zkx::NativeID>& ids) const;

    // Only when ready: a formula object asks for its "request_ids" instead,
    // groups 13 and 17 are never read, the analog values are asked through
    // their raw values. False without a thread.
    bool RequestValue(zkx::NativeID id);

    // The drive state field as the window shows it; an unknown state is
    // logged once per state and document.
    DriveStateDisplay ShowDriveState();

    // Writes the EtherCAT slave description; a failure is shown and leaves
    // an existing target as it was.
    bool ExportEtherCatFile(const std::wstring& path);

    // Formulas of the PC-side objects and the splines they use.
    void CompileFormulas();
    void AddFormula(const std::wstring& text, zkx::NativeID ownId);
    void ClearFormulas();
    void CreateControlParameters();
    // True for the three analog input values 0x90005, 0x90006 and 0x90009.
    bool ConfigureAnalogValue(zkx::NativeID id, zkx::ParameterObjectObserver* observer);
    // 0xD005D when the vector holds it, else 0xD005B.
    zkx::NativeID GetSetpointId() const;
    zk::SplineSet& GetSplines() { return splines_; }
    // Each compiled formula's object and the ids it reads, in list order.
    struct FormulaSummary {
        zkx::NativeID ownId;
        std::vector<zkx::NativeID> reads;
    };
    std::vector<FormulaSummary> GetFormulaSummaries() const;
    // The id at which the first cycle of formulas or requests was cut; 0 for none.
    zkx::NativeID GetFirstCycleId() const { return firstCycleId_; }

    // Sends the remote setpoint of 0xD005D; 4, nothing sent, until the
    // command-posting body comes with the command set.
    virtual zkx::ParameterError SendRemoteSetpoint(zk::WindowHandle window);
    ZIV::DravikComThread* GetComThread() const override { return thread_.get(); }

    // The replies of the document's thread; GUI thread. The connect info
    // takes the drive's facts and moves the state on, value replies decode
    // by group and finish the initial read, write replies answer every
    // pending write of the ids concerned.
    void OnConnectInfo(int32_t result);
    void OnConnectTimer();
    void OnValueReply(const ZIV::ZivValueBuffer& value);
    void OnParameterSetReply(const ZIV::ZivValueBuffer& value);
    void OnSetpointReply(int32_t result);
    void OnRemoteOnOffReply(int32_t result);
    // The connect timer: the library's own waits while a drive identifies
    // itself, with room for the exchanges; longer over Bluetooth and TCP.
    static int GetConnectTimeoutMs(const zkx::DevicePort& port);
    // Reads the MMI records from record 0, one per reply; nothing while a
    // read runs on an unbroken link.
    void ReadMmiData();
    void NotifyCommunicationState();

protected:
    // The connect timer belongs to the thread hooks that start it.
    virtual void StopConnectTimer() {}
    // Runs 100 ms after a write of 0x2016E on a drive that keeps drive-type
    // flags; asks for them with the owner as reply target.
    virtual void RequestDriveTypeFlagsAgain();

    std::shared_ptr<ZIV::DravikComThread> thread_;

private:
    struct CompiledFormula {
        zkx::NativeID ownId;
        std::unique_ptr<zk::RPNCalculator> calculator;
    };
    struct FormulaEntry {
        zkx::NativeID inputId;
        zk::RPNCalculator* formula;
    };

    bool RequestValueOnPath(zkx::NativeID id);
    // Reply steps (dravik_document_connect_info.cpp, dravik_document_replies.cpp).
    void TakeDriveFacts();
    void DetachFromOtherDrive(const std::wstring& identification);
    void FailConnect(int32_t result);
    void EnterConnected();
    void FinishInitialRead();
    void OnFailedRead(zkx::NativeID id, int32_t result);
    void DecodeValue(const ZIV::ZivValueBuffer& value, zkx::ModifiedOrCreatedCollector& collector);
    void AfterParameterRecord(zkx::NativeID id, zkx::ModifiedOrCreatedCollector& collector);
    void AfterUnsignedValue(zkx::NativeID id, uint32_t previous);
    void AfterMmiRecord(zkx::NativeID id, zkx::ModifiedOrCreatedCollector& collector);
    void ApplyWrittenRecord(const ZIV::ZivValueBuffer& value);
    void RequestNextMmiRecord();
    void AnswerWrite(zkx::NativeID id, int32_t result);
    bool IsTypeText(std::initializer_list<std::wstring_view> texts) const;
    bool IsSettled(zkx::NativeID id) const;
    void ApplyRule(zkx::NativeID id);
    void Refresh(zkx::NativeID id);
    void SetScale(zkx::NativeID id, double lo, double hi);
    void ApplySpeedScale();
    void UpdateAnalogInput(zkx::NativeID trigger, zkx::NativeID value, zkx::NativeID raw, zkx::NativeID raw2);
    void EvaluateFormulas(zkx::NativeID id);
    // Whether the id may join the path of the updates or requests in
    // progress: not when it is on it already or the path is too deep.
    bool MayEnter(const std::vector<zkx::NativeID>& path, zkx::NativeID id);
    int32_t GetActiveDataSet() const;

    // The base's vector with its family type; owned by the base.
    DravikParameterObjectVector* const vector_;
    ZIV::ApplBoardType applBoardType_ = 0;
    TableAccessMaps tableAccessMaps_;
    FeatureInfo featureInfo_;
    FeatureBlock featureBlock_{};
    bool featuresChanged_ = false;
    std::wstring reportedDeviceType_ = L"M";
    int32_t mmiReadIndex_ = -1;
    // The link went down or came back while the MMI read ran: its next
    // reply will not come, so a new read starts from record 0.
    bool mmiInterrupted_ = false;
    // E100 was shown; a connect info that comes later still finishes the
    // connect, or stops the thread without a second report.
    bool connectTimedOut_ = false;
    std::unique_ptr<wxTimer> driveTypeFlagsTimer_;

    std::vector<CompiledFormula> formulas_;
    std::vector<FormulaEntry> formulaEntries_;
    zk::SplineSet splines_;
    std::vector<zkx::NativeID> updatePath_;
    std::vector<zkx::NativeID> requestPath_;
    zkx::NativeID firstCycleId_ = 0;
    std::set<uint32_t> reportedStates_;
};

} // namespace dravik
