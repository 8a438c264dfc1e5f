#pragma once

#include "model/native_id.h"
#include "zk/app/app_services.h"
#include "zk/xml/xml_tree_node.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zkx {

class EncodedFileHeader;
struct EncodedFileResult;
class InverterDocumentCore;

// The kinds of document file whose header the drive's family makes.
enum class DocumentFileKind { kMotorParameters, kParameterUpdate, kScope };

// The files of one document: the document files it reads and writes, the
// files of the program folder it uses (factory settings, custom-parameter
// overlays, schematics), and the save question of a close. Owned by the
// document core, which it reaches for the parameters, the drive's file kinds
// and the shell. Each reader and writer answers true on success and shows or
// reports its own failure. Only the readers change the document's state
// (Ready, title, file name); a writer changes the document only after its
// file was written. GUI thread only.
class DocumentFiles {
public:
    explicit DocumentFiles(InverterDocumentCore& document);
    DocumentFiles(const DocumentFiles&) = delete;
    DocumentFiles& operator=(const DocumentFiles&) = delete;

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

    // Tests point the program folder elsewhere; it defaults to the program's.
    void SetProgramFolder(const std::filesystem::path& folder) { programFolder_ = folder; }
    const std::filesystem::path& GetProgramFolder() const { return programFolder_; }
    // The factory settings of the document's firmware version and device type.
    void FindFactorySettings();
    const std::wstring& GetFactorySettingsPath() const { return factorySettingsPath_; }
    enum class OverlayResult { kApplied, kMissing, kXmlError, kBadList };
    // Merges a "CustomParameterVector" file whole or not at all; edits
    // pending before it stay modified.
    OverlayResult ReadCustomParameters(zk::WindowHandle parent, const std::wstring& relativeName);
    void SetSchematicFile(const std::wstring& relativeName);
    const std::wstring& GetSchematicFile() const { return schematicFile_; }
    void SelectSchematicFile();

    // Window titles and document lists.
    std::wstring GetUserReadableName() const;
    // Whether the document may close; asks or keeps unsaved edits first.
    bool OnSaveModified();
    // Every property clean; the listeners of every writable id are told.
    void MarkAllSaved();

private:
    enum class FileErrorReport { kMessageBox, kReportError };
    zk::WindowHandle GetReportParent() const;
    void ShowFileError(const std::wstring& message) const;
    // The readable name and the save question see the file name part.
    std::wstring GetFileNamePart() const;
    bool CloseUnattended();
    void AddFileVersionAndFeatures();
    void ConvertSmallIntegerKinds();
    bool MakeFamilyFileHeader(DocumentFileKind kind, EncodedFileHeader& header) const;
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

    InverterDocumentCore& document_;
    std::filesystem::path programFolder_;
    std::wstring factorySettingsPath_;
    std::wstring schematicFile_;
};

} // namespace zkx
