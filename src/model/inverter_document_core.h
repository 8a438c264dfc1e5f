#pragma once

#include "model/attached_objects.h"
#include "model/device_facts.h"
#include "model/document_ids.h"
#include "model/document_files.h"
#include "model/document_comparison.h"
#include "model/document_listeners.h"
#include "model/document_shell.h"
#include "model/document_templates.h"
#include "model/document_state.h"
#include "model/drive_family.h"
#include "model/drive_link.h"
#include "model/drive_operations.h"
#include "model/family_features.h"
#include "model/inverter_document_connection.h"
#include "model/inverter_document_ids.h"
#include "model/inverter_document_scopes.h"
#include "model/inverter_parameter_object_vector.h"
#include "model/missing_parameters.h"
#include "model/parameter_editing.h"
#include "model/parameter_values.h"

#include <memory>

namespace zkx {

// The family-independent document of one drive or document file, without
// windows: its parameters and templates, its state, the listener lists
// through which every window learns of changes and write results, its files
// and the rules of an edit, each a part of its own; a family hands over its
// drive operations, link and features. The toolkit document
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
    // Its link to its drive: the family's communication thread, or none for
    // a document without a drive.
    DriveLink& Link() const { return *link_; }
    // What the document's family adds: feature bits, file headers, writes
    // of edited values and what depends on them; the answers of a document
    // without a family for none.
    FamilyFeatures& Features() const { return *features_; }
    // The compare values beside the parameters.
    DocumentComparison& Comparison() { return comparison_; }
    const DocumentComparison& Comparison() const { return comparison_; }
    // The drive's firmware version and the texts of its type, errors and states.
    DeviceFacts& Device() { return device_; }
    const DeviceFacts& Device() const { return device_; }
    // Its templates, the checks of its texts and its formula variables.
    DocumentTemplates& Templates() { return templates_; }
    const DocumentTemplates& Templates() const { return templates_; }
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
    DocumentState GetState() const { return state_; }
    void SetState(DocumentState state);
    // A failed connect shows its own cause (the state passes kConnectFailed);
    // true from then until the next connect starts.
    bool WasConnectFailureShown() const { return connectFailureShown_; }
    void SetReady() { state_ = DocumentState::kReady; }
    void SetAutoWrite(bool on);
    bool IsAutoWrite() const { return autoWrite_; }

    // Ready and views updated.
    bool OnNewDocument();

    // What the document's drive can do and which device type it is,
    // answered by its family.
    virtual const DriveFamily& Family() const { return DriveFamily::None(); }
    // The feature types under the names the families use.
    using FeatureBlock = zkx::FeatureBlock;
    using FeatureInfo = zkx::FeatureInfo;
    using TableAccessMaps = zkx::TableAccessMaps;
    // The kinds of document file whose header the family makes.
    using FileKind = DocumentFileKind;

protected:
    // A family's core hands over its operations once, when it is made.
    void UseDriveOperations(DriveOperations& operations) { drive_ = &operations; }
    // And its link, likewise.
    void UseDriveLink(DriveLink& link) { link_ = &link; }
    // And its features.
    void UseFamilyFeatures(FamilyFeatures& features) { features_ = &features; }

private:
    DocumentShell& shell_;
    DocumentState state_ = DocumentState::kNew;
    bool connectFailureShown_ = false;
    DocumentTemplates templates_;
    std::unique_ptr<InverterParameterObjectVector> parameters_;
    DocumentListeners listeners_;
    DocumentIdLists ids_{*this};
    bool autoWrite_ = true;
    DocumentFiles files_{*this};
    ParameterEditing editing_{*this};
    MissingParameters missing_{shell_};
    DocumentScopes scopes_{*this};
    DocumentConnection connection_{*this};
    ParameterValues values_{*this};
    mutable DriveOperations noDrive_;
    DriveOperations* drive_ = &noDrive_;
    mutable DriveLink noLink_{*this};
    DriveLink* link_ = &noLink_;
    mutable FamilyFeatures noFeatures_;
    FamilyFeatures* features_ = &noFeatures_;
    DocumentComparison comparison_{*this};
    DeviceFacts device_{*this};
    // Last, so that what others attached goes before the document's own parts.
    AttachedObjects attached_;
};

} // namespace zkx
