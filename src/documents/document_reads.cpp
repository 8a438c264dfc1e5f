#include "documents/document_reads.h"

#include "model/document_ids.h"
#include "model/document_offline_guard.h"
#include "model/document_shell.h"
#include "model/inverter_document_core.h"
#include "zk/message/message_style.h"
#include "zkx/threads/reply_target.h"

#include <algorithm>
#include <iterator>

namespace {

using zkx::NativeID;

// Runs the job on the document's own thread, which goes back to the
// document once the transfer has left it.
TransferOutcome RunBorrowed(TransferRunner& runner, zkx::InverterDocumentCore& document, zkx::TransferJob job)
{
    zkx::DocumentOfflineGuard guard(nullptr);
    guard.Attach(&document);
    TransferOutcome outcome = runner.Run(document, guard.GetComThread(), std::move(job), document.Family());
    guard.Restore();
    return outcome;
}

// Reads the ids on the document's own thread. The first read of a drive
// passes what keeps failing over, and the document learns what it lacks.
int ReadIds(TransferRunner& runner, zkx::InverterDocumentCore& document, std::vector<NativeID> ids)
{
    const bool firstRead = document.GetState() == zkx::DocumentState::kConnected;
    zkx::TransferJob job = zkx::TransferJob::ReadList(ids);
    job.passOverFailures = firstRead;
    const TransferOutcome outcome = RunBorrowed(runner, document, std::move(job));
    if (outcome.result == zk::message_id::kOk) {
        document.Missing().MarkMissing(outcome.missedIds);
    } else if (firstRead && !document.Connection().HasDevicePort()) {
        // The link came back to another drive: the document keeps what the
        // first one gave and lacks the rest.
        const std::vector<NativeID>& done = outcome.doneIds;
        std::erase_if(ids, [&](NativeID id) { return std::find(done.begin(), done.end(), id) != done.end(); });
        document.Missing().MarkMissing(ids);
    }
    return outcome.result;
}

// Reads the text language (when asked for) and the further ids on the
// document's own thread; once done the document learns from the notice's
// family that its read ended.
int ReadWithEndNotice(TransferRunner& runner, zkx::InverterDocumentCore& document, bool languageFirst,
                      const std::vector<NativeID>& furtherIds, const zkx::DriveFamily& noticeFamily)
{
    std::vector<NativeID> ids;
    if (languageFirst)
        ids.push_back(zkx::kTextLanguageId);
    // The language, read first, is also one of the parameters that follow.
    std::copy_if(furtherIds.begin(), furtherIds.end(), std::back_inserter(ids),
                 [languageFirst](NativeID id) { return !languageFirst || id != zkx::kTextLanguageId; });
    const int result = ReadIds(runner, document, std::move(ids));
    if (result == zk::message_id::kOk)
        noticeFamily.PostReadEnd(document.GetShell().GetReplyToken());
    return result;
}

} // namespace

int ReadDocumentValues(TransferRunner& runner, zkx::InverterDocumentCore& document)
{
    return ReadWithEndNotice(runner, document, document.Family().IsDravikFamily(), document.Drive().GetReadIds(), document.Family());
}

int ReadDocumentValuesForBatch(TransferRunner& runner, zkx::InverterDocumentCore& document)
{
    // Only a Dravik document hears the end of this read.
    const zkx::DriveFamily& noticeFamily = document.Family().IsDravikFamily() ? document.Family() : zkx::DriveFamily::None();
    return ReadWithEndNotice(runner, document, true, document.Ids().GetDeviceInfoReadIds(), noticeFamily);
}

int ReadDocumentCommissioningResults(TransferRunner& runner, zkx::InverterDocumentCore& document)
{
    return ReadIds(runner, document, document.Family().CommissioningResultReadIds(document));
}

int ReadDocumentParameterList(TransferRunner& runner, zkx::InverterDocumentCore& document)
{
    return RunBorrowed(runner, document, zkx::TransferJob::ParameterList()).result;
}
