/*
 * Turns the batch options into a list of steps and runs them in order, with a log pane in the
 * centre. MakePlanInput gathers the input, MakeBatchPlan decides the steps, and ExecuteBatch
 * carries them out, handing jobs to RunBatchJob. A run ends by closing the frame, after marking
 * the host when it failed, or at a kEnd step with the frame left open and its centre empty.
 * CloseDocumentWindows works apart from this, on the views of the document.
 */
#include "app/main_frame.h"

#include "app/batch_host.h"
#include "app/model/batch_plan.h"
#include "app/model/brand_file_texts.h"
#include "documents/ui/inverter_document.h"
#include "zk/app/app_services.h"
#include "zk/log/run_log.h"

#include <wx/app.h>
#include <wx/docview.h>

#include <vector>

namespace {

// Null when the application object is no BatchHost; MarkBatchFailed then does nothing.
BatchHost* FindBatchHost()
{
    return dynamic_cast<BatchHost*>(wxTheApp);
}

void MarkBatchFailed()
{
    if (BatchHost* host = FindBatchHost())
        host->SetBatchFailed();
}

// Without options options_ keeps its defaults, and hasOptions_ tells that case from options that
// are merely empty.
app::BatchPlanInput MakePlanInput(const app::BatchOptions* options)
{
    const app::BrandFileTexts brand = app::BrandFileTexts::FromCurrentTexts();
    app::BatchPlanInput input;
    input.batchMode_ = zk::CurrentAppServices().IsBatchMode();
    input.hasOptions_ = options != nullptr;
    if (const BatchHost* host = FindBatchHost())
        input.interface_ = host->GetInterface();
    if (options)
        input.options_ = *options;
    input.extensions_ = {brand.downloadFileExtension_, brand.fileExtension_, brand.motorFileExtension_};
    return input;
}

} // namespace

// Pending events go first because they may change what is shown; Update then paints at once,
// without waiting for the event loop, which stands still while a job runs.
void MainFrame::RefreshNow()
{
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
    Update();
}

void MainFrame::LogAndRefresh(const wxString& line)
{
    zk::LogMessage(line.ToStdWstring());
    RefreshNow();
}

void MainFrame::ExecuteBatch()
{
    zk::AppServices& services = zk::CurrentAppServices();
    const std::vector<app::BatchStep> plan = app::MakeBatchPlan(MakePlanInput(batchOptions_));
    if (plan.empty())
        return;
    // Made only once there are steps, so an empty plan leaves the current pane alone.
    CreateLogPane();
    RefreshNow();
    // Without -i the jobs ask for a port, as they do from the menus.
    const BatchHost* host = FindBatchHost();
    const wxString portString =
        host && !host->GetInterface().empty() ? wxString(services.GetBatchInterface()) : wxString();
    for (const app::BatchStep& step : plan) {
        switch (step.kind_) {
        case app::BatchStepKind::kLog:
            LogAndRefresh(step.text_);
            break;
        case app::BatchStepKind::kError:
            zk::ReportError(this, step.text_);
            break;
        case app::BatchStepKind::kJob:
            if (!step.text_.empty())
                LogAndRefresh(step.text_);
            // Outside batch mode a failed job leaves only its own messages.
            if (RunBatchJob(step, portString) != wxID_OK && services.IsBatchMode()) {
                MarkBatchFailed();
                Close();
                return;
            }
            break;
        case app::BatchStepKind::kFail:
            MarkBatchFailed();
            Close();
            return;
        case app::BatchStepKind::kClose:
            Close();
            return;
        case app::BatchStepKind::kEnd:
            // The options are spent: a later call plans without them.
            batchOptions_ = nullptr;
            RemovePane();
            GetAuiManager().Update();
            return;
        }
    }
}

// Answers wxID_OK for success. A step with kNone answers wxID_CANCEL, so in batch mode it fails
// the run.
int MainFrame::RunBatchJob(const app::BatchStep& step, const wxString& portString)
{
    switch (step.job_) {
    case app::BatchJob::kConvertCsv:
        return ConvertCsvToDownloadFile(step.argument_);
    case app::BatchJob::kUpdateFirmware:
        return UpdateFirmware(step.argument_, step.version_, portString);
    case app::BatchJob::kDownloadFile:
        return DownloadFile(step.argument_, portString);
    case app::BatchJob::kResetError:
        return ResetError(portString);
    case app::BatchJob::kDownloadLanguage:
        return DownloadLanguage(step.argument_, step.argument_, portString);
    case app::BatchJob::kReadAndSave:
        return ReadAndSave(step.argument_, portString);
    case app::BatchJob::kWriteEolFile:
        return ReadParameterValues(step.argument_, portString);
    case app::BatchJob::kNone:
        break;
    }
    return wxID_CANCEL;
}

void MainFrame::CloseDocumentWindows()
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    // A closing frame takes its view out of the document's list.
    const wxList views = document->GetViews();
    for (wxObject* object : views) {
        auto* view = static_cast<wxView*>(object);
        // The main window's own view is told apart by this name alone; if the view were renamed,
        // the loop would close the main window too.
        if (view->GetViewName() == "InverterViewMain")
            continue;
        wxWindow* frame = view->GetFrame();
        if (frame && !frame->Close())
            return;
    }
}
