#pragma once

#include "model/attached_objects.h"
#include "model/device_port.h"
#include "model/document_ids.h"
#include "model/document_files.h"
#include "model/document_listeners.h"
#include "model/document_shell.h"
#include "model/document_templates.h"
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
    // Its templates, the checks of its texts and its formula variables.
    DocumentTemplates& Templates() { return templates_; }
    const DocumentTemplates& Templates() const { return templates_; }
    // What another part of the program keeps for this document, made on
    // first use and destroyed with it.
    template <class T>
    T& Attached()
    {
        return attached_.Get<T>();
    }

    // Parameter errors of device results.
    static ParameterError ToParameterError(int32_t resultCode);
    static std::wstring GetParameterErrorText(ParameterError error, const std::wstring& name);
    std::wstring FormatParameterError(ParameterError error, NativeID id) const;

    // Accessors.
    InverterParameterObjectVector* GetParameters() const { return parameters_.get(); }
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
    bool HasParameter(NativeID id) const;
    bool HasGroup(uint16_t group) const;
    bool HasParameters() const { return HasGroup(kParameterGroup); }
    bool HasActualValues() const { return HasGroup(kActualValueGroup); }
    bool HasDeviceInfo() const { return HasGroup(kIdentificationGroup); }
    bool HasLutData() const { return HasGroup(kLutHeaderGroup) && HasGroup(kLutDataGroup); }
    bool HasIotData() const;
    bool HasErrorHistory() const { return HasParameter(kFirstHistoryEntryId); }
    bool HasManualOverride() const;
    std::wstring GetLabel(NativeID id) const;
    std::wstring GetUnit(NativeID id) const;
    // "unit_2" for "value_2", else "unit"; empty for "int" and "ipv4".
    std::wstring GetDisplayUnit(NativeID id, std::wstring_view key) const;
    int32_t GetPrecision(NativeID id) const;
    zk::VariantValue GetValue(NativeID id, std::wstring_view key, const zk::VariantValue& defaultValue) const;
    bool GetBool(NativeID id, std::wstring_view key, bool defaultValue) const;
    int32_t GetLong(NativeID id, std::wstring_view key, int32_t defaultValue) const;
    uint32_t GetULong(NativeID id, std::wstring_view key, uint32_t defaultValue) const;
    double GetDouble(NativeID id, std::wstring_view key, double defaultValue) const;
    std::wstring GetString(NativeID id, std::wstring_view key, const std::wstring& defaultValue) const;
    bool HasProperty(NativeID id, std::wstring_view key) const;
    bool HasPropertyKind(NativeID id, std::wstring_view key, zk::VariantKind kind) const;
    bool IsPropertyModified(NativeID id, std::wstring_view key) const;
    bool CopyPropertyToMap(zk::PropertyMap& target, std::wstring_view targetKey, NativeID id,
                           std::wstring_view sourceKey) const;
    bool CopyPropertyToMapSameKey(zk::PropertyMap& target, std::wstring_view key, NativeID id) const;
    // Some object of group 2 or 14 has a modified property.
    bool HasModifiedParameters() const;
    // "value" of kDataSetSelectionId is not 0: the drive has a second data set.
    bool HasDataSetSelection() const;
    bool HasCompareValues() const;
    std::wstring GetDeviceErrorText(uint32_t code) const;
    uint32_t GetFirmwareVersion() const { return firmwareVersion_; }
    void SetFirmwareVersion(uint32_t version) { firmwareVersion_ = version; }

    // Who may write and read.
    int32_t GetWriteAccessLevel() const;
    bool IsWritable(NativeID id) const;
    bool IsReadable(NativeID id) const;

    // Values derived from the parameters.
    // From the drive's software version text "01.23" in kSoftwareVersionId.
    void UpdateFirmwareVersion();
    void ClearCompareValues();
    // Without telling the listeners: a file write tells them once it is written.
    void RemoveCompareValues();
    void SetCompareValues(const ParameterObjectVector& other);
    bool GetOption(std::wstring_view key) const { return options_.GetBool(key, false); }
    bool SetOption(std::wstring_view key, const zk::VariantValue& value);
    std::wstring GetDeviceStateText(uint32_t state) const;
    void SetDeviceTypeText(const std::wstring& text);
    std::wstring DescribeParameter(NativeID id) const;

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
    // The drive's active data set, else the data-set selection (1 or 2), else 0.
    int32_t GetActiveDataSet() const;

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
    DocumentTemplates templates_;
    std::unique_ptr<InverterParameterObjectVector> parameters_;
    DocumentListeners listeners_;
    DocumentIdLists ids_{*this};
    bool autoWrite_ = true;
    uint32_t firmwareVersion_ = 0;
    zk::PropertyMap options_;
    DocumentFiles files_{*this};
    ParameterEditing editing_{*this};
    MissingParameters missing_{shell_};
    DocumentScopes scopes_{*this};
    DocumentConnection connection_{*this};
    mutable DriveOperations noDrive_;
    DriveOperations* drive_ = &noDrive_;
    // Last, so that what others attached goes before the document's own parts.
    AttachedObjects attached_;
};

} // namespace zkx
