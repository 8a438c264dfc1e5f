#pragma once

#include "model/attached_objects.h"
#include "model/device_port.h"
#include "model/document_ids.h"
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
#include "model/native_id.h"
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

class EncodedFileHeader;
class EncodedXMLFile;
struct EncodedFileResult;
class ResText;
class InternalScopePageRun;

// The family-independent document of one drive or document file, without
// windows: its parameters and templates, its state, the listener lists
// through which every window learns of changes and write results, the rules
// of an edit, and the hooks each family implements. The toolkit document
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
    // The id lists its windows show or read.
    DocumentIdLists& Ids() { return ids_; }
    const DocumentIdLists& Ids() const { return ids_; }
    // Its oscilloscope data sets and their states.
    DocumentScopes& Scopes() { return scopes_; }
    const DocumentScopes& Scopes() const { return scopes_; }
    // How it connects to its drive and lets go of it.
    DocumentConnection& Connection() { return connection_; }
    const DocumentConnection& Connection() const { return connection_; }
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
    bool IsManualOverrideConfirmed() const { return manualOverrideConfirmed_; }

    // Edits. Every change of a property a user makes goes through
    // SetParameterValue: 0 success, 1 refused, else the write hook's answer.
    ParameterError SetParameterValue(NativeID id, std::wstring_view key, const zk::VariantValue& value, bool send,
                                     ListenerHandle handler, int32_t eventId);
    // One property of several set together, its key made once by the caller.
    struct ParameterValueEdit {
        zk::PropertyKey key;
        zk::VariantValue value;
    };
    // Several properties of one object, in order, each with the effects of
    // SetParameterValue unsent and without a handler (event -1), results[i]
    // the answer for edits[i]; results is at least as long as edits. The
    // object's listeners are told once, after the last. Values may be moved
    // from. For a bulk edit such as a definition-file row.
    void SetParameterValues(NativeID id, std::span<ParameterValueEdit> edits, std::span<ParameterError> results);
    enum class WhatToWrite : int32_t {
        kAllData = 0,
        kModifiedData = 1,
        kAllParameters = 2,
        kModifiedDataSets = 3,
        kModifiedDataSetsOrAll = 4,
        kModifiedParametersOrAll = 5,
        kModifiedMmiOrAll = 6,
    };
    // Answers the button that ended it: the write dialog's, No, or Cancel
    // when there is no drive or nothing to write. The ids written, in order,
    // go to writtenIds when one is given.
    int WriteParameters(zk::WindowHandle parent, WhatToWrite what, uint32_t options,
                        std::vector<NativeID>* writtenIds = nullptr);
    int32_t GetWriteAccessLevel() const;
    bool IsWritable(NativeID id) const;
    bool IsReadable(NativeID id) const;
    // Creates the object with "value" and "manual override" off when the
    // reference id is 0 or present; existing values stay.
    void AddParameterWithValue(NativeID referenceId, NativeID id, const zk::VariantValue& value);
    // The new id, or 0 when it exists already or cannot be made.
    NativeID CreateParameterFromTable(uint16_t group, uint32_t index, bool markModified);
    // Keeps only the listed objects.
    void RetainParameters(const std::vector<NativeID>& ids);
    // Whether the id is one of the analog-input type parameters.
    bool UpdateAnalogInputScaling(NativeID id, ParameterObjectObserver* collector);
    void UpdateBasicParameters(NativeID id);
    void RebuildTemplates();
    // Records the writer's access level in kUserAccessStampId before a file is written.
    void StampUserAccessLevel();
    // The 20-character text kCharacterTextId and its character parameters.
    void SplitCharacterText(bool send, ListenerHandle handler, int32_t eventId);
    void JoinCharacterText();

    // Files of the program folder and values derived from the parameters.
    // Tests point the program folder elsewhere; it defaults to the program's.
    void SetProgramFolder(const std::filesystem::path& folder) { programFolder_ = folder; }
    const std::filesystem::path& GetProgramFolder() const { return programFolder_; }
    // From the drive's software version text "01.23" in kSoftwareVersionId.
    void UpdateFirmwareVersion();
    void FindFactorySettings();
    const std::wstring& GetFactorySettingsPath() const { return factorySettingsPath_; }
    enum class OverlayResult { kApplied, kMissing, kXmlError, kBadList };
    // Merges a "CustomParameterVector" file whole or not at all; edits
    // pending before it stay modified.
    OverlayResult ReadCustomParameters(zk::WindowHandle parent, const std::wstring& relativeName);
    void SetSchematicFile(const std::wstring& relativeName);
    const std::wstring& GetSchematicFile() const { return schematicFile_; }
    void SelectSchematicFile();
    void ClearCompareValues();
    void SetCompareValues(const ParameterObjectVector& other);
    bool GetOption(std::wstring_view key) const { return options_.GetBool(key, false); }
    bool SetOption(std::wstring_view key, const zk::VariantValue& value);
    void SetTemplates(std::unique_ptr<InverterParameterTemplates> templates);
    std::wstring GetDeviceStateText(uint32_t state) const;
    void SetDeviceTypeText(const std::wstring& text);
    ParameterObjectRPNCalcVar& GetCalcVariables() { return parameters_->GetCalcVariables(); }
    // Every parameter the formula reads tells the handler (event 6001).
    void AddFormulaListeners(ListenerHandle handler, const zk::RPNCalculator& formula);
    void CheckLabels(std::vector<std::wstring>& lines);
    // Answers the button of the report, or OK when every text is there.
    int CheckLanguageTexts(const ParameterObjectVector& languageTexts, const std::wstring& languageName);
    std::wstring DescribeParameter(NativeID id) const;

    // Document files. Each answers true on success and shows or reports its
    // own failure. Only the readers change the state (Ready, title, file name);
    // a writer changes the document only after its file was written.
    bool ReadFile(const std::wstring& path, const EncodedFileHeader& header);
    // The parameter list of path's tree read into the parameters; false when
    // it holds none. Values whose text did not read (bytes that were no
    // UTF-8 in a number, say) are logged and their parameters count as not
    // read, as parameters a drive did not answer.
    bool ReadParameterListOf(const zk::XmlTreeNode& root, const std::wstring& path);
    bool WriteParameterFile(const std::wstring& path, const EncodedFileHeader& header);
    bool WriteMotorParameterFile(const std::wstring& path);
    bool WriteDownloadFile(const std::wstring& path);
    // Both oscilloscope data sets that exist, whatever their state, in the
    // family's scope file; the internal form writes only the internal one.
    bool WriteScopeFile(const std::wstring& path);
    bool WriteInternalScopeFile(const std::wstring& path);
    // A scope file's data sets only, as the oscilloscope document opens it:
    // the parameters stay as they are; a file without elements reads empty.
    // Ready, title and file name on success.
    bool ReadScopeFile(const std::wstring& path, const EncodedFileHeader& header);
    // everything false: parameters and MMI entries only, no recordings.
    bool WriteParameterVectorXml(const std::wstring& path, bool everything);
    bool ExportParameterCsv(const std::wstring& path);
    bool WriteEolFile(const std::wstring& path);

    // Window titles and document lists.
    std::wstring GetUserReadableName() const;
    // Ready and views updated.
    bool OnNewDocument();
    // Whether the document may close; asks or keeps unsaved edits first.
    bool OnSaveModified();
    // Every property clean; the listeners of every writable id are told.
    void MarkAllSaved();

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
    enum class FileKind { kMotorParameters, kParameterUpdate, kScope };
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

    // Parameters the first read of the drive passed over after their
    // retries (other ids are not kept): the document is incomplete until a
    // later read brings each of them. Marking logs their ids.
    void MarkMissing(const std::vector<NativeID>& ids);
    // Parameters whose values in the file at path did not read: logged with
    // the file, and not read, whatever their group.
    void MarkUnreadValues(const std::wstring& path, const std::vector<NativeID>& ids);
    void ForgetMissing(NativeID id);
    bool IsIncomplete() const { return !missingIds_.empty(); }
    const std::vector<NativeID>& GetMissingIds() const { return missingIds_; }
    // The status bar's words for it; empty when complete.
    std::wstring GetIncompleteText() const;
    // Before a save or a write of all data: true when complete or when the
    // user goes on without the missing parameters. The question ($1 the
    // count, $2 the ids) is asked and logged as any other.
    bool ConfirmIncomplete(zk::WindowHandle parent, const ResText& question);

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
    // The readable name and the save question see the file name part.
    std::wstring GetFileNamePart() const;

