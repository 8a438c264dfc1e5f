#include "parameters/transfer/transfer_runners.h"

#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/document/dravik_commissioning_reads.h"
#include "drives/dravik/link/ziv_value_buffer.h"
#include "drives/solvane/solvane_reply_events.h"
#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/document_offline_guard.h"
#include "model/document_shell.h"
#include "model/inverter_document_core.h"
#include "parameters/transfer/read_parameter_dialogs.h"
#include "parameters/transfer/transfer_runner_support.h"
#include "zk/message/message_style.h"
#include "zkx/threads/reply_target.h"

#include <algorithm>
#include <string_view>

namespace {

using zkx::NativeID;


TransferDriveFamily FamilyOf(const zkx::InverterDocumentCore& document)
{
    return document.IsSolvane() ? TransferDriveFamily::kSolvane : TransferDriveFamily::kDravik;
}

// The document treats it as the end of its initial read, in its family's
// value reply.
void PostReadEnd(const zkx::InverterDocumentCore& document, TransferDriveFamily family)
{
    const zkx::ReplyToken target = document.GetShell().GetReplyToken();
    if (family == TransferDriveFamily::kSolvane) {
        Solvane::SolvaneValueBuffer value;
        value.id = zkx::document_notification::kReadEnd;
        value.result = 0;
        zkx::PostToReplyTarget(target, Solvane::SolvaneValueWxEvent(value));
        return;
    }
    ZIV::ZivValueBuffer value;
    value.id = zkx::document_notification::kReadEnd;
    value.result = 0;
    zkx::PostToReplyTarget(target, ZIV::DravikValueWxEvent(value));
}

// Reads the ids on the document's own thread, which goes back to the
// document once the dialog has left it. The first read of a drive passes
// what keeps failing over, and the document learns what it lacks.
int RunBorrowedRead(wxWindow* parent, zkx::InverterDocumentCore& document, std::vector<NativeID> ids)
{
    const bool firstRead = document.GetState() == zkx::DocumentState::kConnected;
    zkx::TransferJob job = zkx::TransferJob::ReadList(ids);
    job.passOverFailures = firstRead;
    zkx::DocumentOfflineGuard guard(nullptr);
    guard.Attach(&document);
    ReadParametersDialog dialog(parent, document, guard.GetComThread(), std::move(job), FamilyOf(document));
    const int result = dialog.ShowModal();
    dialog.ReleaseTransfer();
    guard.Restore();
    if (result == zk::message_id::kOk) {
        document.MarkMissing(dialog.GetMissedIds());
    } else if (firstRead && !document.HasDevicePort()) {
        // The link came back to another drive: the document keeps what the
        // first one gave and lacks the rest.
        const std::vector<NativeID>& done = dialog.GetDoneIds();
        std::erase_if(ids, [&](NativeID id) { return std::find(done.begin(), done.end(), id) != done.end(); });
        document.MarkMissing(ids);
    }
    return result;
}

// Reads the text language (when asked for) and the further ids on the
// document's own thread; once done the document learns that its read ended
// through a reply of the notice's family.
int RunReadWithEndNotice(wxWindow* parent, zkx::InverterDocumentCore& document, bool languageFirst,
                         const std::vector<NativeID>& furtherIds, TransferDriveFamily noticeFamily)
{
    std::vector<NativeID> ids;
    if (languageFirst)
        ids.push_back(zkx::kTextLanguageId);
    ids.insert(ids.end(), furtherIds.begin(), furtherIds.end());
    const int result = RunBorrowedRead(parent, document, std::move(ids));
    if (result == zk::message_id::kOk)
        PostReadEnd(document, noticeFamily);
    return result;
}

} // namespace

int RunReadParametersDialog(wxWindow* parent, zkx::InverterDocumentCore* document)
{
    if (!document)
        return zk::message_id::kAbort;
    if (!HasTransfers(*document))
        return EndUnsupportedTransfer(L"RunReadParametersDialog");
    return RunReadWithEndNotice(parent, *document, document->IsDravikFamily(), document->GetReadIds(),
                                FamilyOf(*document));
}

int RunReadParametersForBatch(wxWindow* parent, zkx::InverterDocumentCore* document)
{
    if (!document)
        return zk::message_id::kAbort;
    if (!HasTransfers(*document))
        return EndUnsupportedTransfer(L"RunReadParametersForBatch");
    return RunReadWithEndNotice(parent, *document, true, document->GetDeviceInfoReadIds(),
                                TransferDriveFamily::kDravik);
}

int RunReadParametersForCommissioning(wxWindow* parent, zkx::InverterDocumentCore* document)
{
    if (!document)
        return zk::message_id::kAbort;
    if (!document->IsDravikFamily()) {
        // The other family has no results to read; its extra values still
        // come, as after the results of a Dravik drive.
        document->RequestExtraValues();
        EndUnsupportedTransfer(L"RunReadParametersForCommissioning");
        return zk::message_id::kAbort;
    }
    return RunBorrowedRead(parent, *document, dravik::CommissioningResultReadIds(*document));
}

int RunReadMMIDataDialog(wxWindow* parent, zkx::InverterDocumentCore* document)
{
    if (!document)
        return zk::message_id::kAbort;
    if (!document->IsDravikFamily())
        return EndUnsupportedTransfer(L"RunReadMMIDataDialog");
    ReadMMIDataDialog dialog(parent, *document, document->GetDevicePort().ToString());
    zkx::DocumentOfflineGuard guard(document);
    const int result = dialog.ShowModal();
    dialog.ReleaseTransfer();
    guard.Restore();
    return result;
}

int RunReadParameterListDialog(wxWindow* parent, zkx::InverterDocumentCore* document)
{
    if (!document)
        return zk::message_id::kAbort;
    if (!document->IsSolvane())
        return EndUnsupportedTransfer(L"RunReadParameterListDialog");
    zkx::DocumentOfflineGuard guard(nullptr);
    guard.Attach(document);
    ReadParameterListDialog dialog(parent, *document, guard.GetComThread());
    const int result = dialog.ShowModal();
    dialog.ReleaseTransfer();
    guard.Restore();
    return result;
}
