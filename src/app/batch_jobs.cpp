/*
 * Connects the batch runner to the main window. The runner calls back through the overrides here:
 * it can start a drive link ahead of a job, then has RunDeviceJob pass the step to the matching
 * job method and turn the answer into success or failure. A link started early waits in
 * startedDocument_ until TakeDeviceDocument hands it over. The remaining overrides show, redraw
 * and remove the log and close the window.
 */
#include "app/batch_jobs.h"

#include "app/main_frame.h"
#include "app/model/batch_host.h"
#include "app/temporary_device_document.h"
#include "shell/inverter_document.h"
#include "zkx/app_ui/draw_now.h"

#include <wx/app.h>

BatchJobs::BatchJobs(MainFrame& frame) : frame_(frame) {}

// Defined here because the header only forward-declares TemporaryDeviceDocument, and the
// unique_ptr member needs the complete type to delete it.
BatchJobs::~BatchJobs() = default;

void BatchJobs::RunBatch()
{
    runner_.Run(dynamic_cast<BatchHost*>(wxTheApp));
}

InverterDocument* BatchJobs::GetActiveDocument() const
{
    return dynamic_cast<InverterDocument*>(frame_.GetDocument());
}

zk::WindowHandle BatchJobs::GetBatchWindow()
{
    return &frame_;
}

void BatchJobs::StartDeviceLink(const app::BatchStep& step, const std::wstring& portString)
{
    // The listed jobs are those that fetch their document through TakeDeviceDocument; a link
    // started for another job would find no taker.
    switch (step.job_) {
    case app::BatchJob::kResetError:
    case app::BatchJob::kReadAndSave:
    case app::BatchJob::kWriteEolFile:
        startedDocument_ = std::make_unique<TemporaryDeviceDocument>();
        startedDocument_->StartLink(wxString(portString));
        return;
    case app::BatchJob::kNone:
    case app::BatchJob::kConvertCsv:
    case app::BatchJob::kUpdateFirmware:
    case app::BatchJob::kDownloadFile:
    case app::BatchJob::kDownloadLanguage:
        return;
    }
}

std::unique_ptr<TemporaryDeviceDocument> BatchJobs::TakeDeviceDocument(const wxString& portString)
{
    // The move empties the member whatever follows, so a link is handed out at most once. One
    // started on another port is deleted on return: started on COM3 and asked for COM4, the caller
    // gets a new document.
    std::unique_ptr<TemporaryDeviceDocument> started = std::move(startedDocument_);
    if (started && started->GetStartedPort() == portString)
        return started;
    return std::make_unique<TemporaryDeviceDocument>();
}

void BatchJobs::ShowBatchLog()
{
    frame_.CreateLogPane();
}

void BatchJobs::RefreshNow()
{
    // Queued events go first, so that what they change is already in the windows when these are
    // drawn.
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
    // A pane just built is laid out only by the event loop, which a job
    // must not enter: drawing alone would leave it blank.
    zkx::DrawShownWindowsNow();
}

void BatchJobs::CloseWindow()
{
    frame_.Close();
}

void BatchJobs::RemoveBatchLog()
{
    frame_.RemovePane();
    // The docking manager applies pane changes to the layout only on Update.
    frame_.GetAuiManager().Update();
}

bool BatchJobs::RunDeviceJob(const app::BatchStep& step, const std::wstring& portString)
{
    const wxString port(portString);
    switch (step.job_) {
    case app::BatchJob::kUpdateFirmware:
        return UpdateFirmware(step.argument_, step.version_, port) == wxID_OK;
    case app::BatchJob::kDownloadFile:
        return DownloadFile(step.argument_, port) == wxID_OK;
    case app::BatchJob::kResetError:
        return ResetError(port) == wxID_OK;
    case app::BatchJob::kDownloadLanguage:
        // The step carries one argument, which serves as both the language code and its name.
        return DownloadLanguage(step.argument_, step.argument_, port) == wxID_OK;
    case app::BatchJob::kReadAndSave:
        return ReadAndSave(step.argument_, port) == wxID_OK;
    case app::BatchJob::kWriteEolFile:
        return ReadParameterValues(step.argument_, port) == wxID_OK;
    case app::BatchJob::kConvertCsv:
    case app::BatchJob::kNone:
        break;
    }
    // Reached by the steps that are no device job; they count as failed here.
    return false;
}
