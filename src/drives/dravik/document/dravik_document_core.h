#pragma once

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_scope_blocks.h"
#include "drives/dravik/document/dravik_connect_timer.h"
#include "drives/dravik/document/dravik_document_processor.h"
#include "drives/dravik/document/dravik_drive_link.h"
#include "drives/dravik/document/dravik_drive_operations.h"
#include "drives/dravik/document/dravik_family_features.h"
#include "drives/dravik/document/dravik_formulas.h"
#include "drives/common/drive_state_colours.h"
#include "drives/dravik/decoders/dravik_parameter_object_vector.h"
#include "drives/dravik/document/dravik_read_failure_reports.h"
#include "drives/dravik/link/dravik_value_codecs.h"
#include "drives/dravik/link/ziv_device_kind.h"
#include "drives/dravik/link/ziv_records.h"
#include "drives/dravik/link/ziv_services.h"
#include "drives/dravik/link/ziv_value_buffer.h"
#include "drives/dravik/simulator/dravik_simulator_user.h"
#include "model/inverter_document_core.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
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
// table maps, feature bits), the id lists, and the rules that keep limits,
// scaling and control values consistent with what they depend on. Its
// drive's operations and its formulas are parts of their own that it owns.
// GUI thread only.
class DravikDocumentCore : public zkx::InverterDocumentCore {
public:
    // With the family's templates, whose messages go to the shell's parent.
    explicit DravikDocumentCore(zkx::DocumentShell& shell);
    // With the templates given (none: objects start empty), for tools and tests.
    DravikDocumentCore(zkx::DocumentShell& shell, std::unique_ptr<zkx::InverterParameterTemplates> templates);
    ~DravikDocumentCore() override;

    DravikParameterObjectVector& GetDravikParameters() const { return *vector_; }

    enum class OpenedAs { kNothing, kPort, kFile, kSimulator };
    // A "serial.auto" or ZIV port string connects; any other path is read as
    // a Dravik parameter file, and one whose name without folder and
    // extension is "@SIMULATOR@" in any case starts the simulator with its
    // parameters. True when the document is usable; a failure was reported.
    bool OpenDevicePath(const std::wstring& path);
    // Title and file name follow the port, state 4, then 5 once the connect
    // is queued; false, the state staying 4, when no thread could run (no
    // library copy free).
    bool ConnectToPort(const std::wstring& portString);
    OpenedAs GetOpenedAs() const { return openedAs_; }
    // The overlays the opening of a file applied, in order, relative to the
    // program folder; a drive's come with the end of its initial read.
    const std::vector<std::wstring>& GetAppliedOverlays() const { return appliedOverlays_; }
    // Writes a Dravik parameter file; false, changing nothing, when it could
    // not. A drive's properties stay modified, since they still differ from
    // what the drive holds; a file's are all marked saved.
    bool SaveParameterFile(const std::wstring& path);

    // The family's answers to the document hooks.
    const zkx::DriveFamily& Family() const override;
    // What the family adds to the document: its feature bits, file headers
    // and the level its saves require.
    DravikFamilyFeatures& DravikFeatures() { return features_; }
    const DravikFamilyFeatures& DravikFeatures() const { return features_; }
    // Recomputes what depends on a changed value.
    void UpdateDependentParameters(zkx::NativeID id);
    // The header of each file kind in its Dravik form; any document that
    // keeps Dravik files makes its headers here.
    static zkx::EncodedFileHeader MakeDravikKindHeader(FileKind kind);

    // What the connection reports about the drive.
    ZIV::ApplBoardType GetApplBoardType() const { return applBoardType_; }
    void SetApplBoardType(ZIV::ApplBoardType board) { applBoardType_ = board; }
    // "M", "MP", "MPM", "MPP", "MC1" or "???" as the thread reports it.
    const std::wstring& GetReportedDeviceType() const { return reportedDeviceType_; }
    void SetReportedDeviceType(const std::wstring& type) { reportedDeviceType_ = type; }
    int32_t GetMmiReadIndex() const { return mmiReadIndex_; }
    void SetMmiReadIndex(int32_t index) { mmiReadIndex_ = index; }

