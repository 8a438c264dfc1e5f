// The jobs that read a drive or send it a command, each on a temporary
// document of its own.

#include "app/batch_jobs.h"

#include "app/main_frame.h"

#include "app/model/batch_texts.h"
#include "app/model/export_target.h"
#include "app/pending_event_wait.h"
#include "app/temporary_device_document.h"
#include "model/parameter_error_text.h"
#include "shell/dravik_device_document.h"
#include "model/drive_reply_notices.h"
#include "model/link_result.h"
#include "shell/transfer/transfer_runners.h"
#include "zk/app/app_services.h"
#include "zkx/threads/reply_target.h"

#include <optional>

namespace {

// An upper limit, not a fixed delay: the wait ends as soon as the answer is in.
constexpr unsigned kAckReplyWaitMs = 2000;

// Receives the drive's answer to the error acknowledgement.
class ErrorAckReply : public wxEvtHandler {
public:
    ErrorAckReply()
    {
        Bind(zkx::zkxEVT_ERROR_ACK_REPLY, [this](zkx::DriveResultNotice& event) {
            result_ = event.GetResult();
        });
    }
    // An answer queued after the wait gave up is dropped here, before the members its handler
    // writes to are gone.
    ~ErrorAckReply() override { DeletePendingEvents(); }

    zkx::ReplyToken GetToken() const { return target_.GetToken(); }

    // The drive's result, or none when it did not answer in time.
    std::optional<int32_t> Wait()
    {
        // The answer arrives as an event on this handler, so the wait has to keep handling events;
        // a plain sleep would run out with result_ still empty.
        WaitHandlingEvents([this] { return result_.has_value(); }, kAckReplyWaitMs);
        return result_;
    }

private:
    std::optional<int32_t> result_;
    zkx::ReplyTarget target_{*this};
};

bool SaveExport(DravikDeviceDocument& document, const app::ExportTarget& target)
{
    zkx::InverterDocumentCore& core = document.Core();
    // The two XML kinds share one writer and differ only in its flag: true for all objects, false
    // for parameters alone. A parameter file is saved by the document itself, the other kinds by
    // its file service.
    switch (target.kind_) {
    case app::ExportTargetKind::kAllObjectsXml:
        return core.Files().WriteParameterVectorXml(target.path_, true);
    case app::ExportTargetKind::kParametersXml:
        return core.Files().WriteParameterVectorXml(target.path_, false);
    case app::ExportTargetKind::kDownloadFile:
        return core.Files().WriteDownloadFile(target.path_);
    case app::ExportTargetKind::kParameterCsv:
        return core.Files().ExportParameterCsv(target.path_);
    case app::ExportTargetKind::kParameterFile:
        return document.OnSaveDocument(target.path_);
    }
    // A kind outside the listed ones saves nothing and counts as a failed export.
    return false;
}

} // namespace

int BatchJobs::ReadAndSave(const wxString& target, wxString portString)
{
    // The local pointer owns the document, so it is deleted on each way out, after a cancelled
    // read as well as after the save.
    const std::unique_ptr<TemporaryDeviceDocument> temporary = TakeDeviceDocument(portString);
    if (!temporary->Connect(&frame_, portString))
        return wxID_CANCEL;
    zkx::InverterDocumentCore& core = temporary->Get().Core();
    // Parsed once and used twice: it decides whether the panel data must be read too, and later
    // which writer gets the path.
    const app::ExportTarget parsed = app::ParseExportTarget(target.ToStdWstring());
    if (RunReadParametersDialog(&frame_, &core) != wxID_OK)
        return wxID_CANCEL;
    // The document is deleted once saved: no reconnect after the panel read.
    if (parsed.NeedsMmiData() && RunReadMMIDataDialog(&frame_, &core, AfterTransfer::kStayOffline) != wxID_OK)
        return wxID_CANCEL;
    return SaveExport(temporary->Get(), parsed) ? wxID_OK : wxID_CANCEL;
}

int BatchJobs::ReadParameterValues(const wxString& eolFile, wxString portString)
{
    const std::unique_ptr<TemporaryDeviceDocument> temporary = TakeDeviceDocument(portString);
    if (!temporary->Connect(&frame_, portString))
        return wxID_CANCEL;
    zkx::InverterDocumentCore& core = temporary->Get().Core();
    if (RunReadParametersForBatch(&frame_, &core) != wxID_OK)
        return wxID_CANCEL;
    // The values come from the batch variant of the read just above, so the file is written only
    // after that read ended with wxID_OK.
    return core.Files().WriteEolFile(eolFile.ToStdWstring()) ? wxID_OK : wxID_CANCEL;
}

int BatchJobs::ResetError(wxString portString)
{
    const std::unique_ptr<TemporaryDeviceDocument> temporary = TakeDeviceDocument(portString);
    if (!temporary->Connect(&frame_, portString))
        return wxID_CANCEL;
    // Declared after the document, so it is destroyed first and the document outlives the reply
    // handler.
    ErrorAckReply reply;
    // A refused acknowledgement leaves the drive in its error: the job says so.
    const std::optional<int32_t> result =
        temporary->Get().Core().Drive().AcknowledgeError(reply.GetToken()) ? reply.Wait() : std::nullopt;
    // An empty result does not equal 0, so a refused command and a missing answer both go on to
    // the error report. Only an answer of 0 ends the job with wxID_OK.
    if (result == 0)
        return wxID_OK;
    // With no result, kNoAnswer stands in for the drive's code, so a silent drive is reported
    // through the same text lookup as one that answered with an error.
    const zkx::ParameterError error =
        zkx::ToParameterError(result.value_or(zkx::kNoAnswer));
    zk::ReportError(&frame_, zkx::GetParameterErrorText(
                                 error, zkx::texts::main_frame::CmdResetError.GetText()));
    return wxID_CANCEL;
}
