// The oscilloscope data sets inside the document files.

#include "model/document_busy_scope.h"
#include "model/inverter_document_core.h"
#include "zk/restext/error_texts.h"
#include "zkx/container/encoded_file_errors.h"
#include "zkx/container/encoded_xml_file.h"
#include "zkx/scope/scope_data_xml.h"

namespace zkx {

// A file holds either element, both or neither; the internal one is not read
// after the device one failed. The reader is named in full: the document's
// hook of that name reads the drive's recorder.
bool InverterDocumentCore::ReadScopeElements(const zk::XmlTreeNode& root)
{
    if ((HasScopeRoot(root) && !ReadScopeData(root, scopes_.GetDeviceScope(0, 0))) ||
        (HasInternalScopeRoot(root) && !zkx::ReadInternalScopeData(root, scopes_.GetInternalScope(0, 0)))) {
        ShowFileError(texts::application::E1302.GetText());
        return false;
    }
    return true;
}

// A recording still running or never made is not part of a parameter file.
bool InverterDocumentCore::AppendRecordedScopes(zk::XmlTreeNode& root) const
{
    const ScopeData* deviceScope = scopes_.FindDeviceScope();
    const ScopeData* internalScope = scopes_.FindInternalScope();
    if (deviceScope && deviceScope->GetState() == ScopeData::eScopePaused && !WriteScopeData(root, *deviceScope))
        return false;
    return !internalScope || internalScope->GetState() != ScopeData::eScopePaused ||
           WriteInternalScopeData(root, *internalScope);
}

bool InverterDocumentCore::WriteScopes(const std::wstring& path, bool withDeviceScope)
{
    EncodedFileHeader header;
    if (!MakeFamilyFileHeader(FileKind::kScope, header))
        return false;
    const DocumentBusyScope busy(shell_);
    EncodedXMLFile file(header);
    const ScopeData* deviceScope = scopes_.FindDeviceScope();
    const ScopeData* internalScope = scopes_.FindInternalScope();
    if ((withDeviceScope && deviceScope && !WriteScopeData(file.GetRoot(), *deviceScope)) ||
        (internalScope && !WriteInternalScopeData(file.GetRoot(), *internalScope))) {
        ShowFileError(texts::application::E1401.GetText());
        return false;
    }
    return CheckSaved(file.Write(path), path, FileErrorReport::kMessageBox);
}

bool InverterDocumentCore::WriteScopeFile(const std::wstring& path)
{
    return WriteScopes(path, true);
}

bool InverterDocumentCore::WriteInternalScopeFile(const std::wstring& path)
{
    return WriteScopes(path, false);
}

bool InverterDocumentCore::ReadScopeFile(const std::wstring& path, const EncodedFileHeader& header)
{
    const DocumentBusyScope busy(shell_);
    EncodedXMLFile file(header);
    if (const EncodedFileResult result = file.Read(path); !result.Ok()) {
        ShowFileError(
            FormatEncodedXMLFileError(path, static_cast<uint32_t>(result.code), result.detail).ToStdWstring());
        return false;
    }
    if (!ReadScopeElements(file.GetRoot()))
        return false;
    TakeOpenedFile(path);
    return true;
}

} // namespace zkx
