/*
 * Runs a document's drive reads to their end on the calling thread. ReadIdentifiedDocument gives
 * both read steps the same runner, and the runner turns each transfer into a TransferOutcome.
 */
#include "probe_document_read.h"

#include "probe_transfer_printing.h"

#include "documents/read_request.h"
#include "model/inverter_document_core.h"
#include "zk/message/message_style.h"

namespace zkprobe {

LoopTransferRunner::LoopTransferRunner(zkx::TransferView& view, std::chrono::steady_clock::duration limit)
    : view_(view), limit_(limit)
{
}

TransferOutcome LoopTransferRunner::Run(zkx::InverterDocumentCore& document, InverterComThread* thread,
                                        zkx::TransferJob job, const zkx::DriveFamily& family)
{
    DocumentTransfer transfer(view_, family, std::move(job), thread);
    transfer.SetDocument(&document);
    RunTransferToEnd(*transfer.Get(), limit_);
    TransferOutcome outcome;
    outcome.result = static_cast<int>(transfer.Get()->GetResult());
    // The result is fetched through Get() while the transfer is still held; the id lists come from
    // DocumentTransfer itself after Release.
    transfer.Release();
    outcome.doneIds = transfer.GetDoneIds();
    outcome.missedIds = transfer.GetMissedIds();
    return outcome;
}

void ReadIdentifiedDocument(zkx::InverterDocumentCore& document)
{
    QuietTransferView view;
    LoopTransferRunner runner(view);
    // Both steps capture runner by reference, so they must not be kept beyond this function.
    const ReadSteps steps{[&](zkx::InverterDocumentCore& read) { return ReadDocumentParameterList(runner, read); },
                          [&](zkx::InverterDocumentCore& read) { return ReadDocumentValues(runner, read); }};
    if (ReadDocumentParameters(document, steps) == zk::message_id::kOk)
        document.Drive().StartMmiRead();
}

} // namespace zkprobe
