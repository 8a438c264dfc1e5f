#pragma once

#include "model/attached_objects.h"
#include "model/device_port.h"
#include "model/document_ids.h"
#include "model/document_files.h"
#include "model/document_listeners.h"
#include "model/document_shell.h"
#include "model/document_state.h"
#include "model/drive_family.h"
#include "model/drive_operations.h"
#include "model/internal_scope_settings.h"
#include "model/inverter_document_connection.h"
#include "model/inverter_document_ids.h"
#include "model/inverter_document_scopes.h"
#include "model/inverter_parameter_object_vector.h"
#include "model/inverter_parameter_templates.h"
#include "model/missing_parameters.h"
#include "model/native_id.h"
#include "model/parameter_editing.h"
#include "model/parameter_values.h"
#include "model/value_listener_index.h"
#include "model/write_token.h"
#include "zk/property/property_map.h"
#include "zk/rpn/rpn_calculator.h"
#include "zk/value/variant_value.h"
#include "zkx/scope/scope_data.h"

#include <array>
#include <filesystem>
#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class InverterComThread;
namespace zk {
class ScopeRawData;
}

namespace zkx {

class InternalScopePageRun;

// The family-independent document of one drive or document file, without
// windows: its parameters and templates, its state, the listener lists
// through which every window learns of changes and write results, its files
// and the rules of an edit (each a part of its own), and the hooks each
// family implements. The toolkit document
// owns one and forwards to it; the core reaches the toolkit only through its
// shell. GUI thread only: nothing here is locked.
class InverterDocumentCore {
public:
    // Both owned; either may be null. The vector is given the templates.
    InverterDocumentCore(DocumentShell& shell, std::unique_ptr<InverterParameterObjectVector> parameters,
                         std::unique_ptr<InverterParameterTemplates> templates);
    InverterDocumentCore(const InverterDocumentCore&) = delete;
    InverterDocumentCore& operator=(const InverterDocumentCore&) = delete;
    virtual ~InverterDocumentCore();

    DocumentShell& GetShell() const { return shell_; }

    // What the document can ask of its drive: its family's operations, or
    // none for a document without a drive.
    DriveOperations& Drive() const { return *drive_; }
    // Who hears of the document's changes and waits for its writes.
    DocumentListeners& Listeners() { return listeners_; }
    const DocumentListeners& Listeners() const { return listeners_; }
    // The document files it reads and writes, and the program's files it uses.
    DocumentFiles& Files() { return files_; }
    const DocumentFiles& Files() const { return files_; }
    // The rules of a user's edit and of a bulk write.
    ParameterEditing& Editing() { return editing_; }
    const ParameterEditing& Editing() const { return editing_; }
    // The parameters the document lacks.
    MissingParameters& Missing() { return missing_; }
    const MissingParameters& Missing() const { return missing_; }
    // The id lists its windows show or read.
    DocumentIdLists& Ids() { return ids_; }
    const DocumentIdLists& Ids() const { return ids_; }
    // Its oscilloscope data sets and their states.
    DocumentScopes& Scopes() { return scopes_; }
    const DocumentScopes& Scopes() const { return scopes_; }
    // How it connects to its drive and lets go of it.
    DocumentConnection& Connection() { return connection_; }
    const DocumentConnection& Connection() const { return connection_; }
    // The reads of its parameters' values and properties, and its options.
    ParameterValues& Values() { return values_; }
    const ParameterValues& Values() const { return values_; }
    // What another part of the program keeps for this document, made on
    // first use and destroyed with it.
    template <class T>
    T& Attached()
    {
        return attached_.Get<T>();
    }

    // Accessors.
    InverterParameterObjectVector* GetParameters() const { return parameters_.get(); }
    InverterParameterTemplates* GetTemplates() const { return templates_.get(); }
    DocumentState GetState() const { return state_; }
    void SetState(DocumentState state) { state_ = state; }
    void SetReady() { state_ = DocumentState::kReady; }
    void SetAutoWrite(bool on);
    bool IsAutoWrite() const { return autoWrite_; }
    const DevicePort& GetDevicePort() const { return devicePort_; }
    void SetDevicePort(const DevicePort& port) { devicePort_ = port; }
    bool HasDevicePort() const { return devicePort_.IsValid(); }
    // The values are what the drive sent last, not what it has now: the
    // document belongs to a drive whose link is down or lent to a tool.
    // Every value display reads this; the family tells the listeners of
    // document_notification::kCommunicationState whenever it may change.
    bool AreValuesStale() const { return HasDevicePort() && !IsConnected(); }
    bool IsSimulator() const { return devicePort_.IsSimulator(); }
    bool HasCompareValues() const;
    std::wstring GetDeviceErrorText(uint32_t code) const;
    uint32_t GetFirmwareVersion() const { return firmwareVersion_; }
    void SetFirmwareVersion(uint32_t version) { firmwareVersion_ = version; }

    // The templates made anew for the text language.
    void RebuildTemplates();

