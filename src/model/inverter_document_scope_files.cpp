// The oscilloscope data sets inside the document files.

#include "model/document_files.h"

#include "model/document_busy_scope.h"
#include "model/inverter_document_core.h"
#include "zk/restext/error_texts.h"
#include "zkx/container/encoded_file_errors.h"
#include "zkx/container/encoded_xml_file.h"
#include "zkx/scope/scope_data_xml.h"

namespace zkx {

// A file holds either element, both or neither; the internal one is not read
// after the device one failed.
bool DocumentFiles::ReadScopeElements(const zk::XmlTreeNode& root)
{
    // The Has checks come first because GetDeviceScope and GetInternalScope make a missing data
    // set: a file without an element leaves the document without that set. A failed read leaves
    // the set it made, and a device set already read stays filled when the internal one fails.
    if ((HasScopeRoot(root) && !ReadScopeData(root, document_.Scopes().GetDeviceScope(0, 0))) ||
        (HasInternalScopeRoot(root) && !ReadInternalScopeData(root, document_.Scopes().GetInternalScope(0, 0)))) {
        ShowFileError(texts::application::E1302.GetText());
        return false;
    }
    return true;
}

// A recording still running or never made is not part of a parameter file.
bool DocumentFiles::AppendRecordedScopes(zk::XmlTreeNode& root) const
{
    // The Find calls return null where no data set exists, so saving creates none.
    const ScopeData* deviceScope = document_.Scopes().FindDeviceScope();
    const ScopeData* internalScope = document_.Scopes().FindInternalScope();
    if (deviceScope && deviceScope->GetState() == ScopeData::eScopePaused && !WriteScopeData(root, *deviceScope))
        return false;
    // Succeeds in three ways: no internal set, one that is not paused, or one that was written.
    return !internalScope || internalScope->GetState() != ScopeData::eScopePaused ||
           WriteInternalScopeData(root, *internalScope);
}

// Takes the data sets in whatever state they are, so a running recording is saved too. With no set
// at all the file is still written, with nothing added to its root.
bool DocumentFiles::WriteScopes(const std::wstring& path, bool withDeviceScope)
{
    EncodedFileHeader header;
    if (!MakeFamilyFileHeader(DocumentFileKind::kScope, header))
        return false;
    const DocumentBusyScope busy(document_.GetShell());
    const ScopeData* deviceScope = document_.Scopes().FindDeviceScope();
    const ScopeData* internalScope = document_.Scopes().FindInternalScope();
    EncodedXMLFile file(header);
    // The tree is complete before Write touches the path, so a failure here leaves an old file as
    // it was.
    if ((withDeviceScope && deviceScope && !WriteScopeData(file.GetRoot(), *deviceScope)) ||
        (internalScope && !WriteInternalScopeData(file.GetRoot(), *internalScope))) {
        ShowFileError(texts::application::E1401.GetText());
        return false;
    }
    return CheckSaved(file.Write(path), path, FileErrorReport::kMessageBox);
}

bool DocumentFiles::WriteScopeFile(const std::wstring& path)
{
    return WriteScopes(path, true);
}

bool DocumentFiles::WriteInternalScopeFile(const std::wstring& path)
{
    return WriteScopes(path, false);
}

bool DocumentFiles::ReadScopeFile(const std::wstring& path, const EncodedFileHeader& header)
{
    const DocumentBusyScope busy(document_.GetShell());
    EncodedXMLFile file(header);
    if (const EncodedFileResult result = file.Read(path); !result.Ok()) {
        ShowFileError(
            FormatEncodedXMLFileError(path, static_cast<uint32_t>(result.code), result.detail).ToStdWstring());
        return false;
    }
    if (!ReadScopeElements(file.GetRoot()))
        return false;
    // Comes last, so a file whose recordings cannot be read is not taken as the opened one.
    TakeOpenedFile(path);
    return true;
}

} // namespace zkx
