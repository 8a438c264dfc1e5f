#include "parameters/transfer/transfer_runners.h"

#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/document/dravik_document_ids.h"
#include "drives/dravik/link/ziv_value_buffer.h"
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


// The document treats it as the end of its initial read.
void PostReadEnd(const zkx::InverterDocumentCore& document)
{
    ZIV::ZivValueBuffer value;
    value.id = zkx::document_notification::kReadEnd;
    value.result = 0;
    zkx::PostToReplyTarget(document.GetShell().GetReplyToken(), ZIV::DravikValueWxEvent(value));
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
    ReadParametersDialog dialog(parent, document, guard.GetComThread(), std::move(job));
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

// Reads the text language and the further ids on the document's own
// thread; once done the document learns that its read ended.
int RunReadWithEndNotice(wxWindow* parent, zkx::InverterDocumentCore* document, std::wstring_view runner,
                         const std::vector<NativeID>& furtherIds)
{
    if (!document)
        return zk::message_id::kAbort;
    if (!document->IsDravikFamily())
        return EndUnsupportedTransfer(runner);
    std::vector<NativeID> ids{zkx::kTextLanguageId};
    ids.insert(ids.end(), furtherIds.begin(), furtherIds.end());
    const int result = RunBorrowedRead(parent, *document, std::move(ids));
    if (result == zk::message_id::kOk)
        PostReadEnd(*document);
    return result;
}

} // namespace

int RunReadParametersDialog(wxWindow* parent, zkx::InverterDocumentCore* document)
{
    return RunReadWithEndNotice(parent, document, L"RunReadParametersDialog",
                                document ? document->GetReadIds() : std::vector<NativeID>{});
}

int RunReadParametersForBatch(wxWindow* parent, zkx::InverterDocumentCore* document)
{
    return RunReadWithEndNotice(parent, document, L"RunReadParametersForBatch",
                                document ? document->GetDeviceInfoReadIds() : std::vector<NativeID>{});
}

int RunReadParametersForCommissioning(wxWindow* parent, zkx::InverterDocumentCore* document)
{
    if (!document)
        return zk::message_id::kAbort;
    if (!document->IsDravikFamily()) {
        EndUnsupportedTransfer(L"RunReadParametersForCommissioning");
        return zk::message_id::kAbort;
    }
    const zkx::InverterDocumentCore::FeatureBlock features = document->GetFeatureBlock();
    std::vector<NativeID> ids{zkx::kTextLanguageId};
    if (features[6] & 0x01)
        ids.push_back(dravik::kCommissioningScopeId);
    if (features[2] & 0x40)
        ids.push_back(dravik::kCommissioningTableId);
    const std::vector<NativeID> extraIds = document->GetExtraReadIds();
    ids.insert(ids.end(), extraIds.begin(), extraIds.end());
    return RunBorrowedRead(parent, *document, std::move(ids));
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

int RunReadParameterListDialog(wxWindow*, zkx::InverterDocumentCore* document)
{
    if (!document)
        return zk::message_id::kAbort;
    return EndUnsupportedTransfer(L"RunReadParameterListDialog");
}

int RunResetParameterSetDialog(wxWindow*, zkx::InverterDocumentCore* document)
{
    if (!document)
        return zk::message_id::kAbort;
    return EndUnsupportedTransfer(L"RunResetParameterSetDialog");
}