private:
    enum class FileErrorReport { kMessageBox, kReportError };
    zk::WindowHandle GetReportParent() const;
    void ShowFileError(const std::wstring& message) const;
    void RemoveCompareValues();
    void AddFileVersionAndFeatures();
    void ConvertSmallIntegerKinds();
    bool MakeFamilyFileHeader(FileKind kind, EncodedFileHeader& header) const;
    bool ConfirmDataSets(const std::vector<NativeID>& ids, bool writeUnconfirmed, const std::wstring& path);
    bool WriteEncodedList(const std::wstring& path, const EncodedFileHeader& header, const std::vector<NativeID>* ids,
                          bool withRecordings, FileErrorReport report);
    // Reports a failed write the way the caller asks; true when written.
    bool CheckSaved(const EncodedFileResult& result, const std::wstring& path, FileErrorReport report) const;
    bool WriteScopes(const std::wstring& path, bool withDeviceScope);
    void TakeOpenedFile(const std::wstring& path);
    // The oscilloscope elements of a document file: a failed read answers
    // false after showing its message; only finished recordings are appended.
    bool ReadScopeElements(const zk::XmlTreeNode& root);
    bool AppendRecordedScopes(zk::XmlTreeNode& root) const;
    bool CloseUnattended();
    std::wstring MissingIdsText() const;
    // What an edit tells the value listeners, kept for once after a bulk edit.
    class EditNotices;
    // False when the user keeps manual override off.
    template <typename Key>
    bool ConfirmManualOverride(const Key& key, const zk::VariantValue& value);
    // The stores of one edit into the object's map, before the rules of a
    // modified property: 0, or 1 when refused.
    template <typename Key, typename Value>
    ParameterError StoreParameterValue(zk::PropertyMap& properties, const Key& key, Value&& value);
    // Key a text or a key made already, as for the store.
    template <typename Key>
    void ApplyModifiedRules(NativeID id, const Key& key, bool send, ListenerHandle handler, int32_t eventId,
                            EditNotices* later);
    void Tell(NativeID id, EditNotices* later);

    DocumentShell& shell_;
    DevicePort devicePort_;
    DocumentState state_ = DocumentState::kNew;
    std::unique_ptr<InverterParameterTemplates> templates_;
    std::unique_ptr<InverterParameterObjectVector> parameters_;
    DocumentListeners listeners_;
    DocumentIdLists ids_{*this};
    bool autoWrite_ = true;
    bool manualOverrideConfirmed_ = false;
    uint32_t firmwareVersion_ = 0;
    std::filesystem::path programFolder_;
    std::wstring factorySettingsPath_;
    std::wstring schematicFile_;
    zk::PropertyMap options_;
    std::vector<NativeID> missingIds_;
    DocumentScopes scopes_{*this};
    DocumentConnection connection_{*this};
    mutable DriveOperations noDrive_;
    DriveOperations* drive_ = &noDrive_;
    // Last, so that what others attached goes before the document's own parts.
    AttachedObjects attached_;
};

} // namespace zkx
