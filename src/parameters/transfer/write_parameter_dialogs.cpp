/*
 * Wraps the write jobs, for parameters and for language texts, in the common transfer dialog. The
 * job takes over the id list, and the drive family is left to the base constructor's default
 * argument. The two variants that take a port string attach no document, so no replies are
 * forwarded to one.
 */
#include "parameters/transfer/write_parameter_dialogs.h"

wxIMPLEMENT_CLASS(WriteParametersDialog, AccessParametersDialog);
wxIMPLEMENT_CLASS(WriteLanguageTextDialog, AccessParametersDialog);

WriteParametersDialog::WriteParametersDialog(wxWindow* parent, const zkx::ParameterObjectVector& vector,
                                             const std::wstring& portString, std::uint8_t accessLevel,
                                             std::int32_t writeMode, std::vector<zkx::NativeID> ids)
    : AccessParametersDialog(parent, zkx::TransferJob::Write(std::move(ids), vector, accessLevel, writeMode),
                             portString)
{
}

// Writes over the caller's thread while the document is open. The document is attached in the
// body, once the base has created the transfer, so replies can be forwarded to it.
WriteParametersDialog::WriteParametersDialog(wxWindow* parent, const zkx::ParameterObjectVector& vector,
                                             zkx::InverterDocumentCore& document, InverterComThread* thread,
                                             std::uint8_t accessLevel, std::int32_t writeMode,
                                             std::vector<zkx::NativeID> ids)
    : AccessParametersDialog(parent, zkx::TransferJob::Write(std::move(ids), vector, accessLevel, writeMode),
                             thread)
{
    SetDocument(&document);
}

WriteLanguageTextDialog::WriteLanguageTextDialog(wxWindow* parent, const zkx::ParameterObjectVector& vector,
                                                 const std::wstring& portString, std::vector<zkx::NativeID> ids)
    : AccessParametersDialog(parent, zkx::TransferJob::LanguageTexts(std::move(ids), vector), portString)
{
}
