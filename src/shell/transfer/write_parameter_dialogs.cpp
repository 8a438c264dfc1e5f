/*
 * Builds the dialogs that write to a drive, each as a zkx::TransferJob handed to
 * AccessParametersDialog. The classes differ in the job, the link (a port string or a borrowed
 * thread) and the drive family they pass up. The constructors that take a document pass it on with
 * SetDocument in their body; for the others the caller does so before ShowModal, if a document is
 * to get the replies.
 */
#include "shell/transfer/write_parameter_dialogs.h"

wxIMPLEMENT_CLASS(WriteParametersDialog, AccessParametersDialog);
wxIMPLEMENT_CLASS(WriteLanguageTextDialog, AccessParametersDialog);
wxIMPLEMENT_CLASS(ResetParameterSetDialog, AccessParametersDialog);

WriteParametersDialog::WriteParametersDialog(wxWindow* parent, const zkx::ParameterObjectVector& vector,
                                             const std::wstring& portString, std::uint8_t accessLevel,
                                             std::int32_t writeMode, std::vector<zkx::NativeID> ids,
                                             const zkx::DriveFamily& family)
    : AccessParametersDialog(parent, zkx::TransferJob::Write(std::move(ids), vector, accessLevel, writeMode),
                             portString, family)
{
}

WriteParametersDialog::WriteParametersDialog(wxWindow* parent, const zkx::ParameterObjectVector& vector,
                                             zkx::InverterDocumentCore& document, InverterComThread* thread,
                                             std::uint8_t accessLevel, std::int32_t writeMode,
                                             std::vector<zkx::NativeID> ids, const zkx::DriveFamily& family)
    : AccessParametersDialog(parent, zkx::TransferJob::Write(std::move(ids), vector, accessLevel, writeMode),
                             thread, family)
{
    // The base constructor takes no document, so it is set as soon as the base exists.
    SetDocument(&document);
}

// The family is fixed to Dravik, which fits the runner: RunWriteLanguageTextDialog turns Solvane
// targets away before it builds this dialog.
WriteLanguageTextDialog::WriteLanguageTextDialog(wxWindow* parent, const zkx::ParameterObjectVector& vector,
                                                 const std::wstring& portString, std::vector<zkx::NativeID> ids)
    : AccessParametersDialog(parent, zkx::TransferJob::LanguageTexts(std::move(ids), vector), portString,
                             DriveFamilyOf(TransferDriveFamily::kDravik))
{
}

ResetParameterSetDialog::ResetParameterSetDialog(wxWindow* parent, zkx::InverterDocumentCore& document,
                                                 const std::wstring& portString)
    : AccessParametersDialog(parent, zkx::TransferJob::ResetParameterSet(), portString,
                             DriveFamilyOf(TransferDriveFamily::kSolvane))
{
    SetDocument(&document);
}
