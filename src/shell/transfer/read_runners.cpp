/*
 * Runs the reads of a document behind a modal dialog. Each entry point turns away a null document,
 * then a family that lacks the read, and only then builds anything. Reads on the document's own
 * thread go through DialogTransferRunner, which the document read functions are given to show
 * their transfers with. The panel read shows its dialog directly, because it opens a link of its
 * own while the document is offline.
 */
#include "shell/transfer/transfer_runners.h"

#include "documents/document_reads.h"
#include "model/document_offline_guard.h"
#include "model/inverter_document_core.h"
#include "shell/transfer/read_parameter_dialogs.h"
#include "shell/transfer/transfer_runner_support.h"
#include "zk/message/message_style.h"

namespace {

// The transfer in its modal progress dialog over the parent.
class DialogTransferRunner : public TransferRunner {
public:
    explicit DialogTransferRunner(wxWindow* parent) : parent_(parent) {}

    // The family argument is not needed: one dialog takes the family from the document and the
    // other has it fixed.
    TransferOutcome Run(zkx::InverterDocumentCore& document, InverterComThread* thread, zkx::TransferJob job,
                        const zkx::DriveFamily&) override
    {
        if (job.kind == zkx::TransferJobKind::kParameterList) {
            ReadParameterListDialog dialog(parent_, document, thread);
            return ShowModally(dialog);
        }
        ReadParametersDialog dialog(parent_, document, thread, std::move(job));
        return ShowModally(dialog);
    }

private:
    static TransferOutcome ShowModally(AccessParametersDialog& dialog)
    {
        TransferOutcome outcome;
        outcome.result = dialog.ShowModal();
        // Has to come before Run returns, while the dialog still exists and before the thread goes
        // back to its document. The id lists outlast the release and are copied, since the dialog
        // is a local of Run.
        dialog.ReleaseTransfer();
        outcome.doneIds = dialog.GetDoneIds();
        outcome.missedIds = dialog.GetMissedIds();
        return outcome;
    }

    wxWindow* parent_;
};

} // namespace

int RunReadParametersDialog(wxWindow* parent, zkx::InverterDocumentCore* document)
{
    if (!document)
        return zk::message_id::kAbort;
    if (!HasTransfers(*document))
        return EndUnsupportedTransfer(L"RunReadParametersDialog");
    DialogTransferRunner runner(parent);
    return ReadDocumentValues(runner, *document);
}

int RunReadParametersForBatch(wxWindow* parent, zkx::InverterDocumentCore* document)
{
    if (!document)
        return zk::message_id::kAbort;
    if (!HasTransfers(*document))
        return EndUnsupportedTransfer(L"RunReadParametersForBatch");
    DialogTransferRunner runner(parent);
    return ReadDocumentValuesForBatch(runner, *document);
}

int RunReadParametersForCommissioning(wxWindow* parent, zkx::InverterDocumentCore* document)
{
    if (!document)
        return zk::message_id::kAbort;
    if (!document->Family().Capabilities().readsCommissioningResults) {
        // A family without results to read still gets its extra values, as
        // after the results of a drive that has them.
        document->Drive().RequestExtraValues();
        // Called for its log line only: its kCancel is dropped, and this runner answers kAbort
        // where the other reads answer kCancel.
        EndUnsupportedTransfer(L"RunReadParametersForCommissioning");
        return zk::message_id::kAbort;
    }
    DialogTransferRunner runner(parent);
    return ReadDocumentCommissioningResults(runner, *document);
}

int RunReadMMIDataDialog(wxWindow* parent, zkx::InverterDocumentCore* document, AfterTransfer after)
{
    if (!document)
        return zk::message_id::kAbort;
    if (!document->Family().Capabilities().readsMmiData)
        return EndUnsupportedTransfer(L"RunReadMMIDataDialog");
    ReadMMIDataDialog dialog(parent, *document, document->Connection().GetDevicePort().ToString());
    // Building the dialog starts nothing, so the document can go offline after it, but it must be
    // offline before ShowModal lets the temporary link use the port.
    zkx::DocumentOfflineGuard guard(document);
    const int result = dialog.ShowModal();
    // The temporary link has to let go of the port before Restore can reconnect the document on
    // it.
    dialog.ReleaseTransfer();
    // KeepOffline has to precede Restore, which is called in both cases. The answer is the
    // dialog's, whatever Restore does.
    if (after == AfterTransfer::kStayOffline)
        guard.KeepOffline();
    guard.Restore();
    return result;
}

int RunReadParameterListDialog(wxWindow* parent, zkx::InverterDocumentCore* document)
{
    if (!document)
        return zk::message_id::kAbort;
    if (!document->Family().Capabilities().readsParameterList)
        return EndUnsupportedTransfer(L"RunReadParameterListDialog");
    DialogTransferRunner runner(parent);
    return ReadDocumentParameterList(runner, *document);
}
