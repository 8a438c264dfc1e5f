/*
 * Runs the dialogs that write to a drive and answers their end codes. Each runner first turns away
 * targets that cannot take the transfer, then settles the link: the document's own thread, a given
 * port or one the user picks. The dialog runs modally while a DocumentOfflineGuard looks after the
 * document's link. Afterwards the order is fixed: ReleaseTransfer on the dialog, then Restore on
 * the guard.
 */
#include "shell/transfer/transfer_runners.h"

#include "documents/choose_device_port.h"
#include "model/device_port.h"
#include "model/document_offline_guard.h"
#include "model/inverter_document_core.h"
#include "model/inverter_parameter_object_vector.h"
#include "shell/transfer/transfer_runner_support.h"
#include "shell/transfer/write_parameter_dialogs.h"
#include "zk/message/message_style.h"
#include "zk/restext/message_texts.h"

#include <memory>

namespace {

// A Solvane document, a Solvane drive's parameters or a drive-support port.
bool IsSolvaneTarget(const zkx::InverterDocumentCore* document, const zkx::ParameterObjectVector& vector,
                         const std::wstring& portString)
{
    // A document settles the question alone; the vector and the port count only without one.
    if (document)
        return document->Family().IsSolvane();
    // A vector of another class gives null here and leaves the decision to the port.
    const auto* familyVector = dynamic_cast<const zkx::InverterParameterObjectVector*>(&vector);
    if (familyVector && familyVector->Kind().IsDriveSupportVector())
        return true;
    return !portString.empty() && zkx::DevicePort(portString).IsDriveSupport();
}

// The job's port string, else the user's choice; empty after Cancel.
std::wstring ChoosePortString(const zkx::DocumentOfflineGuard& guard, wxWindow* parent,
                              const std::wstring& portString, std::int32_t familyFilter)
{
    if (!portString.empty())
        return portString;
    zkx::WindowPortChooser chooser;
    return guard.GetPortString(chooser, parent, zkx::texts::application::ConnectDlgTitle.GetText(),
                               zkx::texts::application::ConnectDlgComPort.GetText(), familyFilter, false);
}

// A drive on a link of its own first gets the parameters its family opens
// the parameter set for writing with, those of them the document holds a
// value for: one it never read would go out as 0, which the drive refuses.
std::vector<zkx::NativeID> WithVariantIds(const zkx::InverterDocumentCore* document,
                                          const std::vector<zkx::NativeID>& ids)
{
    // The opening ids go in front because the drive must get them before the job's own. With
    // opening ids 5, 0 and 9, a value held only for 5, and job ids 20 and 21, the result is 5, 20,
    // 21. Without a document it is the job's ids unchanged, and an id found in both lists stays in
    // twice.
    std::vector<zkx::NativeID> first;
    if (document) {
        for (zkx::NativeID id : document->Family().Capabilities().writeOpeningIds) {
            if (id != 0 && document->Values().HasProperty(id, zkx::kValueKey))
                first.push_back(id);
        }
    }
    first.insert(first.end(), ids.begin(), ids.end());
    return first;
}

} // namespace

int RunWriteParametersDialog(zkx::InverterDocumentCore* document, wxWindow* parent, const WriteJob& job)
{
    if (!job.vector)
        return zk::message_id::kCancel;
    // Without a document there is nothing to ask, so the job goes on and its vector and port pick
    // the family below.
    if (document && !HasTransfers(*document))
        return EndUnsupportedTransfer(L"RunWriteParametersDialog");
    const zkx::DriveFamily& family = document ? document->Family()
                                              : DriveFamilyOf(IsSolvaneTarget(nullptr, *job.vector, job.portString)
                                                                  ? TransferDriveFamily::kSolvane
                                                                  : TransferDriveFamily::kDravik);
    // Starts without a document: only the branch that borrows the document's thread attaches it.
    zkx::DocumentOfflineGuard guard(nullptr);
    std::unique_ptr<WriteParametersDialog> dialog;
    if (document && document->Link().HasComThread()) {
        // Attached first, since the thread the dialog borrows is asked of the guard.
        guard.Attach(document);
        dialog = std::make_unique<WriteParametersDialog>(parent, *job.vector, *document, guard.GetComThread(),
                                                         job.accessLevel, job.writeMode, job.ids, family);
    } else {
        const std::wstring portString = ChoosePortString(guard, parent, job.portString, job.portFamilyFilter);
        if (portString.empty())
            return zk::message_id::kCancel;
        // Only a document with a device port supplies opening ids and receives the replies; any
        // other is left out of the transfer.
        const bool deviceDocument = document && document->Connection().HasDevicePort();
        const std::vector<zkx::NativeID> ids = WithVariantIds(deviceDocument ? document : nullptr, job.ids);
        dialog = std::make_unique<WriteParametersDialog>(parent, *job.vector, portString, job.accessLevel,
                                                         job.writeMode, ids, family);
        if (deviceDocument)
            dialog->SetDocument(document);
    }
    const int result = dialog->ShowModal();
    // In the first branch the dialog ran on the guard's thread, so it must let go of the transfer
    // before the guard restores the link.
    dialog->ReleaseTransfer();
    // Filled whatever the end code, so a cancelled run reports its done ids too. The early returns
    // above leave the caller's list untouched.
    if (job.writtenIds)
        *job.writtenIds = dialog->GetDoneIds();
    guard.Restore();
    return result;
}

// The two unnamed parameters are ignored: the language text job takes no access level or write
// mode.
int RunWriteLanguageTextDialog(zkx::InverterDocumentCore* document, wxWindow* parent,
                               const zkx::ParameterObjectVector& vector, const std::vector<zkx::NativeID>& ids,
                               std::uint8_t, std::int32_t, const std::wstring& portString)
{
    if ((document && !HasTransfers(*document)) || IsSolvaneTarget(document, vector, portString))
        return EndUnsupportedTransfer(L"RunWriteLanguageTextDialog");
    zkx::DocumentOfflineGuard guard(document);
    const std::wstring chosen = ChoosePortString(guard, parent, portString, 0);
    if (chosen.empty())
        return zk::message_id::kCancel;
    WriteLanguageTextDialog dialog(parent, vector, chosen, ids);
    if (document && document->Connection().HasDevicePort())
        dialog.SetDocument(document);
    const int result = dialog.ShowModal();
    dialog.ReleaseTransfer();
    guard.Restore();
    return result;
}

int RunResetParameterSetDialog(wxWindow* parent, zkx::InverterDocumentCore* document)
{
    // A missing document ends with kAbort here, not with kCancel as a missing vector does above.
    if (!document)
        return zk::message_id::kAbort;
    if (!document->Family().Capabilities().resetsParameterSet)
        return EndUnsupportedTransfer(L"RunResetParameterSetDialog");
    // The port comes from the document's connection, so the user is never asked for one.
    ResetParameterSetDialog dialog(parent, *document, document->Connection().GetDevicePort().ToString());
    zkx::DocumentOfflineGuard guard(document);
    const int result = dialog.ShowModal();
    dialog.ReleaseTransfer();
    guard.Restore();
    return result;
}