    // Values derived from the parameters.
    // From the drive's software version text "01.23" in kSoftwareVersionId.
    void UpdateFirmwareVersion();
    void ClearCompareValues();
    // Without telling the listeners: a file write tells them once it is written.
    void RemoveCompareValues();
    void SetCompareValues(const ParameterObjectVector& other);
    void SetTemplates(std::unique_ptr<InverterParameterTemplates> templates);
    std::wstring GetDeviceStateText(uint32_t state) const;
    void SetDeviceTypeText(const std::wstring& text);
    ParameterObjectRPNCalcVar& GetCalcVariables() { return parameters_->GetCalcVariables(); }
    // Every parameter the formula reads tells the handler (event 6001).
    void AddFormulaListeners(ListenerHandle handler, const zk::RPNCalculator& formula);
    void CheckLabels(std::vector<std::wstring>& lines);
    // Answers the button of the report, or OK when every text is there.
    int CheckLanguageTexts(const ParameterObjectVector& languageTexts, const std::wstring& languageName);

    // Ready and views updated.
    bool OnNewDocument();

    // The device hooks with a body in every family; the families override.
    virtual bool IsDeviceDocument() const { return false; }
    // What the document's drive can do and which device type it is,
    // answered by its family.
    virtual const DriveFamily& Family() const { return DriveFamily::None(); }
    virtual bool GetFeaturesChanged() const { return false; }
    virtual void SetFeaturesChanged(bool) {}
    // 64 bytes of feature bits: bit n is bit n % 8 of byte n / 8.
    using FeatureBlock = std::array<uint8_t, 64>;
    virtual FeatureBlock GetFeatureBlock() const { return {}; }
    // A number and one bit per parameter of the table range.
    struct FeatureInfo {
        uint32_t number = 0;
        std::bitset<200> bits;
    };
    virtual FeatureInfo GetFeatureInfo() const { return {}; }
    using TableAccessMaps = std::array<std::bitset<200>, 4>;
    virtual TableAccessMaps GetTableAccessMaps() const { return {}; }
    // Rebuilds the feature info from kFeatureInfoId of a read file; false when the
    // text is no feature info and the old one stays.
    virtual bool ReadFeatureInfo() { return true; }
    // Fills the feature block of a document that was read, not connected;
    // false when none could be made.
    virtual bool ComputeFeatureBlock() { return true; }
    // The kinds of document file whose header the family makes.
    using FileKind = DocumentFileKind;
    // False when the family keeps no file of that kind.
    virtual bool MakeFileHeader(FileKind, EncodedFileHeader&) const { return false; }
    virtual int32_t GetRequiredWriteLevel() const;
    // Takes the other document's objects (all for an empty list); false for none.
    virtual bool TakeParametersFrom(InverterDocumentCore* other, const std::vector<NativeID>& ids);
    // Sends one changed property; registers the handler as pending when queued.
    virtual ParameterError WriteParameterValue(NativeID id, std::wstring_view key, ListenerHandle handler,
                                               int32_t eventId) = 0;
    // Recomputes what depends on a changed value.
    virtual void UpdateDependentParameters(NativeID id) = 0;

    // Queues the stop of a running recording and pauses it at once; the
    // thread's stop notice finishes it. Never waits for the thread.
    virtual void StopDeviceScope();

    // The communication hooks; the bodies here are those of a document that
    // has no thread. Families override them together.
    virtual bool MakeComThread() { return false; }
    virtual void DestroyComThread(int /*tries*/, int /*waitMs*/) {}
    virtual InverterComThread* GetComThread() const { return nullptr; }
    virtual bool HasComThread() const { return GetComThread() != nullptr; }
    // Hands the running thread to a tool: it no longer serves the document,
    // which has no thread until the tool gives it back.
    virtual std::shared_ptr<InverterComThread> TakeComThread() { return nullptr; }
    virtual void ReturnComThread(std::shared_ptr<InverterComThread>) {}
    virtual bool StartComThread() { return false; }
    virtual bool StopComThread(int /*tries*/, int /*waitMs*/) { return true; }
    virtual bool StartConnect() { return false; }
    virtual bool IsConnected() const { return false; }
    // Makes and starts the thread, hands it the oscilloscope records and
    // queues the connect.
    virtual bool Reconnect();


protected:
    // A family's core hands over its operations once, when it is made.
    void UseDriveOperations(DriveOperations& operations) { drive_ = &operations; }

private:
    DocumentShell& shell_;
    DevicePort devicePort_;
    DocumentState state_ = DocumentState::kNew;
    std::unique_ptr<InverterParameterTemplates> templates_;
    std::unique_ptr<InverterParameterObjectVector> parameters_;
    DocumentListeners listeners_;
    DocumentIdLists ids_{*this};
    bool autoWrite_ = true;
    uint32_t firmwareVersion_ = 0;
    DocumentFiles files_{*this};
    ParameterEditing editing_{*this};
    MissingParameters missing_{shell_};
    DocumentScopes scopes_{*this};
    DocumentConnection connection_{*this};
    ParameterValues values_{*this};
    mutable DriveOperations noDrive_;
    DriveOperations* drive_ = &noDrive_;
    // Last, so that what others attached goes before the document's own parts.
    AttachedObjects attached_;
};

} // namespace zkx