    void SetFeatureOptions();

    // The ids value panels poll.
    void GetPolledValueIds(std::vector<zkx::NativeID>& ids) const;

    // The drive state field as the window shows it; an unknown state is
    // logged once per state and document.
    zkx::DriveStateDisplay ShowDriveState();

    // Formulas of the PC-side objects and the splines they use.
    DravikFormulas& Formulas() { return formulas_; }
    void CreateControlParameters();
    // True for the three analog inputs' values.
    bool ConfigureAnalogValue(zkx::NativeID id, zkx::ParameterObjectObserver* observer);
    // kRemoteSetpointId when the vector holds it, else kSetpointId.
    zkx::NativeID GetSetpointId() const;

    // The document's link with its family's thread.
    DravikDriveLink& Link() const { return *link_; }
    DravikConnectTimer& GetConnectTimer() { return connectTimer_; }

    // Starts the chain of operating-panel reads at record 0; none for the
    // simulator, and nothing while a chain runs on an unbroken link.
    void ReadMmiData();
    // The drive's operations of this document.
    DravikDriveOperations& DravikDrive() { return driveOperations_; }

    // Writes. Each write queued takes the next token; a pending write is
    // registered under it only when a handler was given and the command was
    // queued. Virtual for the tools' documents that write nowhere.
    virtual zkx::ParameterError WriteParameterValue(zkx::NativeID id, std::wstring_view key,
                                                    zkx::ListenerHandle handler, int32_t eventId);
    // The replies of the document's thread; GUI thread. The connect info
    // takes the drive's facts and moves the state on, value replies decode
    // by group and finish the initial read, write replies answer the
    // pending writes of the ids concerned that wait for the write with the
    // reply's token.
    void OnConnectInfo(int32_t result);
    // The result of the last connect info; -1 before the first.
    int32_t GetLastConnectResult() const { return lastConnectResult_; }
    void OnConnectTimer();
    void OnValueReply(const ZIV::ZivValueBuffer& value);
    void OnParameterSetReply(const ZIV::ZivValueBuffer& value, zkx::WriteToken token);
    void OnSetpointReply(int32_t result, zkx::WriteToken token);
    void OnRemoteOnOffReply(int32_t result, zkx::WriteToken token);

protected:
    // Tools and tests that make the thread another way hand over their link.
    void UseDravikLink(std::unique_ptr<DravikDriveLink> link);

private:
    friend class DravikDriveOperations;
    friend class DravikDriveLink;

