/*
 * Carries out the batch plan in the main window. Run collects the options, the host's interface
 * and the brand's extensions into one input, has the complete plan made from it, and then walks
 * the steps, logging, reporting errors and handing jobs to RunJob. Jobs on a drive go back to the
 * frame, while the CSV conversion is done by the runner itself. The plan decides the order and the
 * way the run ends; the runner adds one rule of its own, that a failed job in batch mode ends the
 * run at once.
 */
#include "app/model/batch_runner.h"

#include "app/model/batch_host.h"
#include "app/model/batch_plan.h"
#include "app/model/brand_file_texts.h"
#include "zk/app/app_services.h"
#include "zk/log/run_log.h"

#include <vector>

namespace {

void MarkBatchFailed(BatchHost* host)
{
    if (host)
        host->SetBatchFailed();
}

// Either pointer may be null. Missing options are passed on through hasOptions_, and a missing
// host leaves the interface empty, which the plan treats like a missing -i.
app::BatchPlanInput MakePlanInput(const app::BatchOptions* options, const BatchHost* host)
{
    const app::BrandFileTexts brand = app::BrandFileTexts::FromCurrentTexts();
    app::BatchPlanInput input;
    input.batchMode_ = zk::CurrentAppServices().IsBatchMode();
    input.hasOptions_ = options != nullptr;
    if (host)
        input.interface_ = host->GetInterface();
    if (options)
        input.options_ = *options;
    input.extensions_ = app::DownloadExtensions::FromBrand(brand);
    return input;
}

// The first job when only log lines come before it: nothing before it can
// end the run or ask the user anything.
const app::BatchStep* FirstJobAfterLogLines(const std::vector<app::BatchStep>& plan)
{
    for (const app::BatchStep& step : plan) {
        // The result points into the plan, so it is valid only as long as that vector lives and is
        // not changed. For log, job firmware, job reset, close it is the second step.
        if (step.kind_ == app::BatchStepKind::kJob)
            return &step;
        if (step.kind_ != app::BatchStepKind::kLog)
            return nullptr;
    }
    return nullptr;
}

} // namespace

void app::BatchRunner::LogAndRefresh(const std::wstring& line)
{
    // Log first, then refresh: the other way round, the line would stay unseen until the next
    // redraw.
    zk::LogMessage(line);
    frame_.RefreshNow();
}

void app::BatchRunner::Run(BatchHost* host)
{
    zk::AppServices& services = zk::CurrentAppServices();
    const std::vector<app::BatchStep> plan = app::MakeBatchPlan(MakePlanInput(options_, host));
    if (plan.empty())
        return;
    // Without -i the jobs ask for a port, as they do from the menus.
    const std::wstring portString =
        host && !host->GetInterface().empty() ? services.GetBatchInterface() : std::wstring();
    // The host's interface only decides whether there is a port; the string itself comes from the
    // services, for example serial.ziv:COM3 for COM3. With an empty string the job will ask for a
    // port, so there is nothing to link to yet.
    if (const app::BatchStep* first = FirstJobAfterLogLines(plan);
        first && first->job_ != app::BatchJob::kConvertCsv && !portString.empty())
        frame_.StartDeviceLink(*first, portString);
    frame_.ShowBatchLog();
    frame_.RefreshNow();
    for (const app::BatchStep& step : plan) {
        switch (step.kind_) {
        case app::BatchStepKind::kLog:
            LogAndRefresh(step.text_);
            break;
        case app::BatchStepKind::kError:
            // An error step does not stop the loop. Where it should end the run, the plan puts a
            // fail step after it.
            zk::ReportError(frame_.GetBatchWindow(), step.text_);
            break;
        case app::BatchStepKind::kJob:
            if (!step.text_.empty())
                LogAndRefresh(step.text_);
            // Outside batch mode a failed job leaves only its own messages.
            if (!RunJob(step, portString) && services.IsBatchMode()) {
                // The failure is marked before the window closes, since closing it ends a batch
                // mode program.
                MarkBatchFailed(host);
                frame_.CloseWindow();
                return;
            }
            break;
        case app::BatchStepKind::kFail:
            MarkBatchFailed(host);
            frame_.CloseWindow();
            return;
        case app::BatchStepKind::kClose:
            frame_.CloseWindow();
            return;
        case app::BatchStepKind::kEnd:
            // Makes IsRunning false before the pane goes. The ways out through CloseWindow leave
            // the options set.
            options_ = nullptr;
            frame_.RemoveBatchLog();
            return;
        }
    }
}

bool app::BatchRunner::RunJob(const app::BatchStep& step, const std::wstring& portString)
{
    // There is no default label, so a compiler can warn about a job that is not listed. A step
    // without a job counts as failed.
    switch (step.job_) {
    case app::BatchJob::kConvertCsv:
        return ConvertCsvToDownloadFile(step.argument_);
    case app::BatchJob::kUpdateFirmware:
    case app::BatchJob::kDownloadFile:
    case app::BatchJob::kResetError:
    case app::BatchJob::kDownloadLanguage:
    case app::BatchJob::kReadAndSave:
    case app::BatchJob::kWriteEolFile:
        return frame_.RunDeviceJob(step, portString);
    case app::BatchJob::kNone:
        break;
    }
    return false;
}
