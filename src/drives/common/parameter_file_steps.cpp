/*
 * Holds the document changes around opening and saving a parameter file, made through the
 * document's shell, files and connection.
 */
#include "drives/common/parameter_file_steps.h"

#include "model/document_shell.h"
#include "model/inverter_document_core.h"

namespace drives {

void BeginParameterFileOpen(zkx::InverterDocumentCore& document, const std::wstring& path)
{
    zkx::DocumentShell& shell = document.GetShell();
    shell.SetFilePath(path, true);
    document.SetState(zkx::DocumentState::kOpening);
    shell.SetModified(false);
}

bool SaveParameterFileAs(zkx::InverterDocumentCore& document, const std::wstring& path,
                         const zkx::EncodedFileHeader& header)
{
    // The write comes first, so a failure leaves the modified and saved marks untouched.
    if (!document.Files().WriteParameterFile(path, header))
        return false;
    // With a device port this step is skipped, so writing a file does not mark the drive's values
    // as saved.
    if (!document.Connection().HasDevicePort())
        document.Files().MarkAllSaved();
    document.GetShell().SetModified(false);
    document.GetShell().SetSavedOnce();
    return true;
}

} // namespace drives
