#pragma once

// The dialogs that change a drive: a parameter set (parameters, panel
// records, the lookup table, the pulse map), the parameters' label texts,
// and a Solvane drive's default parameter set restored. The vector the
// values come from must outlive the dialog.

#include "shell/transfer/access_parameters_dialog.h"

namespace zkx {
class ParameterObjectVector;
}

class WriteParametersDialog : public AccessParametersDialog {
public:
    // On a temporary link of its own.
    WriteParametersDialog(wxWindow* parent, const zkx::ParameterObjectVector& vector, const std::wstring& portString,
                          std::uint8_t accessLevel, std::int32_t writeMode, std::vector<zkx::NativeID> ids,
                          const zkx::DriveFamily& family = DriveFamilyOf(TransferDriveFamily::kDravik));
    // On the document's borrowed thread; the document receives the replies.
    WriteParametersDialog(wxWindow* parent, const zkx::ParameterObjectVector& vector,
                          zkx::InverterDocumentCore& document, InverterComThread* thread, std::uint8_t accessLevel,
                          std::int32_t writeMode, std::vector<zkx::NativeID> ids,
                          const zkx::DriveFamily& family = DriveFamilyOf(TransferDriveFamily::kDravik));

    // The document that receives the replies of a temporary link.
    using AccessParametersDialog::SetDocument;

private:
    wxDECLARE_CLASS(WriteParametersDialog);
};

class WriteLanguageTextDialog : public AccessParametersDialog {
public:
    WriteLanguageTextDialog(wxWindow* parent, const zkx::ParameterObjectVector& vector,
                            const std::wstring& portString, std::vector<zkx::NativeID> ids);

    using AccessParametersDialog::SetDocument;

private:
    wxDECLARE_CLASS(WriteLanguageTextDialog);
};

// On a temporary link of its own; the gauge follows the library's progress.
class ResetParameterSetDialog : public AccessParametersDialog {
public:
    ResetParameterSetDialog(wxWindow* parent, zkx::InverterDocumentCore& document, const std::wstring& portString);

private:
    wxDECLARE_CLASS(ResetParameterSetDialog);
};