    // 0 when queued, else 4.
    zkx::ParameterError WriteParameterRecord(zkx::NativeID id, int32_t mode, zkx::ListenerHandle handler,
                                             int32_t eventId);
    zkx::ParameterError WriteControlValue(zkx::NativeID id, bool manualKey, zkx::ListenerHandle handler,
                                          int32_t eventId);
    // Opening steps (dravik_document_open.cpp).
    bool OpenParameterFile(const std::wstring& path);
    void BecomeSimulator();
    void ApplyOverlays(const wchar_t* kindOverlay);
    // Reply steps (dravik_document_connect_info.cpp, dravik_document_replies.cpp).
    void TakeDriveFacts();
    // The identification of the drive the document was read from: the one
    // its data hold, else the one its connect found.
    std::wstring KnownIdentification() const;
    // The thread's link reaches a drive of another identification.
    bool IsOtherDrive() const;
    // Hands the port to a new window for the other drive and keeps the
    // data, named by the serial number.
    void DetachFromOtherDrive();
    void FailConnect(int32_t result);
    void EnterConnected();
    void FinishInitialRead();
    // What ends the first read besides the panel records: the PC-side
    // objects, overlays and formulas, and the ready state.
    void CompleteDocument();
    void OnFailedRead(zkx::NativeID id, int32_t result);
    void ReportFailedRead(zkx::NativeID id, int32_t result, bool connected);
    // An awaited panel record that failed: the table's end ends the chain,
    // a skipped record moves it on, any other failure asks again and then
    // skips the record with its error reported, so the chain always ends.
    void OnFailedMmiRecord(zkx::NativeID id, int32_t result, bool connected);
    void EndMmiRead();
    std::wstring FailedReadText(zkx::NativeID id, int32_t result) const;
    // Decodes by the group's row, then follows its rule.
    void DecodeValue(const ZIV::ZivValueBuffer& value, zkx::ModifiedOrCreatedCollector& collector);
    void FollowUpValue(ZIV::FollowUp rule, zkx::NativeID id, uint32_t previous,
                       zkx::ModifiedOrCreatedCollector& collector);
    void UpdateDependentsOfAll(const zkx::ModifiedOrCreatedCollector& collector);
    void AfterParameterRecord(zkx::NativeID id, zkx::ModifiedOrCreatedCollector& collector);
    void AfterUnsignedValue(zkx::NativeID id, uint32_t previous);
    void AfterMmiRecord(zkx::NativeID id, zkx::ModifiedOrCreatedCollector& collector);
    void ApplyWrittenRecord(const ZIV::ZivValueBuffer& value);
    bool IsAwaitedMmiRecord(zkx::NativeID id) const;
    void RequestNextMmiRecord();
    // Runs 100 ms after a write of kDriveTypeId on a drive that keeps drive-type
    // flags; the reply goes to the document.
    void RequestDriveTypeFlagsAgain();
    void AnswerWrite(zkx::NativeID id, zkx::WriteToken token, int32_t result);
    bool IsSettled(zkx::NativeID id) const;
    void ApplyRule(zkx::NativeID id);
    // The setpoint's band around zero and its limits follow the frequencies.
    void ApplyMinimumFrequency(double frequency);
    void ApplyMaxFrequency(double frequency);
    void Refresh(zkx::NativeID id);
    void SetScale(zkx::NativeID id, double lo, double hi);
    void ApplySpeedScale();
    void UpdateAnalogInput(zkx::NativeID trigger, zkx::NativeID value, zkx::NativeID raw, zkx::NativeID raw2);
    int32_t GetActiveDataSet() const;

    // The base's vector with its family type; owned by the base.
    DravikParameterObjectVector* const vector_;
    // Destroyed after the other members, once the destructor stopped its thread.
    std::unique_ptr<DravikDriveLink> link_;
    ZIV::ApplBoardType applBoardType_ = 0;
    std::wstring reportedDeviceType_ = L"M";
    int32_t mmiReadIndex_ = -1;
    // How often the awaited panel record was asked again.
    int mmiRetries_ = 0;
    // The link went down or came back while the MMI read ran: its next
    // reply will not come, so a new read starts from record 0.
    bool mmiInterrupted_ = false;
    // E100 was shown; a connect info that comes later still finishes the
    // connect, or stops the thread without a second report.
    bool connectTimedOut_ = false;
    ReadFailureReports readFailures_;
    std::unique_ptr<wxTimer> driveTypeFlagsTimer_;

    DravikFormulas formulas_{*this};
    std::vector<zkx::NativeID> updatePath_;
    std::set<uint32_t> reportedStates_;
    DravikConnectTimer connectTimer_;
    int32_t lastConnectResult_ = -1;
    std::wstring connectedIdentification_;
    OpenedAs openedAs_ = OpenedAs::kNothing;
    std::vector<std::wstring> appliedOverlays_;
    DravikDriveOperations driveOperations_{*this};
    DravikFamilyFeatures features_{*this};
    // Destroyed after the destructor stopped the thread that reads the simulator.
    std::optional<DravikSimulatorUser> simulatorUser_;
};

// The setpoint in percent of the upper limit, within -100 to 100; 0 for a
// limit of 0.
double ControlSetpointPercent(double value, double limitHi);

} // namespace dravik
