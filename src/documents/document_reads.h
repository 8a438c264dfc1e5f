#pragma once

// The reads of a drive into its document, as the program runs them and a
// probe runs them alike: the document's thread borrowed and given back, the
// first read of a drive passing over what keeps failing and marking it
// missing, and the document told once its read ended. What shows a transfer
// and waits for its end is the caller's: the program's modal progress
// dialog, or a probe's printer. Each answers the transfer's end code
// (zk::message_id: kOk done, kCancel cancelled or failed, kAbort aborted).
// The document is of a family with transfers. GUI thread only.

#include "documents/document_transfer.h"
#include "model/native_id.h"
#include "model/transfer/transfer_job.h"

#include <vector>

class InverterComThread;

namespace zkx {
class DriveFamily;
class InverterDocumentCore;
}

struct TransferOutcome {
    int result = 0;
    std::vector<zkx::NativeID> doneIds;
    std::vector<zkx::NativeID> missedIds;
};

class TransferRunner {
public:
    virtual ~TransferRunner() = default;
    // Runs the job on the borrowed thread (null: none, so the transfer ends
    // cancelled) for the document, in its family's transfer, to its end,
    // showing it meanwhile. The transfer has let the thread go when this
    // returns.
    virtual TransferOutcome Run(zkx::InverterDocumentCore& document, InverterComThread* thread, zkx::TransferJob job,
                                const zkx::DriveFamily& family) = 0;
};

// Dravik: the text language first; then the document's own read ids; once
// done the document learns the read ended (the read-end notice, result 0).
int ReadDocumentValues(TransferRunner& runner, zkx::InverterDocumentCore& document);
// The text language, then the device-information ids, then the same end notice.
int ReadDocumentValuesForBatch(TransferRunner& runner, zkx::InverterDocumentCore& document);
// A Dravik drive's commissioning results; no notice.
int ReadDocumentCommissioningResults(TransferRunner& runner, zkx::InverterDocumentCore& document);
// A Solvane drive's parameter list, with one command.
int ReadDocumentParameterList(TransferRunner& runner, zkx::InverterDocumentCore& document);
